// The printer object on its own: job control, margins and coordinates, fonts
// and the text box, printing into a PDF file of the test's folder.

#include "tests/print/print_fixture.h"

using namespace printtest;

class ZelPrintTest : public PrintTest {
  protected:
    void SetUp() override {
        PrintTest::SetUp();
        printer.setAnchorBlock(&IApplication::current());
        printer.setPageUnits(PU_LOMETRIC);
    }
    // An open job into `file` on an A4 sheet (2100 by 2970 units).
    void openJob(const std::string& file = "job.pdf") {
        printInto(file);
        ASSERT_EQ(printer.openPrinterJob("Probe"), 1);
    }
    long cellFont() { return printer.createFontMatching("Helvetica", 10, 0, nullptr, nullptr); }
};

TEST_F(ZelPrintTest, OpenJobCoversTheWholeSheet) {
    openJob();
    EXPECT_EQ(*printer.pageSize(), (SIZEL{2100, 2970}));
    EXPECT_EQ(*printer.printableSize(), (SIZEL{2100, 2970}));
    EXPECT_EQ(*printer.margins(), (RECTL{0, 0, 0, 0}));
    // Without margins the header and footer boxes have height -1.
    EXPECT_EQ(printer.headerSize()->cy, -1);
    EXPECT_EQ(printer.footerSize()->cy, -1);
    EXPECT_EQ(printer.closePrinterJob(), 1);
    // A second close has no job to end.
    EXPECT_EQ(printer.closePrinterJob(), 0);
    EXPECT_EQ(printer.newPage(), 0);
}

TEST_F(ZelPrintTest, MarginsTakeAtMostHalfThePage) {
    openJob();
    ASSERT_EQ(printer.setMargins(150, 150, 200, 200), 1);
    EXPECT_EQ(*printer.printableSize(), (SIZEL{1800, 2570}));
    EXPECT_EQ(*printer.headerSize(), (SIZEL{1800, 199}));
    EXPECT_EQ(*printer.footerSize(), (SIZEL{1800, 199}));
    // Left and right exactly half the width: allowed.
    ASSERT_EQ(printer.setMargins(500, 550, 200, 200), 1);
    EXPECT_EQ(printer.printableSize()->cx, 1050);
    // One unit more fails, keeps the margins and leaves no printable area.
    EXPECT_EQ(printer.setMargins(501, 550, 10, 10), 0);
    EXPECT_EQ(*printer.margins(), (RECTL{500, 200, 550, 200}));
    EXPECT_EQ(*printer.printableSize(), (SIZEL{0, 0}));
    EXPECT_EQ(printer.setMargins(10, 10, 1485, 1), 0);
    printer.closePrinterJob();
}

TEST_F(ZelPrintTest, CoordinatesOfMarginsHeaderAndFooter) {
    openJob();
    ASSERT_EQ(printer.setMargins(150, 160, 200, 210), 1);
    const POINTL origin{0, 0};
    POINTL out;
    EXPECT_EQ(*printer.coordsInMargins(&origin, &out), (POINTL{150, 210}));
    EXPECT_EQ(*printer.coordsInHeader(&origin, &out), (POINTL{150, 2970 - 200}));
    EXPECT_EQ(*printer.coordsInFooter(&origin, &out), (POINTL{150, 0}));
    const RECTL box{1, 2, 3, 4};
    RECTL moved;
    EXPECT_EQ(*printer.rectlInMargins(&box, &moved), (RECTL{151, 212, 153, 214}));
    printer.closePrinterJob();
}

// Outline fonts scale to their point size in page units, truncated.
TEST_F(ZelPrintTest, FontsScaleToTheirPointSize) {
    openJob();
    struct Case {
        long points;
        std::int32_t units;
    };
    for (const Case c : {Case{10, 35}, Case{12, 42}, Case{14, 49}, Case{8, 28}}) {
        SIZEF box;
        unsigned long outline = 7;
        const long id = printer.createFontMatching("Helvetica", c.points, 0, &outline, &box);
        ASSERT_NE(id, 0);
        EXPECT_EQ(outline, 1u);
        EXPECT_EQ(box, (SIZEF{c.units << 16, c.units << 16})) << c.points;
        // The line height follows the size: a little more than the em.
        EXPECT_GE(printer.fontMetrics()->lMaxBaselineExt, c.units);
        EXPECT_LE(printer.fontMetrics()->lMaxBaselineExt, c.units * 3 / 2);
    }
    EXPECT_EQ(printer.fontsInJob(), 4);
    EXPECT_EQ(printer.createFontMatching("", 10, 0, nullptr, nullptr), 0);
    printer.closePrinterJob();
    EXPECT_EQ(printer.fontsInJob(), 0);
    EXPECT_EQ(printer.createFontMatching("Helvetica", 10, 0, nullptr, nullptr), 0);
}

// The size table holds 254 fonts; the next one is refused rather than
// written past it.
TEST_F(ZelPrintTest, FontTableLimitFailsCleanly) {
    openJob();
    for (long i = 1; i <= ZelPrint::kMaxFonts; ++i) ASSERT_EQ(cellFont(), i);
    EXPECT_EQ(cellFont(), 0);
    EXPECT_EQ(printer.fontsInJob(), ZelPrint::kMaxFonts);
    EXPECT_EQ(printer.selectLogFont(255, nullptr), 0);
    EXPECT_EQ(printer.selectLogFont(254, nullptr), 1);
    printer.closePrinterJob();
    EXPECT_EQ(printer.fontsInJob(), 0);
}

// The text box: its inset, words left when it is full, the bottom moved to
// the text, and lines broken where the text says.
TEST_F(ZelPrintTest, TextBoxWrapsAndReportsWhatIsLeft) {
    openJob();
    ASSERT_NE(cellFont(), 0);
    const long h = printer.fontMetrics()->lMaxBaselineExt;
    long left = -1;

    // Blanks only, mode 2: one line high, not below 0.
    RECTL box{100, 2000, 700, 2500};
    EXPECT_EQ(printer.printTextInBox(&box, "   ", left, 2, 0, 0), 1);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(box.yBottom, 2500 - h);
    RECTL low{100, 0, 700, 10};
    EXPECT_EQ(printer.printTextInBox(&low, "", left, 2, 0, 0), 1);
    EXPECT_EQ(low.yBottom, 0);

    // Room for three lines, five given: two words are left.
    RECTL full{100, 2500 - 4 * h, 400, 2500};
    EXPECT_EQ(printer.printTextInBox(&full, "eins\r\nzwei\r\ndrei\r\nvier\r\nfünf"_cp, left, 2,
                                     DRO_OUTLINE, 0),
              1);
    EXPECT_EQ(left, 2);
    // The bottom is the last baseline less the inset (300 / 30).
    EXPECT_EQ(full.yBottom, 2500 - 3 * h - 10);

    // Mode 1 shrinks the box to the text at its left.
    RECTL shrink{100, 1000, 1900, 1500};
    EXPECT_EQ(printer.printTextInBox(&shrink, "kurz", left, 1, 0, 0), 1);
    EXPECT_LT(shrink.xRight, 400);
    EXPECT_EQ(shrink.yBottom, 1500 - h - 60);

    // A box outside the page or upside down is refused and left as it was.
    RECTL wrong{100, 500, 50, 600};
    EXPECT_EQ(printer.printTextInBox(&wrong, "x", left, 2, 0, 0), 0);
    EXPECT_EQ(wrong, (RECTL{100, 500, 50, 600}));
    RECTL above{100, 2900, 200, 3000};
    EXPECT_EQ(printer.printTextInBox(&above, "x", left, 2, 0, 0), 0);
    ASSERT_EQ(printer.closePrinterJob(), 1);
}

// A box narrower than 30 units has no inset: its text starts at its left
// edge; a wider one keeps a thirtieth of its width free on each side.
TEST_F(ZelPrintTest, NarrowBoxHasNoInset) {
    openJob("inset.pdf");
    ASSERT_NE(cellFont(), 0);
    long left = 0;
    RECTL narrow{500, 2000, 529, 2200};
    ASSERT_EQ(printer.printTextInBox(&narrow, "A", left, 0, 0, 0), 1);
    RECTL wide{500, 1500, 1400, 1700};
    ASSERT_EQ(printer.printTextInBox(&wide, "B", left, 0, 0, 0), 1);
    ASSERT_EQ(printer.closePrinterJob(), 1);
    double a = -1, b = -1;
    for (const Word& w : Words("inset.pdf")) {
        if (w.text == "A") a = w.xMin;
        if (w.text == "B") b = w.xMin;
    }
    EXPECT_NEAR(a, Points(500), 0.5);
    EXPECT_NEAR(b, Points(530), 0.5);
}

// Strings outside the page are refused; a job without a printer has none.
TEST_F(ZelPrintTest, StringsOutsideThePageAreRefused) {
    EXPECT_EQ(printer.openPrinterJob("ohne"), 0);
    openJob();
    ASSERT_NE(cellFont(), 0);
    POINTL inside{100, 100}, below{100, -1}, right{2101, 100};
    EXPECT_EQ(printer.printStringAt(&inside, "da", 0), 1);
    EXPECT_EQ(printer.printStringAt(&inside, "geklippt", 10), 1);
    EXPECT_EQ(printer.printStringAt(&below, "weg", 0), 0);
    EXPECT_EQ(printer.printStringAt(&right, "weg", 0), 0);
    printer.closePrinterJob();
}

TEST_F(ZelPrintTest, FindQueueMatchesTheExactName) {
    quietStart();
    PRINTERSETUP block = printer.setup();
    block.queueName = "Zweiter";
    ASSERT_NE(ZelPrint::FindQueue(&block), nullptr);
    EXPECT_EQ(ZelPrint::FindQueue(&block)->name.toUtf8(), "Zweiter");
    block.queueName = "zweiter";
    EXPECT_EQ(ZelPrint::FindQueue(&block), nullptr);
}

// A bitmap keeps its proportions from the box's bottom left corner.
TEST_F(ZelPrintTest, BitmapKeepsItsAspect) {
    // 100 by 50 pels, 24 bits, all black: a Windows bitmap file.
    std::string bmp = "BM";
    const int rowBytes = 300, size = 54 + rowBytes * 50;
    auto put32 = [&bmp](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bmp.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [&bmp](std::uint16_t v) {
        bmp.push_back(static_cast<char>(v & 0xFF));
        bmp.push_back(static_cast<char>(v >> 8));
    };
    put32(size), put32(0), put32(54), put32(40), put32(100), put32(50);
    put16(1), put16(24), put32(0), put32(rowBytes * 50), put32(2835), put32(2835), put32(0),
        put32(0);
    bmp.append(static_cast<std::size_t>(rowBytes * 50), '\0');
    writeFile("bild.bmp", bmp);
    writeFile("kaputt.bmp", "XY1234567890");

    openJob("bild.pdf");
    RECTL box{200, 200, 1200, 1200};
    EXPECT_EQ(printer.printBitmapInBox(&box, "bild.bmp", 1), 1);
    EXPECT_EQ(box, (RECTL{200, 200, 1200, 1200}));
    EXPECT_EQ(printer.printBitmapInBox(&box, "kaputt.bmp", 1), 0);
    EXPECT_EQ(printer.printBitmapInBox(&box, "fehlt.bmp", 1), 0);
    ASSERT_EQ(printer.closePrinterJob(), 1);
    // At 254 dpi a pixel is a page unit: black from x 200 to 1200 and from
    // the bottom up to 700 (the lower half of the box).
    Shell("pdftoppm -r 254 -gray -f 1 -l 1 -singlefile bild.pdf bild");
    const std::string pgm = readFile("bild.pgm");
    ASSERT_GT(pgm.size(), 2100u * 2970u);
    const std::size_t data = pgm.size() - 2100u * 2970u;
    auto pixel = [&](int x, int yFromBottom) {
        return static_cast<unsigned char>(
            pgm[data + static_cast<std::size_t>(2970 - 1 - yFromBottom) * 2100 + x]);
    };
    EXPECT_LT(pixel(700, 450), 64);
    EXPECT_LT(pixel(210, 210), 64);
    EXPECT_GT(pixel(700, 750), 192);
    EXPECT_GT(pixel(1250, 450), 192);
}
