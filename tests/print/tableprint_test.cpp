// The table print: two half-year reports printed with F4 into a PDF file and
// read back as text and as word boxes.

#include <algorithm>
#include <map>

#include "data/conversions.h"
#include "tests/print/print_fixture.h"
#include "tests/support/numbered.h"

using namespace printtest;

namespace {

const std::string kFirstTitles = "Beschreibung Januar Februar März April Mai Juni zSumme.";
const std::string kSecondTitles =
    "Beschreibung Juli August September Oktober November Dezember Gesamt";

std::string Today() {
    return DateToString(IDate::today(), 0, 0).toUtf8();
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The line of a page that starts with `start`, or "".
std::string LineStarting(const std::vector<std::string>& lines, const std::string& start) {
    for (const std::string& l : lines)
        if (l.rfind(start, 0) == 0) return l;
    return "";
}

}  // namespace

class TablePrintTest : public PrintTest {
  protected:
    void SetUp() override {
        PrintTest::SetUp();
        quietStart();
    }
    void setRow(int r, const char* name, std::array<float, 12> months, float total) {
        rows.replaceAtPosition(static_cast<std::size_t>(r), RowRecord(name, months, total));
    }
};

// An empty table: per half one page with header, title, column titles, the
// sums row of zeros, the grand total and the footer, and no row.
TEST_F(TablePrintTest, EmptyTablePrintsOnePagePerHalfWithoutRows) {
    const std::vector<std::string> pages = printTablePages();
    ASSERT_EQ(pages.size(), 2u);
    const std::string zeros = "0.00 0.00 0.00 0.00 0.00 0.00 0.00";
    const std::vector<std::string> first = Lines(pages[0]);
    EXPECT_EQ(first, (std::vector<std::string>{"VORELANDIX 0.99.8",
                                               "Tabellendruck des ersten Halbjahres.", kFirstTitles,
                                               zeros, "0.00", "NONAME.TAB Seite: 1 " + Today()}));
    const std::vector<std::string> second = Lines(pages[1]);
    EXPECT_EQ(second, (std::vector<std::string>{
                          "VORELANDIX 0.99.8", "Tabellendruck des zweiten Halbjahres.",
                          kSecondTitles, zeros, "0.00", "NONAME.TAB Seite: 2 " + Today()}));
    // Printing changes nothing in the table.
    EXPECT_EQ(tableModified, 0);
}

// One row at a time: what its line reads in each half, the sums row and the
// grand total below it.
TEST_F(TablePrintTest, OneRowTablesPrintTheirLine) {
    struct Case {
        const char* name;
        std::array<float, 12> months;
        float total;
        std::string firstLine, secondLine;
    };
    const Case cases[] = {
        // Negative amounts keep their sign; two decimals with a point.
        {"Miete",
         {-650.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1234.5f},
         584.0f,
         "Miete -650.50 0.00 0.00 0.00 0.00 0.00 -650.50",
         "Miete 0.00 0.00 0.00 0.00 0.00 1234.50 584.00"},
        // A row with no name but an amount is printed, its name cell empty.
        {"",
         {0, 1234.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         1234.5f,
         "0.00 1234.50 0.00 0.00 0.00 0.00 1234.50",
         "0.00 0.00 0.00 0.00 0.00 0.00 1234.50"},
        // A named row of zeros is printed.
        {"Leer",
         {},
         0.0f,
         "Leer 0.00 0.00 0.00 0.00 0.00 0.00 0.00",
         "Leer 0.00 0.00 0.00 0.00 0.00 0.00 0.00"},
        // The half-year sum adds the printed, rounded amounts: 6 x 1.01.
        {"Rund",
         {1.006f, 1.006f, 1.006f, 1.006f, 1.006f, 1.006f, 0, 0, 0, 0, 0, 0},
         6.036f,
         "Rund 1.01 1.01 1.01 1.01 1.01 1.01 6.06",
         "Rund 0.00 0.00 0.00 0.00 0.00 0.00 6.04"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstLine);
        MakeEmptyTable(rows, rowNotes);
        setRow(7, c.name, c.months, c.total);
        std::array<float, 12> sums = c.months;
        setRow(100, "", sums, c.total);
        const std::vector<std::string> pages =
            printTablePages("one" + std::to_string(++n) + ".pdf");
        ASSERT_EQ(pages.size(), 2u);
        const std::vector<std::string> first = Lines(pages[0]);
        const std::vector<std::string> second = Lines(pages[1]);
        ASSERT_EQ(first.size(), 7u);
        EXPECT_EQ(first[3], c.firstLine);
        EXPECT_EQ(second[3], c.secondLine);
        // The sums row repeats the only row's amounts; the grand total is
        // row 100's total in both halves.
        const std::string amounts = c.firstLine.substr(c.firstLine.find_first_of("-0123456789"));
        EXPECT_EQ(first[4], amounts);
        EXPECT_EQ(first[5], FormatAmount(c.total).toUtf8());
        EXPECT_EQ(second[5], FormatAmount(c.total).toUtf8());
    }
}

// All 99 rows: every row once per half and in order, the pages full and
// numbered on, the second half on a page of its own, header and footer on
// every page, the sums at the end of each half.
TEST_F(TablePrintTest, FullTableRunsOverPagesNumberedOn) {
    fillTable();
    const std::vector<std::string> pages = printTablePages();
    ASSERT_GE(pages.size(), 4u);
    int secondStart = 0, expectRow = 1, pageNumber = 0;
    bool firstHalf = true;
    for (const std::string& page : pages) {
        ++pageNumber;
        const std::vector<std::string> lines = Lines(page);
        SCOPED_TRACE("page " + std::to_string(pageNumber));
        ASSERT_GE(lines.size(), 5u);
        EXPECT_EQ(lines[0], "VORELANDIX 0.99.8");
        if (lines[1] == "Tabellendruck des zweiten Halbjahres.") {
            if (firstHalf) {
                EXPECT_EQ(expectRow, 100) << "the first half ended early";
                secondStart = pageNumber;
                firstHalf = false;
                expectRow = 1;
            }
        } else {
            EXPECT_EQ(lines[1], "Tabellendruck des ersten Halbjahres.");
        }
        EXPECT_EQ(lines[2], firstHalf ? kFirstTitles : kSecondTitles);
        EXPECT_EQ(lines.back(), "NONAME.TAB Seite: " + std::to_string(pageNumber) + " " + Today());
        for (const std::string& l : lines) {
            if (l.rfind("Zeile ", 0) != 0) continue;
            EXPECT_EQ(LineStarting({l}, "Zeile " + std::to_string(expectRow) + " "), l);
            ++expectRow;
        }
    }
    EXPECT_EQ(expectRow, 100);
    EXPECT_GT(secondStart, 2);
    // Row 2 in each half, and the sums of each half on its last page.
    const std::vector<std::string> firstPage = Lines(pages[0]);
    EXPECT_TRUE(Contains(firstPage, "Zeile 2 201.00 202.00 203.00 204.00 205.00 206.00 1221.00"));
    const std::vector<std::string> endOfFirst =
        Lines(pages[static_cast<std::size_t>(secondStart - 2)]);
    EXPECT_EQ(endOfFirst[endOfFirst.size() - 3],
              "495099.00 495198.00 495297.00 495396.00 495495.00 495594.00 2972079.00");
    EXPECT_EQ(endOfFirst[endOfFirst.size() - 2], "5947722.00");
    const std::vector<std::string> secondPage =
        Lines(pages[static_cast<std::size_t>(secondStart - 1)]);
    EXPECT_TRUE(Contains(secondPage, "Zeile 2 207.00 208.00 209.00 210.00 211.00 212.00 2478.00"));
    const std::vector<std::string> last = Lines(pages.back());
    EXPECT_EQ(last[last.size() - 3],
              "495693.00 495792.00 495891.00 495990.00 496089.00 496188.00 2975643.00");
    EXPECT_EQ(last[last.size() - 2], "5947722.00");
}

// Where the words stand: every cell of the full table inside its column
// (so no figure runs into its neighbour), the amounts flush right at the
// column's inset, the names flush left.
TEST_F(TablePrintTest, FiguresStayInsideTheirColumns) {
    fillTable();
    rows.replaceAtPosition(5, RowRecord("Lebensmittel", {-99999.99f, 99999.99f}, 0.0f));
    printInto("columns.pdf");
    printTableWithF4();
    const std::vector<Word> words = Words("columns.pdf");
    ASSERT_FALSE(words.empty());
    // The body starts below the title and the column titles, three lines
    // of the cell font under the top margin.
    const long l = printer.fontMetrics()->lMaxBaselineExt;
    ASSERT_GT(l, 20);
    // A4 with margins of 15 mm: the printable width is 1800 units.
    const long e[9] = {0, 360, 558, 756, 954, 1152, 1350, 1548, 1800};
    const long inset[8] = {12, 6, 6, 6, 6, 6, 6, 8};
    int checked = 0;
    for (const Word& w : words) {
        // Body lines only: below the column titles, above the footer.
        if (w.yMin < Points(200 + 3 * l) || w.yMax > 841.9 - Points(200)) continue;
        const double centre = (w.xMin + w.xMax) / 2;
        int s = 0;
        while (s < 7 && centre > Points(150 + e[s + 1])) ++s;
        SCOPED_TRACE(w.text + " on page " + std::to_string(w.page));
        EXPECT_GE(w.xMin, Points(150 + e[s]) - 0.01);
        EXPECT_LE(w.xMax, Points(150 + e[s + 1]) + 0.01);
        const bool amount = w.text.find('.') != std::string::npos && s >= 1;
        if (amount) {
            EXPECT_NEAR(w.xMax, Points(150 + e[s + 1] - inset[s]), 1.0);
        }
        if (w.text == "Zeile") {
            EXPECT_NEAR(w.xMin, Points(150 + inset[0]), 1.0);
        }
        ++checked;
    }
    EXPECT_GT(checked, 99 * 8);
}

// A name too long for its column wraps inside it, and the next row starts
// below the longest cell.
TEST_F(TablePrintTest, LongNameWrapsInsideItsColumn) {
    setRow(1, "Lebensmittel Getränke Haushaltswaren"_cp, {1, 2, 3, 4, 5, 6}, 21.0f);
    setRow(2, "Miete", {7}, 7.0f);
    const std::vector<std::string> lines = Lines(printTablePages()[0]);
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[3], "Lebensmittel 1.00 2.00 3.00 4.00 5.00 6.00 21.00");
    EXPECT_EQ(lines[4], "Getränke");
    EXPECT_EQ(lines[5], "Haushaltswaren");
    EXPECT_EQ(lines[6], "Miete 7.00 0.00 0.00 0.00 0.00 0.00 7.00");
}

// A row that does not fit on the page goes on on the next one: the complete
// cells show "-", the name its remaining words; the new page's title comes
// with the next row, and nothing is lost or printed twice.
TEST_F(TablePrintTest, RowTooLongForThePageContinuesOnTheNext) {
    std::string name;
    for (int i = 1; i <= 200; ++i) name += Numbered("w", i) + " ";
    fillTable();
    rows.replaceAtPosition(50, RowRecord(name.c_str(), {5}, 5.0f));
    const std::vector<std::string> pages = printTablePages();
    std::vector<std::string> seen;
    bool continuation = false;
    for (const std::string& page : pages) {
        for (const std::string& line : Lines(page)) {
            if (line == "- - - - - - -" || line.rfind("w", 0) == 0) {
                std::size_t at = 0;
                while (at < line.size()) {
                    std::size_t end = line.find(' ', at);
                    if (end == std::string::npos) end = line.size();
                    const std::string word = line.substr(at, end - at);
                    if (word == "-")
                        continuation = true;
                    else if (word[0] == 'w')
                        seen.push_back(word);
                    at = end + 1;
                }
            }
        }
    }
    EXPECT_TRUE(continuation) << "no cell marked as complete";
    // Both halves print the name in full, once each.
    ASSERT_EQ(seen.size(), 400u);
    for (int i = 0; i < 400; ++i) EXPECT_EQ(seen[i], Numbered("w", i % 200 + 1)) << i;
}

// The job is named after the table file: a queue's job carries its name.
TEST_F(TablePrintTest, JobIsNamedAfterTheTableFile) {
    tableFileName = "HAUS2025.TAB";
    printTableWithF4();
    const std::string job = spool + "/HAUS2025.TAB.pdf";
    ASSERT_TRUE(std::filesystem::exists(job));
    const std::vector<std::string> pages = PageTexts(job);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(Lines(pages[0]).back(), "HAUS2025.TAB Seite: 1 " + Today());
}

// Every road to the table print asks first; No prints nothing.
TEST_F(TablePrintTest, NoToTheQuestionPrintsNothing) {
    printInto("never.pdf");
    const std::vector<std::function<void()>> roads = {
        [this] { window->sendCommand(1135); },
        [this] { click(window->toolButtons[4]); },
        [this] { menuItem(1135)->trigger(); },
    };
    for (const auto& road : roads) {
        ModalScript script;
        script.messageBox("Sind Sie sicher die Tabelle Drucken zu wollen ?", IMessageBox::no);
        road();
        script.finish();
    }
    EXPECT_EQ(window->toolButtons[4]->text().toUtf8(), "Drucken");
    EXPECT_FALSE(std::filesystem::exists("never.pdf"));
}

// The first page of each report as a picture, to look at.
TEST_F(TablePrintTest, FirstPageOfEachReportAsPicture) {
    fillTable();
    printInto("picture.pdf");
    printTableWithF4();
    const std::vector<std::string> pages = PageTexts("picture.pdf");
    ASSERT_GE(pages.size(), 4u);
    int second = 0;
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i].find("zweiten Halbjahres") != std::string::npos) {
            second = static_cast<int>(i) + 1;
            break;
        }
    ASSERT_GT(second, 1);
    const std::string out = std::string(PRINT_PICTURE_DIR) + "/table-";
    Shell("pdftoppm -r 90 -png -f 1 -l 1 -singlefile picture.pdf " + Quoted(out + "first"));
    Shell("pdftoppm -r 90 -png -f " + std::to_string(second) + " -l " + std::to_string(second) +
          " -singlefile picture.pdf " + Quoted(out + "second"));
    EXPECT_TRUE(std::filesystem::exists(out + "first.png"));
    EXPECT_TRUE(std::filesystem::exists(out + "second.png"));
}

// Helvetica and Times New Roman come out as their metric twins, whose
// figures have the widths the columns are made for.
TEST_F(TablePrintTest, FontsAreTheMetricCompatibleFaces) {
    printInto("fonts.pdf");
    printTableWithF4();
    const std::string fonts = Shell("pdffonts fonts.pdf 2>/dev/null");
    EXPECT_NE(fonts.find("NimbusSans-Regular"), std::string::npos) << fonts;
    EXPECT_NE(fonts.find("NimbusSans-Bold"), std::string::npos) << fonts;
    EXPECT_NE(fonts.find("LiberationSerif"), std::string::npos) << fonts;
    EXPECT_EQ(fonts.find("DejaVu"), std::string::npos) << fonts;
}
