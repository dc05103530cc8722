/*
 * Prints the year's table on paper and supplies the page parts that other print jobs share.
 * PrintJob holds the fonts, the page measures and the current height, and draws header, footer and
 * rows of cells. TablePrintJob runs through the rows twice, once for each half of the year, and
 * ends each half with the sums. A page break only sets needHeader; the row loop draws the titles
 * before its next row. Every step returns 0 on failure, and the callers pass that up at once.
 */
#include "print/printjob.h"

#include <algorithm>
#include <string>

#include "data/conversions.h"
#include "data/datastore.h"
#include "platform/core/idate.h"
#include "print/zelprint.h"
#include "resources/version.h"

namespace {

// Separates words for lastWords; the characters are compared directly, so no locale changes the
// count.
bool isBlank(char c) {
    return c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == ' ';
}

// A printed amount read back as the run-time reads a number.
float AmountOf(const IString& text) {
    double value = 0.0;
    // A text that cannot be read as a number counts as zero in the sum.
    if (!LeadingDecimal(text.view(), value)) return 0.0f;
    return static_cast<float>(value);
}

}  // namespace

// PrintJob

PrintJob::PrintJob() {
    // A first measure only: createFonts sets the margins later, and measurePage then reads the
    // size again.
    areaWidth = printer.printableSize()->cx;
    areaHeight = printer.printableSize()->cy;
}

PrintJob::~PrintJob() = default;

// Makes the five fonts and sets the margins. A missing presentation space or a font handle of 0
// fails the whole step. It must run before measurePage, which needs a font and the size within the
// margins.
int PrintJob::createFonts(IPrinterPS* hps) {
    if (!hps || !hps->setTextAlignment(TA_NORMAL_HORIZ, TA_NORMAL_VERT)) return 0;
    titleFont = printer.createFontMatching("Helvetica", 14, FATTR_SEL_BOLD, nullptr, nullptr);
    if (titleFont == 0) return 0;
    headingFont = printer.createFontMatching("Helvetica", 12, FATTR_SEL_BOLD, nullptr, nullptr);
    if (headingFont == 0) return 0;
    textFont = printer.createFontMatching("Helvetica", 12, 0, nullptr, nullptr);
    if (textFont == 0) return 0;
    cellFont = printer.createFontMatching("Helvetica", 10, 0, nullptr, nullptr);
    if (cellFont == 0) return 0;
    footerFont = printer.createFontMatching("Times New Roman", 8, 0, nullptr, nullptr);
    if (footerFont == 0) return 0;
    return printer.setMargins(150, 150, 200, 200);
}

// Leaves the title font and centred alignment in force, so whatever prints next must choose its
// own.
int PrintJob::printHeader() {
    if (!printer.selectLogFont(titleFont, nullptr)) return 0;
    startPoint = POINTL{printer.headerSize()->cx / 2, printer.headerSize()->cy / 2};
    printText = IString(std::string("VORELANDIX ") + names::kVersion);
    if (!jobPS->setTextAlignment(TA_CENTER, TA_NORMAL_VERT)) return 0;
    return printer.printStringAt(printer.coordsInHeader(&startPoint, &endPoint), printText, 0);
}

void PrintJob::printHeaderRule() {
    const SIZEL header = *printer.headerSize();
    // These are page coordinates, with y growing upwards: a page 3000 high with a header of 2000
    // by 200 gets its rule at y 2880, from x 400 to x 1800.
    startPoint = POINTL{static_cast<long>(0.2 * header.cx),
                        static_cast<long>(printer.pageSize()->cy - 0.6 * header.cy)};
    endPoint = POINTL{static_cast<long>(0.9 * header.cx), startPoint.y};
    jobPS->move(startPoint);
    jobPS->line(endPoint);
}

// Prints the page number, the date and the file name on one line. coordsInFooter puts its result
// into endPoint, so startPoint keeps its height and only x changes between the texts. The last
// text sets normal alignment, and the row cells that are not right-aligned depend on finding it
// so.
int PrintJob::printFooter(IPrinterPS* hps) {
    if (!printer.selectLogFont(footerFont, nullptr)) return 0;
    const SIZEL footer = *printer.footerSize();

    startPoint = POINTL{footer.cx / 2, footer.cy / 2};
    printText = IString("Seite: ") + IString(std::to_string(pageNumber));
    if (!hps->setTextAlignment(TA_CENTER, TA_NORMAL_VERT)) return 0;
    if (!printer.printStringAt(printer.coordsInFooter(&startPoint, &endPoint), printText, 0))
        return 0;

    startPoint.x = static_cast<long>(0.95 * footer.cx);
    printText = DateToString(IDate::today(), 0, 0);
    // With right alignment x marks the end of the date, so it grows away from the margin.
    if (!hps->setTextAlignment(TA_RIGHT, TA_NORMAL_VERT)) return 0;
    if (!printer.printStringAt(printer.coordsInFooter(&startPoint, &endPoint), printText, 0))
        return 0;

    startPoint.x = static_cast<long>(0.05 * footer.cx);
    printText = tableFileName;
    if (!hps->setTextAlignment(TA_NORMAL_HORIZ, TA_NORMAL_VERT)) return 0;
    if (!printer.printStringAt(printer.coordsInFooter(&startPoint, &endPoint), printText, 0))
        return 0;

    startPoint = POINTL{static_cast<long>(0.2 * footer.cx), static_cast<long>(0.8 * footer.cy)};
    endPoint = POINTL{static_cast<long>(0.9 * footer.cx), startPoint.y};
    hps->move(startPoint);
    hps->line(endPoint);
    return 1;
}

// Returns the text from its left-th last word on, with the spacing inside kept. "Miete fuer Mai"
// with left 2 has 3 words, so first is 3 - 2 + 1 = 2 and the result is "fuer Mai". A left of 0, or
// one above the number of words, gives an empty text.
IString PrintJob::lastWords(const IString& text, long left) {
    const std::string& bytes = text.bytes();
    long words = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (!isBlank(bytes[i]) && (i == 0 || isBlank(bytes[i - 1]))) ++words;
    const long first = words - left + 1;
    long seen = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // A word starts at a non-blank that is first in the text or follows a blank; seen is
        // raised only there.
        if (!isBlank(bytes[i]) && (i == 0 || isBlank(bytes[i - 1])) && ++seen == first)
            return IString(bytes.substr(i));
    }
    return IString();
}

// The line height is that of the given font, which also stays selected. Call it after the margins
// are set, since they bound the printable size.
int PrintJob::measurePage(long font) {
    areaWidth = printer.printableSize()->cx;
    areaHeight = printer.printableSize()->cy;
    if (!printer.selectLogFont(font, nullptr)) return 0;
    lineHeight = printer.fontMetrics()->lMaxBaselineExt;
    return 1;
}

int PrintJob::nextPage() {
    // Back to the first row position: an area 3000 high with 4 header lines of 50 starts at 2800.
    currentY = areaHeight - headerLines * lineHeight;
    // The page break the printer could not make leaves the rest of the job
    // on top of the page before: that is a failed job, not a printed one.
    if (!printer.newPage()) return 0;
    needHeader = 1;
    ++pageNumber;
    return 1;
}

// Prints one row and carries on over as many pages as its text needs. Each pass prints every cell
// from the same top; cells with words left over go on after a page break. The texts array is
// overwritten with the remainders, so the caller must fill it anew for each row. Columns rightFrom
// to rightTo are right-aligned.
int PrintJob::printRowCells(IString* texts, const long* edges, int columns, int rightFrom,
                            int rightTo) {
    // The sum lives in slot 11 of the array that also holds the counts of the single columns, so
    // columns must stay below 12. The titles use the slot too, hence the reset in every pass.
    long& leftSum = wordsLeft[11];
    do {
        // The top lies 0.3 of a line above currentY: at 2800 with a line of 40 it is 2812. The
        // bottom of 0 lets a cell reach down to the end of the print area.
        cellBox.yTop = static_cast<long>(0.3 * printer.fontMetrics()->lMaxBaselineExt + currentY);
        cellBox.yBottom = 0;
        leftSum = 0;
        for (int s = 0; s < columns; ++s) {
            cellBox.xLeft = edges[s];
            cellBox.xRight = edges[s + 1];
            const bool right = s >= rightFrom && s <= rightTo;
            if (right && !jobPS->setTextAlignment(TA_RIGHT, TA_NORMAL_VERT)) return 0;
            printer.rectlInMargins(&cellBox, &pageBox);
            if (!printer.printTextInBox(&pageBox, texts[s], wordsLeft[static_cast<std::size_t>(s)],
                                        2, 0, 0))
                return 0;
            // Restored at once, because the cells outside the right-aligned range do not set their
            // own alignment.
            if (right && !jobPS->setTextAlignment(TA_NORMAL_HORIZ, TA_NORMAL_VERT)) return 0;
            leftSum += wordsLeft[static_cast<std::size_t>(s)];
            cellBottom = pageBox.yBottom - printer.margins()->yBottom;
            // The lowest cell decides where the next row begins.
            currentY = std::min(currentY, cellBottom);
        }
        if (leftSum != 0) {
            if (!nextPage()) return 0;
            for (int s = 0; s < columns; ++s) {
                const long left = wordsLeft[static_cast<std::size_t>(s)];
                // A cell that was already complete shows a dash on the new page, so the continued
                // row keeps its columns.
                texts[s] = left > 0 ? lastWords(texts[s], left) : IString("-");
            }
        }
    } while (leftSum != 0);
    // The row ran past the bottom of the area, so the next one starts on a new page.
    if (currentY < 0 && !nextPage()) return 0;
    return 1;
}

// TablePrintJob

TablePrintJob::TablePrintJob() {
    needHeader = 1;
}

TablePrintJob::~TablePrintJob() = default;

// Prints January to June, then July to December on a page of its own. layout must run before each
// half, since it sets the column titles and puts currentY back to the top.
int TablePrintJob::print() {
    if (!printer.openPrinterJob(tableFileName.c_str())) return 0;
    jobPS = printer.presentationSpace();
    if (!createFonts(jobPS)) return 0;
    if (!printer.setMargins(150, 150, 200, 200)) return 0;
    if (!layout(true) || !printRows(true)) return 0;
    if (!printer.newPage()) return 0;
    if (!layout(false)) return 0;
    // This break calls newPage directly, so the header flag and page number that nextPage would
    // set are set here.
    needHeader = 1;
    ++pageNumber;
    if (!printRows(false)) return 0;
    return printer.closePrinterJob();
}

// Divides the width into 20 per cent for the name, six months of 11 per cent and the rest for the
// sum: a width of 1000 gives edges at about 0, 200, 310 and so on to 860, then 1000. The last edge
// is the full width, so rounding leaves no gap.
int TablePrintJob::layout(bool firstHalf) {
    if (!measurePage(cellFont)) return 0;
    const double w = areaWidth;
    columnEdges[0] = 0;
    columnEdges[1] = static_cast<long>(0.2 * w);
    for (int k = 1; k <= 6; ++k)
        columnEdges[static_cast<std::size_t>(k + 1)] =
            static_cast<long>(0.11 * w + columnEdges[static_cast<std::size_t>(k)]);
    columnEdges[8] = areaWidth;
    setColumnTitles(firstHalf);
    headerLines = 4;
    currentY = areaHeight - 4 * lineHeight;
    return 1;
}

void TablePrintJob::setColumnTitles(bool firstHalf) {
    columnTitles[0] = "Beschreibung";
    for (int s = 1; s <= 6; ++s)
        columnTitles[static_cast<std::size_t>(s)] = monthNames[firstHalf ? s : s + 6];
    columnTitles[7] = firstHalf ? "zSumme." : "Gesamt";
}

// Besides printing the title, it selects the cell font and leaves in cellBox the height at which
// printColumnTitles prints, so the two must run in this order.
int TablePrintJob::printTitle(bool firstHalf) {
    needHeader = 0;
    cellBox = RECTL{0, static_cast<long>(areaHeight - 1.5 * lineHeight), areaWidth, areaHeight};
    printer.rectlInMargins(&cellBox, &pageBox);
    if (!jobPS->setTextAlignment(TA_CENTER, TA_NORMAL_VERT)) return 0;
    printText = firstHalf ? "Tabellendruck des ersten Halbjahres."
                          : "Tabellendruck des zweiten Halbjahres.";
    if (!printer.selectLogFont(headingFont, nullptr)) return 0;
    if (!printer.printTextInBox(&pageBox, printText, wordsLeft[11], 0, DRO_OUTLINE, 0)) return 0;
    if (!printer.selectLogFont(cellFont, nullptr)) return 0;
    cellBox.yTop = pageBox.yBottom - printer.margins()->yBottom;
    cellBox.yBottom = static_cast<long>(cellBox.yTop - 1.5 * lineHeight);

    printHeaderRule();
    return 1;
}

int TablePrintJob::printColumnTitles() {
    // Only the left and right edges change here; top and bottom come from printTitle.
    for (int s = 0; s <= 7; ++s) {
        cellBox.xLeft = columnEdges[static_cast<std::size_t>(s)];
        cellBox.xRight = columnEdges[static_cast<std::size_t>(s + 1)];
        if (!printer.printTextInBox(printer.rectlInMargins(&cellBox, &pageBox),
                                    columnTitles[static_cast<std::size_t>(s)], wordsLeft[11], 0,
                                    DRO_OUTLINE, 0))
            return 0;
    }
    return 1;
}

// A row is empty only without a name and with every amount exactly zero; a named row of zeros is
// still printed.
int TablePrintJob::isEmptyRow(const RowRecord& row) {
    if (!row.name.isEmpty()) return 0;
    for (float m : row.month)
        if (m != 0.0f) return 0;
    return row.total == 0.0f ? 1 : 0;
}

IString TablePrintJob::formatAmount(float value) {
    return FormatAmount(static_cast<double>(value));
}

// Fills the eight cells for one half: in the second, column 3 shows month 7 + 3 - 1 = 9. The
// months must be filled before column 7, because halfYearSum reads their texts.
void TablePrintJob::fillRowTexts(bool firstHalf, int row) {
    const RowRecord& record = rows.elementAtPosition(static_cast<std::size_t>(row));
    cellTexts[0] = record.name;
    const int firstMonth = firstHalf ? 1 : 7;
    for (int s = 1; s <= 6; ++s)
        cellTexts[static_cast<std::size_t>(s)] = formatAmount(record.monthAt(firstMonth + s - 1));
    cellTexts[7] = firstHalf ? halfYearSum() : formatAmount(record.total);
}

// The sum of the six printed, rounded amounts, so the row adds up on paper.
IString TablePrintJob::halfYearSum() const {
    float sum = 0.0f;
    for (std::size_t s = 1; s <= 6; ++s) sum = static_cast<float>(sum + AmountOf(cellTexts[s]));
    return formatAmount(sum);
}

int TablePrintJob::printRows(bool firstHalf) {
    // Positions count from 1 and the last row holds the sums, so of 5 rows the loop prints 1 to 4
    // and printSumsRow takes the fifth.
    const int lastRow = static_cast<int>(rows.numberOfElements()) - 1;
    for (int r = 1; r <= lastRow; ++r) {
        if (needHeader) {
            if (!printTitle(firstHalf) || !printColumnTitles() || !printHeader() ||
                !printFooter(jobPS))
                return 0;
        }
        // The footer of a new page leaves its own font selected.
        if (!printer.selectLogFont(cellFont, nullptr)) return 0;
        // Empty rows are left out and take no space on paper.
        if (!isEmptyRow(rows.elementAtPosition(static_cast<std::size_t>(r)))) {
            fillRowTexts(firstHalf, r);
            if (!printRowCells(cellTexts.data(), columnEdges.data(), 8, 1, 7)) return 0;
        } else if (currentY < 0 && !nextPage()) {
            return 0;
        }
    }
    return printSumsRow(firstHalf);
}

// Prints the sums of the half in columns 1 to 7 and below them the total of the year in column 7.
// The name column stays blank.
int TablePrintJob::printSumsRow(bool firstHalf) {
    fillRowTexts(firstHalf, static_cast<int>(rows.numberOfElements()));
    // For the second half fillRowTexts put the year's total here; this line is to show the half's
    // sum.
    cellTexts[7] = halfYearSum();
    // One line is left free above the sums: with currentY 500 and a line of 40 the box runs from
    // 460 to 420. It is fixed before the loop, because the loop lowers currentY.
    cellBox.yTop = currentY - lineHeight;
    cellBox.yBottom = cellBox.yTop - lineHeight;
    for (int s = 1; s <= 7; ++s) {
        cellBox.xLeft = columnEdges[static_cast<std::size_t>(s)];
        cellBox.xRight = columnEdges[static_cast<std::size_t>(s + 1)];
        if (!jobPS->setTextAlignment(TA_RIGHT, TA_NORMAL_VERT)) return 0;
        if (!printer.printTextInBox(printer.rectlInMargins(&cellBox, &pageBox),
                                    cellTexts[static_cast<std::size_t>(s)],
                                    wordsLeft[static_cast<std::size_t>(s)], 0, DRO_OUTLINE, 0))
            return 0;
        if (!jobPS->setTextAlignment(TA_NORMAL_HORIZ, TA_NORMAL_VERT)) return 0;
        currentY = std::min(currentY, pageBox.yBottom - printer.margins()->yBottom);
    }

    cellTexts[7] = formatAmount(rows.elementAtPosition(rows.numberOfElements()).total);
    // Starts at the lowest bottom of the boxes just printed, so the total sits directly under the
    // half's sum.
    cellBox = RECTL{columnEdges[7], currentY - lineHeight, columnEdges[8], currentY};
    if (!jobPS->setTextAlignment(TA_RIGHT, TA_NORMAL_VERT)) return 0;
    if (!printer.printTextInBox(printer.rectlInMargins(&cellBox, &pageBox), cellTexts[7],
                                wordsLeft[7], 0, DRO_OUTLINE, 0))
        return 0;
    if (!jobPS->setTextAlignment(TA_NORMAL_HORIZ, TA_NORMAL_VERT)) return 0;
    currentY = std::min(currentY, pageBox.yBottom - printer.margins()->yBottom);
    return 1;
}
