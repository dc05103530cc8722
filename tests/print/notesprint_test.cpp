// The notes print: "Drucken" in the notes window of a cell, into a PDF file.

#include "data/conversions.h"
#include "notes/noteswindow.h"
#include "tests/print/print_fixture.h"
#include "tests/support/numbered.h"

using namespace printtest;

namespace {

std::string Today() {
    return DateToString(IDate::today(), 0, 0).toUtf8();
}

struct Note {
    std::string amount, date, remark;
};

// The words of all pages that start with `prefix`, in order.
std::vector<std::string> WordsStarting(const std::vector<std::string>& pages,
                                       const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& page : pages)
        for (const std::string& line : Lines(page)) {
            std::size_t at = 0;
            while (at < line.size()) {
                std::size_t end = line.find(' ', at);
                if (end == std::string::npos) end = line.size();
                if (line.compare(at, prefix.size(), prefix) == 0)
                    out.push_back(line.substr(at, end - at));
                at = end + 1;
            }
        }
    return out;
}

}  // namespace

class NotesPrintTest : public PrintTest {
  protected:
    void SetUp() override {
        PrintTest::SetUp();
        quietStart();
        setRowName(3, "Miete");
    }
    static void setRowName(int r, const char* name) {
        RowRecord row = rows.elementAtPosition(static_cast<std::size_t>(r));
        row.name = name;
        rows.replaceAtPosition(static_cast<std::size_t>(r), row);
    }
    static void giveCell(int r, int m, const std::vector<Note>& notes) {
        MonthNotes entry = rowNotes.elementAtPosition(static_cast<std::size_t>(r));
        NoteList& list = entry.monthAt(m);
        list.removeAll();
        for (const Note& n : notes)
            list.addAsLast(NoteRecord(IString(n.amount), IString(n.date), IString(n.remark)));
        rowNotes.replaceAtPosition(static_cast<std::size_t>(r), entry);
    }
    // Opens the notes of cell (r, m) from the main window, prints them with
    // "Drucken" (or F4) and closes the window; `more` answers what the print
    // shows after the question.
    void printNotes(int r, int m, bool withKey = false,
                    const std::function<void(ModalScript&)>& more = {}) {
        placeCursor(r, 1, m, 1);
        PrintNotesOfTheCursorCell(*window, withKey, more);
    }
    std::vector<std::string> printNotesPages(int r, int m, const std::string& file = "notes.pdf") {
        printInto(file);
        printNotes(r, m);
        return PageTexts(file);
    }
};

TEST_F(NotesPrintTest, NotesOfTheCellPrintUnderTheirTitle) {
    giveCell(3, 5, {{"12.50", "01.05.97", "Brot"}, {"-3.00", "02.05.97", "Milch und Eier"}});
    const std::vector<std::string> pages = printNotesPages(3, 5);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(Lines(pages[0]),
              (std::vector<std::string>{"VORELANDIX 0.99.8", "Miete im Monat Mai",
                                        "Betrag Datum Bemerkung", "12.50 01.05.97 Brot",
                                        "-3.00 02.05.97 Milch und Eier",
                                        "NONAME.TAB Seite: 1 " + Today()}));
    // The notes stay as they were.
    EXPECT_EQ(rowNotes.elementAtPosition(3).monthAt(5).numberOfElements(), 2u);
    EXPECT_EQ(tableModified, 0);
}

TEST_F(NotesPrintTest, F4InTheNotesWindowPrintsAndANamelessRowShowsQuestionMarks) {
    giveCell(4, 3, {{"1.00", "03.03.97", "Bus"}});
    printInto("f4.pdf");
    printNotes(4, 3, true);
    const std::vector<std::string> pages = PageTexts("f4.pdf");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(Lines(pages[0])[1], "????? im Monat März");
}

// The job of a queue is named as the notes print names it.
TEST_F(NotesPrintTest, QueueJobIsTheNotesFile) {
    giveCell(3, 5, {{"1.00", "", "a"}});
    printNotes(3, 5);
    EXPECT_TRUE(std::filesystem::exists(spool + "/VORELANDIX_NOTIZ-Datei.pdf"));
}

// An empty list opens and closes a document with nothing on it; that is no
// failure.
TEST_F(NotesPrintTest, EmptyListPrintsABlankDocument) {
    const std::vector<std::string> pages = printNotesPages(3, 5);
    ASSERT_LE(pages.size(), 1u);
    for (const std::string& page : pages) EXPECT_TRUE(Lines(page).empty());
}

// Line breaks in a remark: CR LF starts a new line, CR LF CR LF leaves an
// empty line, LF LF counts as one break, a blank keeps the words together.
TEST_F(NotesPrintTest, RemarkLineBreaksAsTheFieldHoldsThem) {
    struct Case {
        const char* between;
        double lines;
    };
    const Case cases[] = {{"\r\n", 1}, {"\r\n\r\n", 2}, {"\n\n", 1}, {" ", 0}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        giveCell(3, 5, {{"1.00", "01.05.97", std::string("oben") + c.between + "unten"}});
        const std::string file = "breaks" + std::to_string(++n) + ".pdf";
        printInto(file);
        printNotes(3, 5);
        double top = 0, bottom = 0;
        for (const Word& w : Words(file)) {
            if (w.text == "oben") top = w.yMax;
            if (w.text == "unten") bottom = w.yMax;
        }
        // A line is the baseline extent of the rows' font.
        const double line = Points(printer.fontMetrics()->lMaxBaselineExt);
        ASSERT_GT(line, 5);
        EXPECT_NEAR((bottom - top) / line, c.lines, 0.05);
    }
}

// A note longer than the page goes on on the next ones, amount and date
// shown as "-"; the next note brings the title and the footer, whose page
// number counts every page; nothing is lost or doubled.
TEST_F(NotesPrintTest, LongRemarkGoesOnOverPages) {
    std::string remark;
    for (int i = 1; i <= 1500; ++i) remark += Numbered("w", i) + " ";
    giveCell(3, 5,
             {{"12.50", "30.04.97", "Brot\r\nund Butter"},
              {"9.99", "01.05.97", remark},
              {"1.00", "02.05.97", "zuletzt"}});
    const std::vector<std::string> pages = printNotesPages(3, 5);
    ASSERT_GE(pages.size(), 3u);
    const std::vector<std::string> words = WordsStarting(pages, "w");
    ASSERT_EQ(words.size(), 1500u);
    for (int i = 0; i < 1500; ++i) EXPECT_EQ(words[i], Numbered("w", i + 1));
    // Page 2 is a continuation: "-" for amount and date, no title.
    const std::vector<std::string> second = Lines(pages[1]);
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second[0].substr(0, 4), "- - ");
    EXPECT_TRUE(std::find(second.begin(), second.end(), "Miete im Monat Mai") == second.end());
    // The last page has the second note under the title, and its number.
    const std::vector<std::string> last = Lines(pages.back());
    EXPECT_TRUE(std::find(last.begin(), last.end(), "Miete im Monat Mai") != last.end());
    EXPECT_TRUE(std::find(last.begin(), last.end(), "1.00 02.05.97 zuletzt") != last.end());
    EXPECT_EQ(last.back(), "NONAME.TAB Seite: " + std::to_string(pages.size()) + " " + Today());
    // The first page and a continuation as pictures, to look at.
    const std::string out = std::string(PRINT_PICTURE_DIR) + "/notes-";
    Shell("pdftoppm -r 90 -png -f 1 -l 1 -singlefile notes.pdf " + Quoted(out + "first"));
    Shell("pdftoppm -r 90 -png -f 2 -l 2 -singlefile notes.pdf " + Quoted(out + "continued"));
    EXPECT_TRUE(std::filesystem::exists(out + "continued.png"));
}

// Many notes: all of them in order, each page under the title and numbered.
TEST_F(NotesPrintTest, ManyNotesRunOverNumberedPages) {
    std::vector<Note> notes;
    char remark[8];
    for (int i = 1; i <= 300; ++i) {
        std::snprintf(remark, sizeof remark, "n%03d", i);
        notes.push_back({FormatAmount(i).toUtf8(), "01.05.97", remark});
    }
    giveCell(3, 5, notes);
    notesSortField = 2;  // the window lists them by remark, as given
    const std::vector<std::string> pages = printNotesPages(3, 5);
    ASSERT_GE(pages.size(), 4u);
    const std::vector<std::string> seen = WordsStarting(pages, "n");
    ASSERT_EQ(seen.size(), 300u);
    for (int i = 0; i < 300; ++i) {
        std::snprintf(remark, sizeof remark, "n%03d", i + 1);
        EXPECT_EQ(seen[i], remark);
    }
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::vector<std::string> lines = Lines(pages[p]);
        // A page full to its last line is followed by the next one before
        // the job learns that no note is left: the last page may stay empty.
        if (lines.empty() && p + 1 == pages.size()) continue;
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(lines[1], "Miete im Monat Mai");
        EXPECT_EQ(lines.back(), "NONAME.TAB Seite: " + std::to_string(p + 1) + " " + Today());
    }
}

// A remark beyond 65,535 characters prints to its end and does not start
// over: the counters of words and positions do not wrap round.
TEST_F(NotesPrintTest, RemarkBeyondSixteenBitsPrintsToItsEnd) {
    std::string remark;
    char word[16];
    for (int i = 1; i <= 12000; ++i) {
        std::snprintf(word, sizeof word, "x%05d ", i);
        remark += word;
    }
    ASSERT_GT(remark.size(), 70000u);
    giveCell(3, 5, {{"1.00", "01.05.97", remark}});
    const std::vector<std::string> seen = WordsStarting(printNotesPages(3, 5), "x");
    ASSERT_EQ(seen.size(), 12000u);
    EXPECT_EQ(seen.front(), "x00001");
    EXPECT_EQ(seen.back(), "x12000");
}
