// Running out of memory inside a command: the command ends with the notice
// "Nicht genügend Speicher. Der Befehl wurde abgebrochen." and the program
// goes on with its data as before the command, the owner of a window that
// was being built usable again. The faults are the large blocks that a cell
// of many notes takes: the probe fails the k-th of them, for every k, and the
// real widgets are driven as the user drives them.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QTableView>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "notes/noteswindow.h"
#include "tests/data/allocation_probe.h"
#include "tests/ui/notes_fixture.h"
#include "tests/ui/program.h"

namespace {

const std::string kNotice = "Nicht genügend Speicher. Der Befehl wurde abgebrochen.";
// The blocks of a long list (its lines, keys and copies), not the small ones
// of every window.
constexpr std::size_t kLarge = 64 * 1024;
// The lists of an empty table, which take room for 100 notes each.
constexpr std::size_t kEmptyList = 100 * sizeof(NoteRecord);
// Enough notes for large blocks, and for work shared out side by side.
constexpr int kNotes = 20000;
// Every k up to this many; a command of the cell takes fewer large blocks.
constexpr std::size_t kMostFaults = 300;

NoteList ManyNotes(int count = kNotes) {
    NoteList notes;
    for (int k = 0; k < count; ++k) {
        char amount[16], date[16];
        std::snprintf(amount, sizeof amount, "%d.%02d", k % 97, k % 100);
        std::snprintf(date, sizeof date, "%02d.%02d.%02d", 1 + k % 28, 1 + k % 12, k % 100);
        notes.addAsLast(NoteRecord(amount, date, IString("Einkauf " + std::to_string(k))));
    }
    return notes;
}

// F5 on the cell in the main window, whose table holds an edit not saved yet.
class OutOfMemoryProgramTest : public ProgramTest {
  protected:
    static constexpr int kRow = 2;
    static constexpr int kMonth = 3;
    void SetUp() override {
        ProgramTest::SetUp();
        quietStart();
        MonthNotes entry = rowNotes.elementAtPosition(kRow);
        entry.monthAt(kMonth) = ManyNotes();
        rowNotes.replaceAtPosition(kRow, std::move(entry));
        currentRow = kRow;
        currentMonth = kMonth;
        tableModified = 1;
        window->updateTitle();
    }
};

TEST_F(OutOfMemoryProgramTest, OpeningTheNotesWindowWithoutMemoryEndsWithANotice) {
    const RowNotesList notesBefore = rowNotes;
    const RowList rowsBefore = rows;
    std::size_t beforeShown = 0, whileShown = 0;
    std::size_t k = 0;
    for (; k < kMostFaults; ++k) {
        SCOPED_TRACE("large block " + std::to_string(k));
        bool shown = false;
        ModalScript script;
        script.wheneverMessageBox(kNotice, IMessageBox::ok);
        // In the window: "Neu" (which needs the working list, and builds the
        // entry dialog), cancelled, then Esc.
        script.wheneverDialog(ids::kNotesWindow, [&](DialogDriver& d) {
            shown = true;
            d.key(0, Qt::Key_Insert, Qt::ControlModifier);
            d.key(0, Qt::Key_Escape);
        });
        script.wheneverDialog(ids::kNoteEntryDialog,
                              [](DialogDriver& d) { d.press(ids::kCancel); });
        AllocationProbe probe;
        probe.failLargeAt(k, kLarge);
        sendKey(window.get(), Qt::Key_F5);
        const bool failed = probe.failed();
        const std::size_t notices = script.timesAnswered(kNotice);
        script.finish();
        ASSERT_TRUE(rowNotes == notesBefore) << "the cell's notes changed";
        ASSERT_TRUE(rows == rowsBefore) << "the table changed";
        ASSERT_EQ(tableModified, 1);
        EXPECT_NE(window->titleText().bytes().find(" *"), std::string::npos);
        if (!failed) {
            EXPECT_TRUE(shown);
            EXPECT_EQ(notices, 0u);
            break;
        }
        // A fault in the copy made beside the window may go unseen: closed
        // unchanged, the window needs no copy.
        EXPECT_LE(notices, 1u);
        if (!shown) {
            EXPECT_EQ(notices, 1u) << "the window never came, and no notice said why";
            ++beforeShown;
        } else if (notices == 1) {
            ++whileShown;
        }
    }
    EXPECT_LT(k, kMostFaults) << "F5 never got through";
    EXPECT_GT(beforeShown, 0u);
    EXPECT_GT(whileShown, 0u);
}

// Enter on the cell: the amount and the note come together or not at all.
TEST_F(OutOfMemoryProgramTest, EnteringANoteWithoutMemoryKeepsTheCellAsItWas) {
    std::size_t k = 0;
    for (; k < kMostFaults; ++k) {
        SCOPED_TRACE("large block " + std::to_string(k));
        const RowNotesList notesBefore = rowNotes;
        const RowList rowsBefore = rows;
        ModalScript script;
        script.wheneverMessageBox(kNotice, IMessageBox::ok);
        script.dialog(ids::kNoteEntryDialog, [](DialogDriver& d) {
            d.type(ids::kNoteAmountField, "2,5").type(ids::kNoteRemarkField, "Brot");
            d.press(ids::kOk);
        });
        AllocationProbe probe;
        probe.failLargeAt(k, kLarge);
        sendKey(window.get(), Qt::Key_Return);
        const bool failed = probe.failed();
        script.finish();
        if (!failed) {
            EXPECT_EQ(rowNotes.elementAtPosition(kRow).monthAt(kMonth).numberOfElements(),
                      static_cast<std::size_t>(kNotes) + 1);
            EXPECT_EQ(rows.elementAtPosition(kRow).monthAt(kMonth), 2.5f);
            break;
        }
        EXPECT_EQ(script.timesAnswered(kNotice), 1u);
        ASSERT_TRUE(rowNotes == notesBefore) << "the cell's notes changed";
        ASSERT_TRUE(rows == rowsBefore) << "the table changed";
    }
    EXPECT_GT(k, 0u) << "no large block was taken";
    EXPECT_LT(k, kMostFaults);
}

// "Tabelle Leeren" builds the cleared table aside: without memory for it,
// the table stays whole, all 100 rows of it.
TEST_F(OutOfMemoryProgramTest, ClearingTheTableWithoutMemoryKeepsIt) {
    // The question comes first, as the first message box of the run, with
    // whatever Qt takes for that once; this one is answered No.
    {
        ModalScript warm;
        warm.messageBox("Sind Sie sicher, die aktuelle Tabelle leeren zu wollen ?",
                        IMessageBox::no);
        menuItem(ids::kClearTable)->trigger();
    }
    // Its 1,200 lists alike: the first few, then every so many.
    std::size_t k = 0;
    for (; k < 8 * kMostFaults; k += k < 8 ? 1 : 97) {
        SCOPED_TRACE("block " + std::to_string(k));
        const RowNotesList notesBefore = rowNotes;
        const RowList rowsBefore = rows;
        ModalScript script;
        script.wheneverMessageBox(kNotice, IMessageBox::ok);
        script.messageBox("Sind Sie sicher, die aktuelle Tabelle leeren zu wollen ?",
                          IMessageBox::yes);
        AllocationProbe probe;
        // An empty table's lists are small blocks each.
        probe.failLargeAt(k, kEmptyList);
        menuItem(ids::kClearTable)->trigger();
        const bool failed = probe.failed();
        script.finish();
        ASSERT_EQ(rows.numberOfElements(), 100u);
        ASSERT_EQ(rowNotes.numberOfElements(), 100u);
        if (!failed) {
            EXPECT_EQ(rowNotes.elementAtPosition(kRow).monthAt(kMonth).numberOfElements(), 0u);
            break;
        }
        EXPECT_EQ(script.timesAnswered(kNotice), 1u);
        ASSERT_TRUE(rowNotes == notesBefore) << "the notes changed";
        ASSERT_TRUE(rows == rowsBefore) << "the table changed";
    }
    EXPECT_GT(k, 0u) << "no block was taken";
    EXPECT_LT(k, 8 * kMostFaults);
}

// The notes window's own commands: each one, failing at every large block it
// takes, leaves the working list, its lines and the sort order as they were.
class OutOfMemoryNotesTest : public NotesUiTest {
  protected:
    void SetUp() override {
        NotesUiTest::SetUp();
        MonthNotes entry = rowNotes.elementAtPosition(kRow);
        entry.monthAt(kMonth) = ManyNotes();
        rowNotes.replaceAtPosition(kRow, std::move(entry));
    }

    // Line p shows note p of the working list, for every p.
    static void expectLinesShowTheNotes(NotesWindow& w) {
        ASSERT_EQ(w.container.objectCount(), currentNotes.numberOfElements());
        for (std::size_t p = 1; p <= currentNotes.numberOfElements(); ++p) {
            const NoteRecord& note = currentNotes.elementAtPosition(p);
            ASSERT_EQ(w.container.cellText(p, 1), note.amount) << "line " << p;
            ASSERT_EQ(w.container.cellText(p, 3), note.remark) << "line " << p;
        }
    }

    struct Command {
        const char* name;
        // Done in the open window, as the user does it.
        std::function<void(NotesWindow&, DialogDriver&)> act;
        // Extra answers the command needs: pop-up menu items in order.
        std::vector<int> menuItems;
        // What the list must look like when it went through.
        std::function<void(const NoteList& before)> check;
        // Whether the command takes large blocks at all.
        bool takesLarge = true;
    };

    void sweep(const Command& command);
};

void OutOfMemoryNotesTest::sweep(const Command& command) {
    SCOPED_TRACE(command.name);
    std::size_t k = 0;
    for (; k < kMostFaults; ++k) {
        SCOPED_TRACE("large block " + std::to_string(k));
        notesSortField = 0;
        notesSortDescending = 0;
        bool failed = false;
        std::size_t notices = 0;
        ModalScript script;
        script.wheneverMessageBox(kNotice, IMessageBox::ok);
        script.wheneverMessageBox("Löschen des selectierten Eintrag's ?", IMessageBox::yes);
        script.wheneverMessageBox("Notiz Datei speichern ?", IMessageBox::no);
        script.wheneverDialog(ids::kNoteEntryDialog, [](DialogDriver& d) {
            d.type(ids::kNoteAmountField, "1,5").type(ids::kNoteRemarkField, "anders");
            d.press(ids::kOk);
        });
        script.dialog(ids::kNotesWindow, [&](DialogDriver& d) {
            NotesWindow& w = notesWindow(d);
            // A command first settles the working list; then the fault.
            w.sendCommand(ids::kSortAscending);
            const NoteList before = currentNotes;
            const std::size_t noticesBefore = script.timesAnswered(kNotice);
            {
                AllocationProbe probe;
                probe.failLargeAt(k, kLarge);
                command.act(w, d);
                failed = probe.failed();
            }
            notices = script.timesAnswered(kNotice) - noticesBefore;
            expectLinesShowTheNotes(w);
            if (failed) {
                EXPECT_TRUE(currentNotes == before) << "the working list changed";
                EXPECT_EQ(w.notesChanged, 0);
                EXPECT_EQ(notesSortField, 0);
            } else {
                command.check(before);
            }
            d.key(0, Qt::Key_Escape);
        });
        for (int item : command.menuItems) script.popupMenu(item);
        NotesWindow window(IWindow::desktop());
        script.finish();
        if (!failed) {
            EXPECT_EQ(notices, 0u);
            break;
        }
        EXPECT_EQ(notices, 1u);
    }
    EXPECT_EQ(k > 0, command.takesLarge) << k << " large blocks";
    EXPECT_LT(k, kMostFaults);
}

TEST_F(OutOfMemoryNotesTest, TheWindowsCommandsWithoutMemoryLeaveTheListAsItWas) {
    sweep({"Sortieren nach Bemerkung",
           [](NotesWindow& w, DialogDriver&) { rightClickList(w); },
           {ids::kSortByRemark},
           [](const NoteList&) {
               EXPECT_EQ(notesSortField, 2);
               EXPECT_EQ(currentNotes.elementAtPosition(1).remark.bytes(), "Einkauf 0");
           }});
    sweep({"Neu",
           [](NotesWindow&, DialogDriver& d) { d.press(ids::kNewNote); },
           {},
           [](const NoteList& before) {
               EXPECT_EQ(currentNotes.numberOfElements(), before.numberOfElements() + 1);
               EXPECT_EQ(currentNotes.lastElement().remark.bytes(), "anders");
           }});
    sweep({"Editieren",
           [](NotesWindow& w, DialogDriver& d) {
               w.container.setSelected(w.container.objectAtPosition(3));
               d.press(ids::kEditNote);
           },
           {},
           [](const NoteList& before) {
               EXPECT_EQ(currentNotes.numberOfElements(), before.numberOfElements());
               EXPECT_EQ(currentNotes.elementAtPosition(3).remark.bytes(), "anders");
           }});
    sweep({"Löschen",
           [](NotesWindow& w, DialogDriver& d) {
               w.container.setSelected(w.container.objectAtPosition(3));
               d.press(ids::kDeleteNote);
           },
           {},
           [](const NoteList& before) {
               EXPECT_EQ(currentNotes.numberOfElements(), before.numberOfElements() - 1);
           },
           false});
}

// The threads that share out a long list's work are started with the
// program: one started inside the command takes its stack and its
// allocator's room there, tens of megabytes of address room at once, from
// under the font libraries that lay out the window next.
TEST_F(OutOfMemoryProgramTest, ALongListsWorkStartsNoThreadInsideTheCommand) {
    const auto threads = [] {
        std::size_t count = 0;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
            (void)entry;
            ++count;
        }
        return count;
    };
    ModalScript script;
    std::size_t during = 0;
    script.wheneverDialog(ids::kNotesWindow, [&](DialogDriver& d) {
        during = threads();
        d.key(0, Qt::Key_Escape);
    });
    uitest::processEvents();
    const std::size_t before = threads();
    sendKey(window.get(), Qt::Key_F5);
    script.finish();
    ASSERT_GT(during, 0u) << "the notes window did not open";
    EXPECT_EQ(during, before);
    EXPECT_EQ(threads(), before);
}

// A real limit on the address space, as `ulimit -v` sets it, with F5 on a
// cell of 100,000 notes: wherever memory runs out, in the program's lists, a
// thread's stack or the panes' line lists, the program shows its notice and
// goes on. Each limit, 0 to 100 MB beyond what the program holds, is tried in
// a process of its own (the test program again, running the case below),
// which must end well: a crash in Qt's views from a half-told model, a raise
// through Qt or a painting that waits for a thread that never started ends
// it badly.
TEST(OutOfMemoryUnderALimit, FiveOnAHundredThousandNotesNeverBringsTheProgramDown) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve more address space than any limit leaves";
#else
    std::vector<std::string> environment;
    for (char** e = ::environ; *e; ++e) environment.emplace_back(*e);
    for (int headroom = 0; headroom <= 100; headroom += 4) {
        SCOPED_TRACE(std::to_string(headroom) + " MB beyond what the program holds");
        std::vector<std::string> own = environment;
        own.push_back("VORELANDIX_TEST_HEADROOM_MB=" + std::to_string(headroom));
        std::vector<char*> envp;
        for (std::string& e : own) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string filter = "--gtest_filter=OutOfMemoryLimitChild.*";
        char* argv[] = {filter.data(), filter.data(), nullptr};
        const pid_t pid = fork();
        if (pid == 0) {
            execve("/proc/self/exe", argv, envp.data());
            _exit(127);
        }
        ASSERT_GT(pid, 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        if (WIFEXITED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
        }
    }
#endif
}

class OutOfMemoryLimitChild : public ProgramTest {
  protected:
    static constexpr int kRow = 4;
    static constexpr int kMonth = 7;
    static std::size_t addressSpace() {
        std::ifstream statm("/proc/self/statm");
        std::size_t pages = 0;
        statm >> pages;
        return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    }
};

TEST_F(OutOfMemoryLimitChild, FiveUnderTheLimit) {
    const char* headroom = std::getenv("VORELANDIX_TEST_HEADROOM_MB");
    if (!headroom) GTEST_SKIP() << "run by OutOfMemoryUnderALimit in a process of its own";
    alarm(60);  // a window that waits for ever ends the process, and the case fails
    quietStart();
    MonthNotes entry = rowNotes.elementAtPosition(kRow);
    entry.monthAt(kMonth) = ManyNotes(100000);
    rowNotes.replaceAtPosition(kRow, std::move(entry));
    currentRow = kRow;
    currentMonth = kMonth;
    tableModified = 1;
    const RowNotesList before = rowNotes;
    std::size_t opened = 0;
    ModalScript script;
    script.wheneverMessageBox(kNotice, IMessageBox::ok);
    script.wheneverDialog(ids::kNotesWindow, [&](DialogDriver& d) {
        ++opened;
        d.key(0, Qt::Key_Escape);
    });
    uitest::processEvents();
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &limit), 0);
    const rlimit saved = limit;
    limit.rlim_cur = addressSpace() + static_cast<rlim_t>(std::atoi(headroom)) * (1u << 20);
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limit), 0);
    sendKey(window.get(), Qt::Key_F5);
    uitest::processEvents();
    ASSERT_EQ(setrlimit(RLIMIT_AS, &saved), 0);
    EXPECT_EQ(opened + script.timesAnswered(kNotice), 1u);
    EXPECT_TRUE(rowNotes == before);
    EXPECT_EQ(tableModified, 1);
    // With memory again, the same key opens the window.
    sendKey(window.get(), Qt::Key_F5);
    EXPECT_GE(opened, 1u);
}

}  // namespace
