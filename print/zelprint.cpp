/*
 * Runs one print job at a time: it opens the device, starts a document, creates fonts, places text
 * and bitmaps, and releases the job at its end. The job's state is kept in the object, so
 * openPrinterJob comes before fonts and text, and a font must be selected before text is placed,
 * since the line height comes from that font's metrics. The page size and margins kept by
 * setMargins turn relative positions into page positions. The first cause passed to fail stays
 * readable until the next job is opened.
 */
#include "print/zelprint.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

ZelPrint printer;

ZelPrint::ZelPrint()
    : setupBlock(std::make_unique<PRINTERSETUP>()),
      fontSizes(std::make_unique<std::array<unsigned short, 255>>()) {
    fontSizes->fill(0);
}

// Members go in reverse order of declaration, so the presentation space is released before the
// device context it was created on.
ZelPrint::~ZelPrint() = default;

// Later causes are dropped, as they often only follow from the first. An empty cause gets a
// general text, so lastError() is not empty after a failure.
int ZelPrint::fail(const IString& why) {
    if (failure.isEmpty()) failure = why.isEmpty() ? IString("the printer failed") : why;
    return 0;
}

int ZelPrint::setMargins(long left, long right, long top, long bottom) {
    printableSizel = SIZEL{};
    pageSizel = SIZEL{};
    if (!printerPS || !printerPS->queryPageSize(pageSizel))
        return fail("the size of the page cannot be queried");
    // The two margins of a direction may take at most half the page together: on a width of 2100,
    // left and right may add up to 1050. On failure the old margins stay, but the printable size
    // is already zero.
    if (pageSizel.cx / 2 - right - left < 0 || pageSizel.cy / 2 - top - bottom < 0)
        return fail("the margins do not fit the page");
    // Not a rectangle on the page but four distances from its edges; yTop counts down from the top
    // edge.
    marginRect = RECTL{left, bottom, right, top};
    printableSizel = SIZEL{pageSizel.cx - left - right, pageSizel.cy - top - bottom};
    headerSizel = SIZEL{printableSizel.cx, top - 1};
    footerSizel = SIZEL{printableSizel.cx, bottom - 1};
    return 1;
}

// Needs a set-up block with open data. When a step after the creation of the presentation space
// fails, device and space stay held until closePrinterJob releases them.
int ZelPrint::openPrinterJob(const char* jobName) {
    // Cleared here rather than at closing, so the cause can still be read after the failed job was
    // closed.
    failure = "";
    const PRINTERSETUP& block = *setupBlock;
    if (!block.openData || !block.openRecord.pdriv) return fail("no printer is set up");
    const IDeviceOpenData data{block.openRecord.pszLogAddress, block.openRecord.pszDriverName,
                               *block.openRecord.pdriv, block.openRecord.pszDataType};
    printerDC = IPrinterDC::open(block.openType, data);
    if (!printerDC) return fail(data.logAddress + " cannot be opened (no such queue)");
    printerPS = IPrinterPS::create(*printerDC, setupBlock->pageUnits);
    if (!printerPS) {
        printerDC.reset();
        return fail("no presentation space for the job");
    }
    // A job whose document cannot be started (a print file that cannot be
    // written) would print nothing; say so now rather than report it printed.
    if (!printerDC->startDocument(IString(jobName ? jobName : "")))
        return fail(printerDC->lastError());
    // Also fetches the page size, which the text functions check positions against; the whole page
    // is printable until the caller sets margins.
    if (!setMargins(0, 0, 0, 0)) return 0;
    if (!printerPS->setCharMode(CM_MODE2)) return fail("the character mode cannot be set");
    if (!printerPS->setTextAlignment(TA_NORMAL_HORIZ, TA_NORMAL_VERT))
        return fail("the text alignment cannot be set");
    return 1;
}

// Also works for a job that was opened only in part: each step tests what exists, and the release
// goes on when the end of the document fails.
int ZelPrint::closePrinterJob() {
    const bool ended = printerDC && printerDC->endDocument();
    // The device's cause, when one of its calls failed during the job (a
    // refused job fails only here, at its end).
    if (printerDC && !printerDC->lastError().isEmpty()) fail(printerDC->lastError());
    if (printerPS) {
        // A font cannot be deleted while it is selected, so the default set is selected first.
        printerPS->setCharSet(LCID_DEFAULT);
        for (; fontCount > 0; --fontCount) printerPS->deleteSetId(fontCount);
        printerPS.reset();
    }
    fontCount = 0;
    printerDC.reset();
    return ended ? 1 : 0;
}

// A failed new frame records no cause here; closePrinterJob fetches it from the device.
int ZelPrint::newPage() {
    if (!printerDC) return fail("no job is open");
    return printerDC->newFrame() ? 1 : 0;
}

// Shifts a box from the printable area to the page and keeps its size. With a left margin of 100
// and a bottom margin of 50, the box 0, 0, 300, 200 becomes 100, 50, 400, 250. Both pointers may
// name the same box.
RECTL* ZelPrint::rectlInMargins(const RECTL* in, RECTL* out) const {
    *out = RECTL{in->xLeft + marginRect.xLeft, in->yBottom + marginRect.yBottom,
                 in->xRight + marginRect.xLeft, in->yTop + marginRect.yBottom};
    return out;
}

POINTL* ZelPrint::coordsInMargins(const POINTL* in, POINTL* out) const {
    *out = POINTL{in->x + marginRect.xLeft, in->y + marginRect.yBottom};
    return out;
}

// Here y counts up from the lower edge of the top margin: on a page 2970 high with a top margin of
// 150, y = 20 becomes 2840.
POINTL* ZelPrint::coordsInHeader(const POINTL* in, POINTL* out) const {
    *out = POINTL{in->x + marginRect.xLeft, in->y + pageSizel.cy - marginRect.yTop};
    return out;
}

// The footer begins at the bottom edge of the page, so y stays as it is.
POINTL* ZelPrint::coordsInFooter(const POINTL* in, POINTL* out) const {
    *out = POINTL{in->x + marginRect.xLeft, in->y};
    return out;
}

int ZelPrint::printStringAt(POINTL* point, const char* text, long clipWidth) {
    IString copy(text ? text : "");
    return printStringAt(point, copy, clipWidth);
}

// A start point on the page's edge is accepted. A clip width of 0 prints without clipping.
int ZelPrint::printStringAt(POINTL* point, IString& text, long clipWidth) {
    if (!printerPS) return fail("no job is open");
    if (point->y < 0 || point->y > pageSizel.cy || point->x < 0 || point->x > pageSizel.cx)
        return fail("a text lies outside the page");
    if (clipWidth == 0) return printerPS->charStringAt(*point, text) ? 1 : 0;
    const long h = metrics.lMaxBaselineExt;
    // Reaches to both sides of the point because the text may start, end or be centred there: x =
    // 500 with a width of 200 clips to 300 and 700, then to the page.
    RECTL clip{point->x - clipWidth, point->y - h, point->x + clipWidth, point->y + h};
    clip.xLeft = std::max(clip.xLeft, 0L);
    clip.yBottom = std::max(clip.yBottom, 0L);
    clip.xRight = std::min(clip.xRight, pageSizel.cx);
    clip.yTop = std::min(clip.yTop, pageSizel.cy);
    return printerPS->charStringClipped(*point, text, clip) ? 1 : 0;
}

namespace {

bool isBlank(char c) {
    return c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == ' ';
}

// The words of a text as 0-based [begin, end) byte ranges.
struct Word {
    std::size_t begin, end;
};

// The text " ab  c" gives the ranges 1 to 3 and 5 to 6; a text of blanks alone gives none.
std::vector<Word> SplitWords(const std::string& text) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i])) ++i;
        if (i >= text.size()) break;
        const std::size_t begin = i;
        while (i < text.size() && !isBlank(text[i])) ++i;
        words.push_back({begin, i});
    }
    return words;
}

}  // namespace

// Stripping blanks changes only the copy, while the box and wordsLeft are the caller's own.
int ZelPrint::printTextInBox(RECTL* box, const char* text, long& wordsLeft, unsigned short mode,
                             long control, long rounding) {
    IString copy(text ? text : "");
    return printTextInBox(box, copy, wordsLeft, mode, control, rounding);
}

// Word numbers and text positions are kept in full width: a long remark
// must not wrap them round and print its start again.
int ZelPrint::printTextInBox(RECTL* box, IString& text, long& wordsLeft, unsigned short mode,
                             long control, long rounding) {
    // Fills the box from the top and reports in wordsLeft how many words found no room, for the
    // caller to print in a further box. Mode 0 leaves the box as it is, mode 1 fits its width and
    // height to the text, and other modes fit the height only.
    if (!printerPS) return fail("no job is open");
    const long h = metrics.lMaxBaselineExt;
    if (box->yBottom >= box->yTop || box->xLeft >= box->xRight || box->yBottom < 0 ||
        box->yTop > pageSizel.cy || box->xRight < 0 || box->xLeft > pageSizel.cx)
        return fail("a text box lies outside the page");
    // A box 600 wide gets an inset of 20 on each side, which leaves 560 for text.
    const long inset = (box->xRight - box->xLeft) / 30;
    text.strip();

    if (text.isEmpty()) {
        wordsLeft = 0;
        if (mode != 0) box->yBottom = std::max(box->yTop - h, 0L);
        if (mode == 1) box->xRight = box->xLeft + 2 * inset;
    } else {
        const long usable = (box->xRight - box->xLeft) - 2 * inset;
        long alignH = 0, alignV = 0;
        if (!printerPS->queryTextAlignment(alignH, alignV)) return 0;
        long x = box->xLeft + inset;
        // The start point has to suit the alignment: in a box from 100 to 700, right-aligned text
        // ends at 680 and centred text lies around 400.
        if (mode != 1 && alignH != TA_NORMAL_HORIZ) {
            if (alignH == TA_RIGHT)
                x = box->xRight - inset;
            else if (alignH == TA_CENTER)
                x = box->xLeft + (box->xRight - box->xLeft) / 2;
        }
        long y = box->yTop - h;

        const std::string& bytes = text.bytes();
        const std::vector<Word> words = SplitWords(bytes);
        const std::size_t last = words.size();
        std::string line;
        std::size_t wordsInLine = 0;
        std::size_t endOfPreviousWord = 0;  // line length after the line's previous word
        // Counts words from 1. When the loop ends, k is the number of the last word printed.
        std::size_t k = 1;
        long widest = 0;
        for (;;) {
            const Word& word = words[k - 1];
            line.append(bytes, word.begin, word.end - word.begin);
            ++wordsInLine;
            const std::size_t afterWord = line.size();

            // Blanks before the first line break stay on the line; a break
            // steps over a following LF and one more character unseen.
            long breaks = 0;
            const std::size_t runEnd = k < last ? words[k].begin : bytes.size();
            for (std::size_t i = word.end; i < runEnd;) {
                const char c = bytes[i];
                if (c == '\r' || c == '\n') {
                    ++breaks;
                    ++i;
                    if (i < runEnd && bytes[i] == '\n') ++i;
                    ++i;
                } else {
                    if (breaks == 0) line.push_back(c);
                    ++i;
                }
            }
            // Nothing follows the last word, so a break is assumed to get its line printed.
            if (k == last) breaks = 1;

            long width = 0;
            if (!printerPS->queryTextWidth(IString(line), width)) return 0;
            if (width <= usable && breaks == 0) {
                endOfPreviousWord = afterWord;
                ++k;
                continue;
            }
            // Takes the last word back for the next line, and its breaks with it. If two words
            // measure 400 and three 620 with 560 usable, the line is cut after the second and k
            // returns from 3 to 2. A single word that is too wide stays and is clipped, so each
            // line uses up at least one word.
            if (width > usable && wordsInLine >= 2) {
                line.resize(endOfPreviousWord);
                --k;
                breaks = 0;
                if (!printerPS->queryTextWidth(IString(line), width)) return 0;
            }
            widest = std::max(widest, width);
            POINTL at{x, y};
            IString out(line);
            if (!printStringAt(&at, out, usable)) return 0;
            if (k == last) break;

            line.clear();
            wordsInLine = 0;
            endOfPreviousWord = 0;
            // A wrapped line moves down one line height; two breaks move down two and leave an
            // empty line.
            const long advance = h * std::max(breaks, 1L);
            // The first line is printed without this test, so a call that succeeds on a non-empty
            // text prints at least one word, however low the box.
            if (y - advance < box->yBottom + inset) break;
            y -= advance;
            ++k;
        }
        wordsLeft = static_cast<long>(last - k);
        if (mode == 1) box->xRight = box->xLeft + widest + 2 * inset;
        if (mode != 0) box->yBottom = y - inset;
    }

    // The frame comes after the text because the box may only now have its final size. The XOR mix
    // combines the fill with the text beneath instead of covering it, and is reset for later
    // drawing.
    if (control != 0) {
        const bool fill = control == DRO_FILL || control == DRO_OUTLINEFILL;
        if (fill && (!printerPS->setMix(FM_XOR) || !printerPS->setPattern(PATSYM_DENSE8))) return 0;
        if (!printerPS->move(POINTL{box->xLeft, box->yBottom})) return 0;
        if (!printerPS->box(control, POINTL{box->xRight, box->yTop}, rounding, rounding)) return 0;
        if (fill && !printerPS->setMix(FM_DEFAULT)) return 0;
    }
    return 1;
}

// Prefers a font made for the device's resolution at exactly the wanted size, else takes an
// outline font to be scaled. The new font is left selected; the result is its identifier, or 0 on
// failure.
long ZelPrint::createFontMatching(const char* faceName, long pointSize, unsigned long selection,
                                  unsigned long* isOutline, SIZEF* charBox) {
    if (!printerDC || !printerPS) return fail("no job is open");
    // The table has room for identifiers 1 to 254 only; one more would be
    // written past its end.
    if (fontCount >= kMaxFonts) return fail("the job has no font identifier left");
    // Nominal sizes are in tenths of a point, so 12 points are compared as 120.
    const long size = pointSize * 10;
    const long resX = printerDC->horizontalFontResolution();
    const long resY = printerDC->verticalFontResolution();
    const IString face(faceName ? faceName : "");
    const std::vector<FONTMETRICS> fonts = printerPS->queryFonts(face);
    if (fonts.empty()) return fail("no font of the face \"" + face + "\"");

    FATTRS attributes;
    attributes.fsSelection = static_cast<unsigned short>(selection);
    attributes.szFacename = face;
    unsigned short entry = 0;
    const FONTMETRICS* chosen = nullptr;
    for (const FONTMETRICS& f : fonts) {
        if (static_cast<std::int16_t>(f.sXDeviceRes) == static_cast<std::int16_t>(resX) &&
            static_cast<std::int16_t>(f.sYDeviceRes) == static_cast<std::int16_t>(resY) &&
            f.sNominalPointSize == size) {
            chosen = &f;
            break;
        }
    }
    if (chosen) {
        attributes.lMatch = chosen->lMatch;
        if (isOutline) *isOutline = 0;
    } else {
        for (const FONTMETRICS& f : fonts) {
            if (f.sXDeviceRes == 1000 && f.sYDeviceRes == 1000) {
                chosen = &f;
                break;
            }
        }
        if (!chosen) return fail("no outline font of the face \"" + face + "\"");
        attributes.lMatch = chosen->lMatch;
        attributes.usCodePage = 850;
        attributes.fsFontUse = FATTR_FONTUSE_OUTLINE | FATTR_FONTUSE_TRANSFORMABLE;
        if (isOutline) *isOutline = 1;
        // Only a scaled font gets a size here; the 0 of other fonts tells selectLogFont to leave
        // the character box alone.
        entry = static_cast<unsigned short>(size);
    }

    const long id = fontCount + 1;
    printerPS->createLogFont(id, attributes);
    // Counted before it is selected, so closePrinterJob deletes the font even when the selection
    // fails.
    fontCount = id;
    (*fontSizes)[static_cast<std::size_t>(id)] = entry;
    if (!selectLogFont(id, charBox)) return 0;
    return id;
}

// Call this before printing in another font, as it also refreshes the metrics that give the line
// height. charBox is written only for a scaled font.
int ZelPrint::selectLogFont(long id, SIZEF* charBox) {
    if (!printerPS) return fail("no job is open");
    if (id < 1 || id > kMaxFonts || !printerPS->setCharSet(id))
        return fail("font " + IString(std::to_string(id).c_str()) + " cannot be selected");
    const long size = (*fontSizes)[static_cast<std::size_t>(id)];
    if (size != 0) {
        long v;
        // Converts tenths of a point to page units, rounding down: 120 gives 42 tenths of a
        // millimetre, 423 hundredths of a millimetre, 16 hundredths of an inch, 166 thousandths of
        // an inch, or 240 twips by default.
        switch (setupBlock->pageUnits) {
            case PU_LOMETRIC:
                v = size * 508 / 1440;
                break;
            case PU_HIMETRIC:
                v = size * 5080 / 1440;
                break;
            case PU_LOENGLISH:
                v = size * 200 / 1440;
                break;
            case PU_HIENGLISH:
                v = size * 2000 / 1440;
                break;
            default:
                v = size * 2;
                break;
        }
        // The box takes 16.16 fixed-point numbers, with the whole part in the upper half: 42
        // becomes 2752512. Shifting as unsigned avoids a signed overflow.
        const auto fixed = static_cast<std::int32_t>(static_cast<std::uint32_t>(v & 0xFFFF) << 16);
        const SIZEF box{fixed, fixed};
        if (charBox) *charBox = box;
        if (!printerPS->setCharBox(box)) return 0;
    }
    // Queried after the character box is set, since the metrics of a scaled font depend on it.
    if (!printerPS->queryFontMetrics(metrics)) return 0;
    return 1;
}

namespace {

// Reads the lowest byte first; the caller makes sure that four bytes are there. The cast keeps
// bytes above 127 from being sign-extended.
std::uint32_t ReadU32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

std::int32_t ReadI32(const std::string& bytes, std::size_t at) {
    return static_cast<std::int32_t>(ReadU32(bytes, at));
}

}  // namespace

// Failures here return 0 without recording a cause.
int ZelPrint::printBitmapInBox(RECTL* box, const char* fileName, int keepAspect) {
    if (!printerPS || !fileName) return 0;
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return 0;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 2) return 0;

    std::size_t infoHeader = 0, bitsOffset = 0;
    std::string image;
    if (bytes[0] == 'B' && bytes[1] == 'A') {
        // A bitmap array: its first bitmap's file header follows the
        // array's own; the bits offset counts from the start of the file.
        if (bytes.size() < 28 + 16) return 0;
        infoHeader = 28;
        bitsOffset = ReadU32(bytes, 24);
        image = bytes.substr(14);
        // Cutting off the 14 bytes of the array header moves the bits forward, so the stored
        // offset has to shrink too: 100 becomes 86.
        const std::uint32_t inner = static_cast<std::uint32_t>(bitsOffset - 14);
        for (int i = 0; i < 4; ++i) image[10 + i] = static_cast<char>((inner >> (8 * i)) & 0xFF);
    } else if (bytes[0] == 'B' && bytes[1] == 'M') {
        if (bytes.size() < 14 + 16) return 0;
        infoHeader = 14;
        bitsOffset = ReadU32(bytes, 10);
        image = bytes;
    } else {
        return 0;
    }
    if (bitsOffset >= bytes.size()) return 0;
    const long width = ReadI32(bytes, infoHeader + 4);
    const long height = ReadI32(bytes, infoHeader + 8);
    if (width <= 0 || height == 0) return 0;
    // A negative height marks a bitmap stored from the top row down; only its amount matters for
    // the proportions.
    const long rows = height < 0 ? -height : height;

    RECTL target = *box;
    // Shortens one side and keeps the lower left corner: in a box of 600 by 600, an image of 300
    // by 400 gets a width of 450, and one of 400 by 300 a height of 450. The caller's box is not
    // changed.
    if (keepAspect) {
        if (width < rows)
            target.xRight =
                target.xLeft +
                static_cast<long>(static_cast<double>(box->xRight - box->xLeft) * width / rows);
        else
            target.yTop =
                target.yBottom +
                static_cast<long>(static_cast<double>(box->yTop - box->yBottom) * rows / width);
    }
    return printerPS->drawImage(image, target) ? 1 : 0;
}
