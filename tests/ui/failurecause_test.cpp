// A failure that the program answers with one fixed notice leaves its cause
// on standard error, so that a user's report can say why: what was being
// done, the exception's text and where it was raised. The notices stay as
// they are.

#include <filesystem>
#include <functional>
#include <string>

#include "data/datastore.h"
#include "resources/ids.h"
#include "tests/support/stderrcapture.h"
#include "tests/ui/tablefixture.h"

namespace fs = std::filesystem;

class FailureCauseTest;

namespace {

struct CauseCase {
    const char* name;
    // Puts the broken files in place, scripts the failure's notice (answered
    // with OK) and takes the road to it.
    std::function<void(FailureCauseTest&, ModalScript&)> road;
    const char* cause;  // the line on standard error
};

void PrintTo(const CauseCase& c, std::ostream* out) {
    *out << c.name;
}

}  // namespace

class FailureCauseTest : public MainWindowTest, public ::testing::WithParamInterface<CauseCase> {
  public:
    using MainWindowTest::key;
    using MainWindowTest::path;
    using MainWindowTest::start;
    using MainWindowTest::writeFile;
    using MainWindowTest::writeProfile;
};

TEST_P(FailureCauseTest, TheNoticeAndItsCauseOnStandardError) {
    const CauseCase& c = GetParam();
    StderrCapture captured;
    ModalScript script;
    c.road(*this, script);
    script.finish();
    const std::string written = captured.text();
    EXPECT_NE(written.find(c.cause), std::string::npos) << "standard error:\n" << written;
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailureCauseTest,
    ::testing::Values(
        CauseCase{"LoadOfATruncatedTable",
                  [](FailureCauseTest& t, ModalScript& s) {
                      t.writeFile("KAPUTT.TAB", tabletest::HandTable().bytes().substr(0, 14));
                      t.start();
                      s.fileDialog("", t.path("KAPUTT.TAB"));
                      s.messageBox("Fehler im Dateiformat oder Dateizugriff nicht möglich !",
                                   IMessageBox::ok);
                      t.key(Qt::Key_F3);
                  },
                  "vorelandix: Tabelle laden: !fail() (dbstream::operator>>(int&))\n"},
        CauseCase{"SaveIntoAFolderThatWent",
                  [](FailureCauseTest& t, ModalScript& s) {
                      t.start();
                      fs::create_directory("weg");
                      tableFileName = t.path("weg/T.TAB").c_str();
                      fs::remove("weg");
                      s.messageBox("Fehler beim speichern der Tabelle.", IMessageBox::ok);
                      t.key(Qt::Key_F2);
                  },
                  "vorelandix: Tabelle speichern: "},
        CauseCase{"TemplatesCutShortAtStart",
                  [](FailureCauseTest& t, ModalScript& s) {
                      t.writeFile("KELBA3.TPL", std::string("\x02\0\0\0", 4));
                      s.messageBox("Fehler beim laden der Vorlagen.", IMessageBox::ok);
                      t.start();
                  },
                  "vorelandix: Vorlagen laden: !fail() (dbstream::operator>>(IString&))\n"},
        CauseCase{"SettingsWithoutTheirKeysAtStart",
                  [](FailureCauseTest& t, ModalScript& s) {
                      t.writeFile("KELBA3.INI", "[MainWin]\nMainWinXPos=10\n");
                      t.writeFile("NONAME.TAB", std::string(10416, '\0'));
                      s.messageBox(
                          "Fehler beim laden der Programm Einstellungen. Einstellungen werden neu "
                          "erzeugt.",
                          IMessageBox::ok);
                      t.start();
                  },
                  "vorelandix: Einstellungen laden: profile key missing (MainWin/MainWinYPos)\n"},
        // The windows' own settings fall back to their defaults without a
        // notice; the cause is written all the same.
        CauseCase{"ChartWithoutItsSettings",
                  [](FailureCauseTest& t, ModalScript& s) {
                      t.start();
                      s.frame(ids::chart::kWindow,
                              [](DialogDriver& d) { d.key(0, Qt::Key_Escape); });
                      t.key(Qt::Key_F7);
                  },
                  "vorelandix: Chart-Einstellungen laden: profile key missing "
                  "(ClientWin/ChartWinXPos)\n"},
        CauseCase{"NotesWindowWithoutItsLayout",
                  [](FailureCauseTest& t, ModalScript& s) {
                      t.start();
                      s.frame(ids::kNotesWindow,
                              [](DialogDriver& d) { d.press(ids::kCloseNotes); });
                      t.key(Qt::Key_F5);
                  },
                  "vorelandix: Notizfenster-Einstellungen laden: profile key missing "
                  "(ClientWin/NotizWinXPos)\n"}),
    [](const auto& info) { return std::string(info.param.name); });
