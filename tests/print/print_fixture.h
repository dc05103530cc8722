#pragma once

// The real main window with a spooler of the test's own, whose queues write
// each job as a PDF into the test's folder, and readers for what was printed:
// the text of each page (pdftotext -layout) and the words with their boxes
// (pdftotext -bbox), in PDF points from the top left of the page.

#include <QAction>
#include <QDialog>
#include <QRadioButton>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <regex>
#include <string>
#include <vector>

#include "platform/print/iprinter.h"
#include "print/zelprint.h"
#include "tests/support/dialoglists.h"
#include "tests/support/stderrcapture.h"
#include "tests/ui/boxrecorder.h"
#include "tests/ui/program.h"

namespace printtest {

inline std::string Shell(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
    return out;
}

inline std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

// The text of every page, laid out as on paper.
inline std::vector<std::string> PageTexts(const std::string& pdf) {
    const std::string all = Shell("pdftotext -layout " + Quoted(pdf) + " - 2>/dev/null");
    std::vector<std::string> pages;
    std::size_t start = 0;
    for (std::size_t at; (at = all.find('\f', start)) != std::string::npos; start = at + 1)
        pages.push_back(all.substr(start, at - start));
    return pages;
}

struct Word {
    int page;  // from 1
    double xMin, yMin, xMax, yMax;
    std::string text;
};

inline std::vector<Word> Words(const std::string& pdf) {
    const std::string xml = Shell("pdftotext -bbox " + Quoted(pdf) + " - 2>/dev/null");
    std::vector<Word> words;
    int page = 0;
    static const std::regex wordPattern(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::size_t pos = 0;
    while (pos < xml.size()) {
        const std::size_t nextPage = xml.find("<page ", pos);
        const std::size_t nextWord = xml.find("<word ", pos);
        if (nextWord == std::string::npos) break;
        if (nextPage != std::string::npos && nextPage < nextWord) {
            ++page;
            pos = nextPage + 1;
            continue;
        }
        const std::size_t end = xml.find("</word>", nextWord);
        std::smatch m;
        const std::string one = xml.substr(nextWord, end + 7 - nextWord);
        if (std::regex_match(one, m, wordPattern))
            words.push_back(
                {page, std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5]});
        pos = end + 7;
    }
    return words;
}

inline int PageCount(const std::string& pdf) {
    const std::string info = Shell("pdfinfo " + Quoted(pdf) + " 2>/dev/null");
    std::smatch m;
    static const std::regex pages(R"(Pages:\s+([0-9]+))");
    return std::regex_search(info, m, pages) ? std::stoi(m[1]) : 0;
}

// "w x h" of the first page, in points.
inline std::string PageSize(const std::string& pdf) {
    const std::string info = Shell("pdfinfo " + Quoted(pdf) + " 2>/dev/null");
    std::smatch m;
    static const std::regex size(R"(Page size:\s+([0-9.]+) x ([0-9.]+))");
    if (!std::regex_search(info, m, size)) return "";
    return std::to_string(std::lround(std::stod(m[1]))) + " x " +
           std::to_string(std::lround(std::stod(m[2])));
}

// Page units (tenths of a millimetre) in PDF points.
inline double Points(long units) {
    return units * 72.0 / 254.0;
}

// The lines of a page text with their runs of blanks shrunk to one.
inline std::vector<std::string> Lines(const std::string& page) {
    std::vector<std::string> lines;
    std::string line;
    auto flush = [&] {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        if (!line.empty()) lines.push_back(line);
        line.clear();
    };
    for (char c : page) {
        if (c == '\n') {
            flush();
        } else if (c == ' ') {
            if (!line.empty() && line.back() != ' ') line.push_back(' ');
        } else {
            line.push_back(c);
        }
    }
    flush();
    return lines;
}

// The notes window of the cell under the grid cursor, opened from the main
// window, its notes printed with "Drucken" (or F4) and "Ja", and closed;
// `more` answers what the print shows after the question.
inline void PrintNotesOfTheCursorCell(MainWindow& window, bool withKey,
                                      const std::function<void(ModalScript&)>& more) {
    ModalScript script;
    script.frame(700, [withKey](DialogDriver& d) {
        if (withKey)
            d.key(0, Qt::Key_F4);
        else
            d.press(704);
        d.press(705);
    });
    script.messageBox("Sind Sie sicher die Notizdatei Drucken zu wollen ?", IMessageBox::yes);
    if (more) more(script);
    window.sendCommand(1145);
    script.finish();
}

// Runs `job`, which must fail: the printer's cause holds `cause`, and the
// log has the whole cause, ending its line, for a user's report.
inline void ExpectFailureLogged(const std::function<void()>& job, const std::string& cause) {
    StderrCapture captured;
    job();
    const std::string log = captured.text();
    const std::string given = printer.lastError().toUtf8();
    EXPECT_NE(given.find(cause), std::string::npos) << given;
    EXPECT_NE(log.find("vorelandix: Drucker Job: " + given + "\n"), std::string::npos) << log;
}

// Picks landscape in Qt's page set-up dialog and accepts it.
inline void ChooseLandscape(QWidget* dialog) {
    auto* landscape = dialog->findChild<QRadioButton*>(QStringLiteral("landscape"));
    ASSERT_NE(landscape, nullptr);
    landscape->click();
    static_cast<QDialog*>(dialog)->accept();
}

// Qt's page set-up dialog holds the controls named in `shown` and `hidden`,
// and shows only the first.
inline void ExpectPageSetupShows(QWidget* dialog, std::initializer_list<const char*> shown,
                                 std::initializer_list<const char*> hidden) {
    for (const char* name : shown) {
        auto* w = dialog->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_TRUE(w->isVisible()) << name;
    }
    for (const char* name : hidden) {
        auto* w = dialog->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_FALSE(w->isVisible()) << name;
    }
}

}  // namespace printtest

// The main window's roads to a print, whichever spooler takes the jobs.
class PrintingTest : public ProgramTest {
  protected:
    // F4 in the main window, answered with Yes; `more` answers what follows.
    void printTableWithF4(const std::function<void(ModalScript&)>& more = {}) {
        ModalScript script;
        script.messageBox("Sind Sie sicher die Tabelle Drucken zu wollen ?", IMessageBox::yes);
        if (more) more(script);
        sendKey(window.get(), Qt::Key_F4);
        script.finish();
    }

    // "~Drucker..." from the menu; `actions` run in dialog 22000, `more`
    // answers what follows.
    void printerDialog(const std::function<void(DialogDriver&)>& actions,
                       const std::function<void(ModalScript&)>& more = {}) {
        ModalScript script;
        script.dialog(22000, actions);
        if (more) more(script);
        QAction* item = menuItem(1157);
        ASSERT_NE(item, nullptr);
        item->trigger();
        script.finish();
    }

    static void expectPrinterFailure(ModalScript& script) {
        script.messageBox("Drucker Fehler", IMessageBox::ok, "Drucker Job...");
    }
};

class PrintTest : public PrintingTest {
  protected:
    void SetUp() override {
        PrintingTest::SetUp();
        spool = (dir_ / "spool").string();
        std::filesystem::create_directory(spool);
        IUseTestSpooler({{"Testdrucker", "Drucker im Flur"}, {"Zweiter", ""}}, "Testdrucker",
                        spool);
        printer.forgetSetup();
    }
    void TearDown() override {
        ISetPrintFault(IPrintFault::output, 0);
        ISetPrintFault(IPrintFault::newFrame, 0);
        ISetPrintFault(IPrintFault::endDocument, 0);
        printer.forgetSetup();
        IUseSystemSpooler();
        PrintingTest::TearDown();
    }

    // The next jobs go into `file` (in the test's folder) through the
    // default queue, as the set-up's request road sets it.
    void printInto(const std::string& file) {
        IString queue("Testdrucker"), name(file.c_str());
        ASSERT_EQ(printer.setupPrinter(queue, name, nullptr), 1);
    }

    // A table print into a file; its pages' texts.
    std::vector<std::string> printTablePages(const std::string& file = "table.pdf") {
        printInto(file);
        printTableWithF4();
        return printtest::PageTexts(file);
    }

    std::string spool;
};
