/*
 * Opens real notes windows on the fixture's cell, works them with clicks, keys and scripted dialog
 * answers, and checks both what is shown and what is left behind. The tests pass through run(),
 * which queues the window's actions and the answers to its nested dialogs before it constructs the
 * window, and hands back the window's result. What a session leaves is read afterwards from shared
 * globals: rowNotes for the stored cell, notesSumChanged and notesSumDelta for the sum,
 * tableModified, the sort order, and the profile KELBA3.INI for the layout. Tests that loop over
 * cases fill the cell again or set the sort order anew before each window.
 */
#include <QFontInfo>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QScrollBar>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>

#include "notes/cellnotes.h"
#include "platform/core/iprofile.h"
#include "resources/ids.h"
#include "tests/ui/boxrecorder.h"
#include "tests/ui/notes_fixture.h"

namespace {

// Adds to the fixture what window tests need: the modal session itself, a scripted entry dialog,
// and two independent readings of the selection. Line positions count from 1 here, as in the
// container, while model rows and vector indexes count from 0; the helpers convert between them.
class NotesWindowTest : public NotesUiTest {
  protected:
    // Opens the notes window of the current cell; `actions` run on it once
    // it shows. Returns the window's result.
    int run(ModalScript& script, const std::function<void(NotesWindow&, DialogDriver&)>& actions,
            const std::function<void(ModalScript&)>& nested = {}) {
        // This has to be queued before the window is constructed. The whole session, from showing
        // to closing, runs inside the constructor call below, so a step added after it would come
        // too late. The lambda copies `actions`, while whatever a test's own lambda captured by
        // reference must live until run() returns.
        script.frame(ids::kNotesWindow, [actions](DialogDriver& d) { actions(notesWindow(d), d); });
        // The default is an empty std::function, and calling one throws, so sessions without a
        // nested dialog skip this.
        if (nested) nested(script);
        NotesWindow window(IWindow::desktop());
        // When this line is reached the session is over, yet the window object still exists, so
        // its result can be read below.
        script.finish();
        return window.result();
    }
    // Queues the answer to one entry dialog, so a test needs one call for each "Neu" it triggers.
    // Amounts are given as a user types them under the German settings: "12,5" ends up as "12.50"
    // in the list. The expected title joins the fixture's row name and month 5.
    static void addNote(ModalScript& script, const std::string& amount, const std::string& date,
                        const std::string& remark) {
        // Captures by copy, because the step runs after addNote has returned and its string
        // arguments may be gone by then.
        script.dialog(ids::kNoteEntryDialog, [=](DialogDriver& d) {
            d.expectTitle("Miete/Mai");
            d.type(ids::kNoteAmountField, amount)
                .type(ids::kNoteDateField, date)
                .type(ids::kNoteRemarkField, remark)
                .press(ids::kOk);
        });
    }
    // The lines the container holds as selected, and the lines the panes show
    // as selected; both must always agree.
    static std::vector<std::size_t> selectedLines(NotesWindow& w) {
        std::vector<std::size_t> out;
        // The container counts its lines from 1, so the last position is objectCount() itself and
        // an empty list gives an empty result.
        for (std::size_t p = 1; p <= w.container.objectCount(); ++p)
            if (w.container.isSelected(w.container.objectAtPosition(p))) out.push_back(p);
        return out;
    }
    // Reads the selection from the pane's own selection model, not from the container, so that a
    // test can catch the two drifting apart. Each pane is asked about a column it shows: 0 on the
    // left, 2 on the right. Rows become positions by adding 1, which makes the result comparable
    // with selectedLines().
    static std::vector<std::size_t> highlightedLines(NotesWindow& w, const char* paneName) {
        std::vector<std::size_t> out;
        QTableView* view = pane(w, paneName);
        // A pane that cannot be found yields an empty list instead of a crash.
        for (int row = 0; view && row < view->model()->rowCount(); ++row)
            if (view->selectionModel()->isSelected(
                    view->model()->index(row, paneName == std::string("left-pane") ? 0 : 2)))
                out.push_back(static_cast<std::size_t>(row) + 1);
        return out;
    }

    // The amounts rise from line to line, so the default order by amount leaves the notes where
    // they are and position p in the window is element p - 1 here. Tests that rely on this need
    // the sort field 0, ascending, which SetUp restores.
    static inline const std::vector<Note> kFourNotes = {
        {"1.00", "01.05.97", "eins"},
        {"2.00", "02.05.97", "zwei"},
        {"3.00", "03.05.97", "drei"},
        {"4.00", "04.05.97", "vier"},
    };

    // Builds the expected lines in the form that lines(), shownLines() and noteLines() produce.
    // Positions count from 1: {1, 3} of kFourNotes gives "1.00|01.05.97|eins" and
    // "3.00|03.05.97|drei".
    static std::vector<std::string> linesOf(const std::vector<Note>& notes,
                                            const std::vector<int>& positions) {
        std::vector<std::string> out;
        for (int p : positions) {
            const Note& n = notes[static_cast<std::size_t>(p - 1)];
            out.push_back(n.amount + "|" + n.date + "|" + n.remark);
        }
        return out;
    }
};

TEST_F(NotesWindowTest, EmptyCellClosedWithEscAsksNothingAndStoresNothing) {
    // A full copy of the stored notes, so the comparison at the end covers the other rows and
    // months too, not just the open cell.
    const RowNotesList before = rowNotes;
    ModalScript script;
    // No nested steps are passed, since closing an unchanged list is expected to bring up no
    // question.
    const int result = run(script, [](NotesWindow& w, DialogDriver& d) {
        d.expectTitle("Miete im Monat Mai");
        EXPECT_EQ(w.container.objectCount(), 0u);
        d.key(0, Qt::Key_Escape);
    });
    EXPECT_EQ(result, ids::kCloseNotes);
    EXPECT_EQ(notesSumChanged, 0);
    EXPECT_EQ(notesSumDelta, 0.0f);
    EXPECT_EQ(tableModified, 0);
    EXPECT_EQ(rowNotes, before);
}

TEST_F(NotesWindowTest, ShowsTheCellsNotesSortedWithTheirColumns) {
    // 9.00 and 10.00 tell a numeric order from a text order, in which "10.00" would come before
    // "9.00". The negative amount brings the two-line remark to the first row, where the height
    // checks below look for it.
    giveCell({{"9.00", "01.05.97", "Strom"},
              {"10.00", "02.05.97", "Gas"},
              {"-5.00", "", "Zeile 1\r\nZeile 2"}});
    ModalScript script;
    run(script, [](NotesWindow& w, DialogDriver& d) {
        // By amount, as numbers.
        EXPECT_EQ(lines(w),
                  (std::vector<std::string>{"-5.00||Zeile 1\r\nZeile 2", "9.00|01.05.97|Strom",
                                            "10.00|02.05.97|Gas"}));
        // pane() first delivers the posted events, so the panes are looked at in the state the
        // user would meet.
        QTableView* left = pane(w, "left-pane");
        QTableView* right = pane(w, "right-pane");
        EXPECT_EQ(left->model()->headerData(0, Qt::Horizontal).toString(), "Betrag");
        EXPECT_EQ(left->model()->headerData(1, Qt::Horizontal).toString(), "Datum");
        EXPECT_EQ(left->model()->headerData(2, Qt::Horizontal).toString(), "Bemerkung");
        // Betrag and Datum left of the split bar, Bemerkung right of it.
        EXPECT_FALSE(left->isColumnHidden(0));
        EXPECT_FALSE(left->isColumnHidden(1));
        // Both panes answer for the same three column numbers, and hiding decides which of them a
        // pane shows. That is why the remark is column 2 in the right pane, not column 0.
        EXPECT_TRUE(left->isColumnHidden(2));
        EXPECT_TRUE(right->isColumnHidden(0));
        EXPECT_FALSE(right->isColumnHidden(2));
        const auto align = [&](int column) {
            return left->model()
                ->index(0, column)
                .data(Qt::TextAlignmentRole)
                .value<Qt::Alignment>();
        };
        EXPECT_EQ(align(0), Qt::AlignRight | Qt::AlignTop);
        EXPECT_EQ(align(1), Qt::AlignLeft | Qt::AlignTop);
        // Both panes keep a two-line remark's line level.
        EXPECT_EQ(left->visualRect(left->model()->index(0, 0)).height(),
                  right->visualRect(right->model()->index(0, 2)).height());
        // The equal heights above would also hold if both panes cut the remark to one line. This
        // makes sure the two-line row really is taller than the one-line row under it.
        EXPECT_GT(left->visualRect(left->model()->index(0, 0)).height(),
                  left->visualRect(left->model()->index(1, 0)).height());
        EXPECT_EQ(w.backgroundColor(), (IColor{204, 204, 204}));
        // The pale grey shows around the buttons.
        const QImage shown = w.widget()->grab().toImage();
        // The pixel lies three columns in and three rows up from the lower left corner, where no
        // button covers the background.
        EXPECT_EQ(shown.pixelColor(3, shown.height() - 3), QColor(204, 204, 204));
        EXPECT_EQ(w.container.backgroundColor(), IColor::white());
        for (int id : {ids::kNewNote, ids::kEditNote, ids::kDeleteNote, ids::kPrintNotes,
                       ids::kClearNotes, ids::kCloseNotes})
            EXPECT_TRUE(d.control(id)->isVisible()) << id;
        d.expectText(ids::kNewNote, "Neu")
            .expectText(ids::kEditNote, "Editieren")
            .expectText(ids::kDeleteNote, "Löschen");
        d.expectText(ids::kPrintNotes, "Drucken")
            .expectText(ids::kClearNotes, "Leeren")
            .expectText(ids::kCloseNotes, "Schließen");
        EXPECT_TRUE(grabPng(&w, "notes-window.png"));
        // With NOTES_WINDOW_PNG set in the environment, a second picture goes to the path it
        // names. getenv gives null when it is unset, and nothing more is written.
        if (const char* keep = std::getenv("NOTES_WINDOW_PNG")) grabPng(&w, keep);
        d.press(ids::kCloseNotes);
    });
}

TEST_F(NotesWindowTest, NewNoteShownWithPointAndAddedOnSchliessenYes) {
    ModalScript script;
    const int result = run(
        script,
        [](NotesWindow& w, DialogDriver& d) {
            d.press(ids::kNewNote);
            EXPECT_EQ(lines(w), (std::vector<std::string>{"12.50|03.04.97|Brot"}));
            d.press(ids::kCloseNotes);
        },
        [](ModalScript& s) {
            // The answers are listed in the order in which the actions bring up their dialogs:
            // first the entry dialog of "Neu", then the question on closing.
            addNote(s, "12,5", "03.04.97", "Brot");
            s.messageBox("Notiz Datei speichern ?", IMessageBox::yes, "Miete im Monat Mai");
        });
    EXPECT_EQ(result, ids::kCloseNotes);
    EXPECT_EQ(amounts(cell()), (std::vector<std::string>{"12.50"}));
    EXPECT_EQ(notesSumChanged, 1);
    // 12.5 has an exact float value, so comparing for equality is sound. The amounts behind the
    // other sum checks are exact in float as well.
    EXPECT_EQ(notesSumDelta, 12.5f);
    EXPECT_EQ(tableModified, 1);
}

// F10 differs from "Schließen" in two ways seen here: the changed list is stored without a
// question, so only the entry dialog is queued, and the result is kCloseNotesAndSave.
TEST_F(NotesWindowTest, F10SavesWithoutAQuestion) {
    ModalScript script;
    const int result = run(
        script,
        [](NotesWindow&, DialogDriver& d) {
            d.key(0, Qt::Key_Insert, Qt::ControlModifier);  // "Neu" by its key
            d.key(0, Qt::Key_F10);
        },
        [](ModalScript& s) { addNote(s, "12,5", "", ""); });
    EXPECT_EQ(result, ids::kCloseNotesAndSave);
    EXPECT_EQ(amounts(cell()), (std::vector<std::string>{"12.50"}));
    EXPECT_EQ(notesSumChanged, 1);
    EXPECT_EQ(notesSumDelta, 12.5f);
    EXPECT_EQ(tableModified, 1);
}

TEST_F(NotesWindowTest, F10WithoutAChangeStoresNothing) {
    giveCell({{"4.00", "", "a"}});
    const RowNotesList before = rowNotes;
    ModalScript script;
    const int result = run(script, [](NotesWindow&, DialogDriver& d) { d.key(0, Qt::Key_F10); });
    // The result tells how the window was closed, not whether anything was stored: it is
    // kCloseNotesAndSave even though the table stays unmodified. Callers have to go by the flags.
    EXPECT_EQ(result, ids::kCloseNotesAndSave);
    EXPECT_EQ(notesSumChanged, 0);
    EXPECT_EQ(notesSumDelta, 0.0f);
    EXPECT_EQ(tableModified, 0);
    EXPECT_EQ(rowNotes, before);
}

TEST_F(NotesWindowTest, EditingOnlyARemarkStoresButChangesNoSum) {
    giveCell({{"5.00", "01.01.97", "alt"}, {"7.00", "", "x"}});
    ModalScript script;
    run(
        script,
        [](NotesWindow& w, DialogDriver& d) {
            // "Editieren" works on the selected line and opening the window selects none, so the
            // click has to come first.
            clickLine(w, 1);
            d.press(ids::kEditNote);
            EXPECT_EQ(lines(w), (std::vector<std::string>{"5.00|01.01.97|neu", "7.00||x"}));
            d.press(ids::kCloseNotes);
        },
        [](ModalScript& s) {
            s.dialog(ids::kNoteEntryDialog, [](DialogDriver& d) {
                d.expectTitle("Eintrag editieren");
                d.expectText(ids::kNoteAmountField, "5.00")
                    .expectText(ids::kNoteDateField, "01.01.97")
                    .expectText(ids::kNoteRemarkField, "alt");
                d.type(ids::kNoteRemarkField, "neu").press(ids::kOk);
            });
            s.messageBox("Notiz Datei speichern ?", IMessageBox::yes);
        });
    EXPECT_EQ(cell().firstElement().remark.bytes(), "neu");
    // The two flags are separate: a new remark modifies the table, but with the amounts unchanged
    // the sum is not reported as changed.
    EXPECT_EQ(tableModified, 1);
    EXPECT_EQ(notesSumChanged, 0);
    EXPECT_EQ(notesSumDelta, 0.0f);
}

// In single precision 16777216 + 1 + 1 gives 16777218 in one order and
// 16777216 in the other; re-sorting the same amounts must not look like a
// change of the sum.
TEST_F(NotesWindowTest, ReSortAndRemarkEditChangeNoSum) {
    // Ascending, 1 + 1 = 2 and 2 + 16777216 = 16777218. Descending, 16777216 + 1 cannot be held in
    // a float and rounds back to 16777216, and so does the second step. A plain difference of the
    // two sums would therefore report -2 although no amount was touched.
    giveCell({{"1.00", "", "a"}, {"16777216.00", "", "b"}, {"1.00", "", "c"}});
    ModalScript script;
    run(
        script,
        [](NotesWindow& w, DialogDriver& d) {
            rightClickList(w);  // Absteigend
            EXPECT_EQ(w.container.cellText(1, 1).bytes(), "16777216.00");
            clickLine(w, 2);
            d.press(ids::kEditNote);
            d.press(ids::kCloseNotes);
        },
        [](ModalScript& s) {
            s.popupMenu(ids::kSortDescending);
            s.dialog(ids::kNoteEntryDialog, [](DialogDriver& d) {
                d.type(ids::kNoteRemarkField, "anders").press(ids::kOk);
            });
            s.messageBox("Notiz Datei speichern ?", IMessageBox::yes);
        });
    EXPECT_EQ(tableModified, 1);
    EXPECT_EQ(notesSumChanged, 0);
    EXPECT_EQ(notesSumDelta, 0.0f);
}

TEST_F(NotesWindowTest, DeletingANoteOfMinus20GivesPlus20) {
    // The change is the new sum less the old one: 3 - (-20 + 3) = 20. Removing a negative amount
    // therefore raises the sum.
    giveCell({{"-20.00", "", "weg"}, {"3.00", "", "bleibt"}});
    ModalScript script;
    run(
        script,
        [](NotesWindow& w, DialogDriver& d) {
            clickLine(w, 1);
            d.press(ids::kDeleteNote);
            EXPECT_EQ(lines(w), (std::vector<std::string>{"3.00||bleibt"}));
            d.press(ids::kCloseNotes);
        },
        [](ModalScript& s) {
            s.messageBox("Löschen des selectierten Eintrag's ?", IMessageBox::yes);
            s.messageBox("Notiz Datei speichern ?", IMessageBox::yes);
        });
    EXPECT_EQ(amounts(cell()), (std::vector<std::string>{"3.00"}));
    EXPECT_EQ(notesSumChanged, 1);
    EXPECT_EQ(notesSumDelta, 20.0f);
}

TEST_F(NotesWindowTest, NoToTheDeleteQuestionKeepsTheNote) {
    giveCell({{"-20.00", "", "weg"}});
    ModalScript script;
    run(
        script,
        [](NotesWindow& w, DialogDriver& d) {
            clickLine(w, 1);
            // Ctrl+Delete is the keyboard way to "Löschen" and leads to the same question as the
            // button.
            d.key(0, Qt::Key_Delete, Qt::ControlModifier);
            EXPECT_EQ(w.container.objectCount(), 1u);
            EXPECT_EQ(w.notesChanged, 0);
            d.press(ids::kCloseNotes);  // nothing changed: no question
        },
        [](ModalScript& s) {
            s.messageBox("Löschen des selectierten Eintrag's ?", IMessageBox::no);
        });
    EXPECT_EQ(notesSumChanged, 0);
}

TEST_F(NotesWindowTest, AbsteigendPutsTheNewNoteInItsPlace) {
    giveCell({{"1.00", "", "a"}, {"5.00", "", "b"}});
    ModalScript script;
    run(
        script,
        [](NotesWindow& w, DialogDriver& d) {
            d.press(ids::kNewNote);
            // A new note goes to the end, whatever the order.
            EXPECT_EQ(lines(w), (std::vector<std::string>{"1.00||a", "5.00||b", "3.00||neu"}));
            // The new note is at the end of the working list too, so the display and currentNotes
            // agree before any sorting.
            EXPECT_EQ(amounts(currentNotes), (std::vector<std::string>{"1.00", "5.00", "3.00"}));
            rightClickList(w);
            EXPECT_EQ(lines(w), (std::vector<std::string>{"5.00||b", "3.00||neu", "1.00||a"}));
            EXPECT_EQ(notesSortDescending, 1);
            d.press(ids::kCloseNotes);
        },
        [](ModalScript& s) {
            addNote(s, "3", "", "neu");
            s.popupMenu(ids::kSortDescending);
            s.messageBox("Notiz Datei speichern ?", IMessageBox::yes);
        });
    // The cell takes over the order of the working list, so a descending sort made before saving
    // is also the order in which the notes are stored.
    EXPECT_EQ(amounts(cell()), (std::vector<std::string>{"5.00", "3.00", "1.00"}));
    EXPECT_EQ(notesSumChanged, 1);
    EXPECT_EQ(notesSumDelta, 3.0f);
}

TEST_F(NotesWindowTest, NoToTheSaveQuestionDropsEveryChange) {
    giveCell({{"1.00", "", "a"}});
    const RowNotesList before = rowNotes;
    ModalScript script;
    const int result = run(
        script,
        [](NotesWindow&, DialogDriver& d) {
            d.press(ids::kNewNote);
            d.press(ids::kNewNote);
            d.press(ids::kCloseNotes);
        },
        [](ModalScript& s) {
            // Two entry dialogs answer the two presses of "Neu". Their amounts, 2 and 3, make up
            // the 5.0 checked below.
            addNote(s, "2", "", "x");
            addNote(s, "3", "", "y");
            s.messageBox("Notiz Datei speichern ?", IMessageBox::no);
        });
    EXPECT_EQ(result, ids::kCloseNotes);
    EXPECT_EQ(rowNotes, before);
    EXPECT_EQ(notesSumChanged, 0);
    // The change of the sum is still told; the caller looks at it only when
    // notesSumChanged is 1.
    EXPECT_EQ(notesSumDelta, 5.0f);
    EXPECT_EQ(tableModified, 0);
}

TEST_F(NotesWindowTest, EditAndDeleteWithoutASelectionShowTheirNotices) {
    giveCell({{"1.00", "", "a"}});
    ModalScript script;
    run(
        script,
        [](NotesWindow& w, DialogDriver& d) {
            // No line has been clicked yet. Were a line selected on opening, these two presses
            // would bring up the entry dialog and the delete question instead of the notices
            // queued below.
            d.press(ids::kEditNote);
            d.press(ids::kDeleteNote);
            EXPECT_EQ(w.notesChanged, 0);
            EXPECT_EQ(w.container.objectCount(), 1u);
            d.press(ids::kCloseNotes);
        },
        [](ModalScript& s) {
            s.messageBox("Kein Eintrag zum Editieren selectiert.", IMessageBox::ok,
                         "Miete im Monat Mai");
            s.messageBox("Kein Eintrag zum löschen selectiert.", IMessageBox::ok);
        });
}

TEST_F(NotesWindowTest, LeerenOnAnEmptyListStillCountsAsAChange) {
    ModalScript script;
    run(
        script,
        [](NotesWindow&, DialogDriver& d) {
            // Confirming "Leeren" is what counts, not a comparison of the contents: the list was
            // empty before and after, yet closing asks the save question and Yes marks the table
            // as modified. The sum stays unreported because it did not move.
            d.press(ids::kClearNotes);
            d.press(ids::kCloseNotes);
        },
        [](ModalScript& s) {
            s.messageBox("Sind Sie sicher die Notizdatei leeren zu wollen ?", IMessageBox::yes);
            s.messageBox("Notiz Datei speichern ?", IMessageBox::yes);
        });
    EXPECT_EQ(tableModified, 1);
    EXPECT_EQ(notesSumChanged, 0);
}

TEST_F(NotesWindowTest, LeerenEmptiesTheList) {
    giveCell({{"1.50", "", "a"}, {"2.50", "", "b"}});
    ModalScript script;
    run(
        script,
        [](NotesWindow& w, DialogDriver& d) {
            d.press(ids::kClearNotes);
            EXPECT_EQ(w.container.objectCount(), 0u);
            // The working list is emptied with the display, while the stored cell changes only
            // after the save question.
            EXPECT_TRUE(currentNotes.isEmpty());
            d.press(ids::kCloseNotes);
        },
        [](ModalScript& s) {
            s.messageBox("Sind Sie sicher die Notizdatei leeren zu wollen ?", IMessageBox::yes);
            s.messageBox("Notiz Datei speichern ?", IMessageBox::yes);
        });
    EXPECT_TRUE(cell().isEmpty());
    // The old sum is 1.5 + 2.5 = 4 and the new one 0, so the change is negative.
    EXPECT_EQ(notesSumDelta, -4.0f);
}

TEST_F(NotesWindowTest, ClosingFromTheTitleBarAsksTheSaveQuestion) {
    ModalScript script;
    const int result = run(
        script,
        [](NotesWindow& w, DialogDriver& d) {
            d.press(ids::kNewNote);
            // Closes the widget directly, without a command button. It must take the same road as
            // "Schließen": the same question and the same result value.
            w.widget()->close();
        },
        [](ModalScript& s) {
            addNote(s, "8", "", "");
            s.messageBox("Notiz Datei speichern ?", IMessageBox::yes);
        });
    EXPECT_EQ(result, ids::kCloseNotes);
    EXPECT_EQ(amounts(cell()), (std::vector<std::string>{"8.00"}));
    EXPECT_EQ(notesSumDelta, 8.0f);
}

TEST_F(NotesWindowTest, DruckenChangesNothing) {
    giveCell({{"1.00", "", "a"}});
    ModalScript script;
    run(
        script,
        [](NotesWindow& w, DialogDriver& d) {
            // The button and F4 each lead to the print question, so two answers are queued below.
            // Neither counts as a change of the list, and closing then asks nothing.
            d.press(ids::kPrintNotes);
            d.key(0, Qt::Key_F4);
            EXPECT_EQ(w.notesChanged, 0);
            EXPECT_EQ(w.container.objectCount(), 1u);
            d.press(ids::kCloseNotes);
        },
        [](ModalScript& s) {
            // Both roads ask first; No prints nothing.
            s.messageBox("Sind Sie sicher die Notizdatei Drucken zu wollen ?", IMessageBox::no);
            s.messageBox("Sind Sie sicher die Notizdatei Drucken zu wollen ?", IMessageBox::no);
        });
}

// The sort commands change the program-wide order, which the next opening
// uses too.
TEST_F(NotesWindowTest, SortCommandsReorderAndStay) {
    // The data tells the sort keys apart. Compared as text, "01.01.1997" would come before
    // "24.12.1996", so byDate holds only if the dates are compared as dates. The remarks run c, b,
    // a along the same lines, so sorting up by remark gives exactly byDateDown. byDate is also the
    // order by amount in which the window opens.
    giveCell({{"2.00", "24.12.1996", "b"}, {"1.00", "xx", "c"}, {"3.00", "01.01.1997", "a"}});
    const std::vector<std::string> byDate = {"1.00|xx|c", "2.00|24.12.1996|b", "3.00|01.01.1997|a"};
    const std::vector<std::string> byDateDown = {"3.00|01.01.1997|a", "2.00|24.12.1996|b",
                                                 "1.00|xx|c"};
    ModalScript script;
    run(
        script,
        [&](NotesWindow& w, DialogDriver& d) {
            EXPECT_EQ(w.container.cellText(1, 1).bytes(), "1.00");
            // Each right click opens the menu once, and the four choices queued below answer the
            // four clicks in turn.
            rightClickList(w);
            EXPECT_EQ(lines(w), byDate);  // the text that is no date first
            rightClickList(w);
            EXPECT_EQ(lines(w), byDateDown);
            // Choosing another field keeps the direction in force: this sorts by remark while
            // still descending, and only the next choice turns it to ascending.
            rightClickList(w);
            EXPECT_EQ(lines(w), byDate);  // remarks c, b, a
            rightClickList(w);
            EXPECT_EQ(lines(w), byDateDown);  // remarks a, b, c
            // Sorting alone is no change of the notes, so closing asks nothing and the cell keeps
            // its old order.
            EXPECT_EQ(w.notesChanged, 0);
            d.press(ids::kCloseNotes);
        },
        [](ModalScript& s) {
            s.popupMenu(ids::kSortByDate);      // Datum
            s.popupMenu(ids::kSortDescending);  // Absteigend
            s.popupMenu(ids::kSortByRemark);    // Bemerkung
            s.popupMenu(ids::kSortAscending);   // Aufsteigend
        });
    EXPECT_EQ(notesSortField, 2);
    EXPECT_EQ(notesSortDescending, 0);

    // The next opening sorts by the remark too.
    ModalScript again;
    // The cell still holds the notes as given, 2.00, 1.00, 3.00, because nothing was stored. The
    // order seen here can therefore only come from the two sort globals, which outlive the window.
    run(again, [&](NotesWindow& w, DialogDriver& d) {
        EXPECT_EQ(lines(w), byDateDown);
        d.press(ids::kCloseNotes);
    });
}

// The pop-up menu keys open the same menu from the keyboard; F10 still
// closes with a save.
TEST_F(NotesWindowTest, ShiftF10AndTheMenuKeyOpenThePopUpMenu) {
    giveCell({{"2.00", "24.12.1996", "b"}, {"1.00", "xx", "c"}, {"3.00", "01.01.1997", "a"}});
    ModalScript script;
    const int result = run(
        script,
        [&](NotesWindow& w, DialogDriver& d) {
            // Sent to the window itself. F10 with Shift must open the menu and not close the
            // window, which the visibility check below confirms, while plain F10 at the end still
            // closes it.
            windowKey(&w, Qt::Key_F10, Qt::ShiftModifier);
            EXPECT_EQ(lines(w), (std::vector<std::string>{"1.00|xx|c", "2.00|24.12.1996|b",
                                                          "3.00|01.01.1997|a"}));
            windowKey(&w, Qt::Key_Menu);
            EXPECT_EQ(lines(w), (std::vector<std::string>{"3.00|01.01.1997|a", "2.00|24.12.1996|b",
                                                          "1.00|xx|c"}));
            EXPECT_TRUE(w.isVisible());
            // The sorts are no change, so this close has nothing to store, but the result is still
            // the one for F10.
            d.key(0, Qt::Key_F10);
        },
        [](ModalScript& s) {
            s.popupMenu(ids::kSortByDate);    // Datum
            s.popupMenu(ids::kSortByRemark);  // Bemerkung
        });
    EXPECT_EQ(result, ids::kCloseNotesAndSave);
    EXPECT_EQ(notesSortField, 2);
}

TEST_F(NotesWindowTest, PopUpMenuDisablesTheOrderInForce) {
    giveCell({{"1.00", "", "a"}});
    // One sort order and the state expected of the five sort items under it; true means the item
    // can be chosen.
    struct Case {
        int field, descending;
        std::map<int, bool> expected;  // item: enabled
    };
    // The item of the field and the item of the direction in force are disabled, since choosing
    // them would change nothing. In the last case field 7 belongs to no menu item, so all three
    // field items stay enabled while the direction is still marked.
    const std::vector<Case> cases = {
        {0,
         0,
         {{ids::kSortAscending, false},
          {ids::kSortDescending, true},
          {ids::kSortByAmount, false},
          {ids::kSortByDate, true},
          {ids::kSortByRemark, true}}},
        {1,
         1,
         {{ids::kSortAscending, true},
          {ids::kSortDescending, false},
          {ids::kSortByAmount, true},
          {ids::kSortByDate, false},
          {ids::kSortByRemark, true}}},
        {2,
         0,
         {{ids::kSortAscending, false},
          {ids::kSortDescending, true},
          {ids::kSortByAmount, true},
          {ids::kSortByDate, true},
          {ids::kSortByRemark, false}}},
        {7,
         1,
         {{ids::kSortAscending, true},
          {ids::kSortDescending, false},
          {ids::kSortByAmount, true},
          {ids::kSortByDate, true},
          {ids::kSortByRemark, true}}},
    };
    for (const Case& c : cases) {
        // Both globals are set before the window opens, so it starts in the order under test.
        notesSortField = c.field;
        notesSortDescending = c.descending;
        std::map<int, bool> seen;
        ModalScript script;
        run(
            script,
            [](NotesWindow& w, DialogDriver& d) {
                rightClickList(w);
                d.press(ids::kCloseNotes);
            },
            [&seen](ModalScript& s) {
                // Here the step looks at the open menu and makes no choice. `seen` is filled while
                // the menu is up and compared after run() has returned, so a failure names the
                // case it belongs to.
                s.popupMenu(0, [&seen](QMenu* menu) {
                    for (int id : {ids::kSortAscending, ids::kSortDescending, ids::kSortByAmount,
                                   ids::kSortByDate, ids::kSortByRemark})
                        seen[id] = ModalScript::isItemEnabled(menu, id);
                    // The command items stay enabled although no line is selected; without a
                    // selection, "Editieren" and "Löschen" answer with their notices.
                    for (int id : {ids::kNewNote, ids::kEditNote, ids::kDeleteNote,
                                   ids::kPrintNotes, ids::kClearNotes, ids::kCloseNotes})
                        EXPECT_TRUE(ModalScript::isItemEnabled(menu, id)) << id;
                });
            });
        EXPECT_EQ(seen, c.expected) << "field " << c.field << " descending " << c.descending;
    }
}

TEST_F(NotesWindowTest, SplitBarStartsAt150AndItsDraggedPlaceIsKept) {
    giveCell({{"1.00", "01.01.97", "a"}});
    ModalScript script;
    int dragged = 0;
    // The split is copied out while the window still exists, since the container goes with it when
    // run() returns.
    run(script, [&dragged](NotesWindow& w, DialogDriver& d) {
        EXPECT_EQ(w.splitBarPosition, 150);
        EXPECT_EQ(w.container.detailsViewSplit(), 150);
        EXPECT_EQ(pane(w, "left-pane")->width(), 150);
        // The drag starts from 150 and moves 40 pixels to the right in four steps of 10, so the
        // bar ends at 190.
        dragSplitBar(w, 40);
        dragged = w.container.detailsViewSplit();
        d.press(ids::kCloseNotes);
    });
    EXPECT_EQ(dragged, 190);
    // The profile is read after the window has closed, by which time the layout must have been
    // written. The place and size keys have to be there too, although only the split bar was
    // moved.
    IProfile profile("KELBA3.INI");
    EXPECT_EQ(profile.integerWithKey("NotizWinSplitBar", "ClientWin"), 190);
    for (const char* key : {"NotizWinXPos", "NotizWinYPos", "NotizWinXSize", "NotizWinYSize"})
        EXPECT_TRUE(profile.containsKeyName(key, "ClientWin")) << key;
}

TEST_F(NotesWindowTest, LayoutComesBackFromTheProfile) {
    {
        // The block ends this profile object before the window opens and reads the same file.
        IProfile profile("KELBA3.INI");
        profile.addOrReplaceElementWithKey("NotizWinXPos", 40, "ClientWin");
        profile.addOrReplaceElementWithKey("NotizWinYPos", 60, "ClientWin");
        profile.addOrReplaceElementWithKey("NotizWinXSize", 620, "ClientWin");
        profile.addOrReplaceElementWithKey("NotizWinYSize", 420, "ClientWin");
        // 65536 + 210 is 65746, and its low 16 bits are 210. The window must open with 210, and it
        // writes back the plain 210, as the last check shows.
        profile.addOrReplaceElementWithKey("NotizWinSplitBar", 65536 + 210,
                                           "ClientWin");  // low 16 bits
    }
    ModalScript script;
    run(script, [](NotesWindow& w, DialogDriver& d) {
        EXPECT_EQ(w.splitBarPosition, 210);
        EXPECT_EQ(w.container.detailsViewSplit(), 210);
        EXPECT_EQ(w.size(), (ISize{620, 420}));
        EXPECT_EQ(w.position(), (IPoint{40, 60}));
        d.press(ids::kCloseNotes);
    });
    // Opening and closing without touching anything must give back the same numbers. A place or
    // size that shifted on the way through would creep a little with every session.
    IProfile profile("KELBA3.INI");
    EXPECT_EQ(profile.integerWithKey("NotizWinXSize", "ClientWin"), 620);
    EXPECT_EQ(profile.integerWithKey("NotizWinYSize", "ClientWin"), 420);
    EXPECT_EQ(profile.integerWithKey("NotizWinYPos", "ClientWin"), 60);
    EXPECT_EQ(profile.integerWithKey("NotizWinXPos", "ClientWin"), 40);
    EXPECT_EQ(profile.integerWithKey("NotizWinSplitBar", "ClientWin"), 210);
}

TEST_F(NotesWindowTest, AMissingKeyLeavesTheRestAtTheirDefaults) {
    {
        // Both size keys are left out. Reading stops at the first key that is missing, so the
        // place given before the gap is used, while the split bar after it stays at 150 and the 99
        // is ignored.
        IProfile profile("KELBA3.INI");
        profile.addOrReplaceElementWithKey("NotizWinXPos", 40, "ClientWin");
        profile.addOrReplaceElementWithKey("NotizWinYPos", 60, "ClientWin");
        profile.addOrReplaceElementWithKey("NotizWinSplitBar", 99, "ClientWin");  // never reached
    }
    ModalScript script;
    run(script, [](NotesWindow& w, DialogDriver& d) {
        EXPECT_EQ(w.position(), (IPoint{40, 60}));
        EXPECT_EQ(w.splitBarPosition, 150);
        d.press(ids::kCloseNotes);
    });
}

// Notices of the notes window have OK and the error icon; its questions
// have Ja, Nein and the query icon.
TEST_F(NotesWindowTest, NoticesCarryTheErrorIconAndQuestionsTheQueryIcon) {
    giveCell({{"1.00", "", "a"}});
    const char* const deleteQuestion = "Löschen des selectierten Eintrag's ?";
    const char* const clearQuestion = "Sind Sie sicher die Notizdatei leeren zu wollen ?";
    const char* const saveQuestion = "Notiz Datei speichern ?";
    const char* const noEdit = "Kein Eintrag zum Editieren selectiert.";
    const char* const noDelete = "Kein Eintrag zum löschen selectiert.";
    // Declared before the run so that it exists while the boxes come up. Afterwards it is asked
    // for each box by its text, which is why the texts are kept in constants shared with the
    // script.
    BoxRecorder boxes;
    ModalScript script;
    run(
        script,
        [](NotesWindow& w, DialogDriver& d) {
            d.press(ids::kEditNote);
            d.press(ids::kDeleteNote);
            // From here on a line is selected, so the same "Löschen" that gave a notice a moment
            // ago now asks its question.
            clickLine(w, 1);
            d.press(ids::kDeleteNote);
            d.press(ids::kClearNotes);
            d.press(ids::kCloseNotes);
        },
        [&](ModalScript& s) {
            s.messageBox(noEdit, IMessageBox::ok);
            s.messageBox(noDelete, IMessageBox::ok);
            // The answers keep the session going: No leaves the note in place, Yes to clearing
            // makes a change, and only that change brings up the save question on closing.
            s.messageBox(deleteQuestion, IMessageBox::no);
            s.messageBox(clearQuestion, IMessageBox::yes);
            s.messageBox(saveQuestion, IMessageBox::no);
        });
    for (const char* notice : {noEdit, noDelete}) {
        EXPECT_EQ(boxes[notice].icon, QMessageBox::Critical) << notice;
        EXPECT_EQ(boxes[notice].buttons, kOkOnly) << notice;
    }
    for (const char* question : {deleteQuestion, clearQuestion, saveQuestion}) {
        EXPECT_EQ(boxes[question].icon, QMessageBox::Question) << question;
        EXPECT_EQ(boxes[question].buttons, kYesNo) << question;
    }
}

// Whichever pane the selection was made in, by click or by arrow keys, a
// delete removes exactly that note from the list and from both panes; then
// nothing is selected, so a second "Löschen" only gives its notice, and
// "Editieren" on a line shows the note that line shows.
TEST_F(NotesWindowTest, DeleteRemovesExactlyTheSelectedNoteFromBothPanes) {
    struct Case {
        const char* name;
        int count;
        const char* pane;
        int clicked;
        int downKeys;
        std::vector<int> remaining;  // positions of kFourNotes
    };
    const std::vector<Case> cases = {
        {"line 3 of 4 clicked in the right pane", 4, "right-pane", 3, 0, {1, 2, 4}},
        {"line 2 of 3 clicked in the right pane", 3, "right-pane", 2, 0, {1, 3}},
        {"line 1 of 4 clicked in the right pane", 4, "right-pane", 1, 0, {2, 3, 4}},
        {"last line clicked in the right pane", 4, "right-pane", 4, 0, {1, 2, 3}},
        {"line 3 of 4 clicked in the left pane", 4, "left-pane", 3, 0, {1, 2, 4}},
        {"line 1 and Down twice in the right pane", 4, "right-pane", 1, 2, {1, 2, 4}},
        {"line 1 and Down in the left pane", 3, "left-pane", 1, 1, {1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Note> notes(kFourNotes.begin(), kFourNotes.begin() + c.count);
        giveCell(notes);
        const std::vector<std::string> expected = linesOf(notes, c.remaining);
        const std::string secondShown = expected.size() > 1 ? expected[1] : "";
        ModalScript script;
        run(
            script,
            [&](NotesWindow& w, DialogDriver& d) {
                clickLine(w, c.clicked, Qt::LeftButton, c.pane);
                for (int k = 0; k < c.downKeys; ++k) d.key(0, Qt::Key_Down);
                d.key(0, Qt::Key_Delete, Qt::ControlModifier);
                // The same expectation is held against three places: the working list that gets
                // stored, the container's own lines, and the text the panes' models give. A delete
                // that missed one of them would show up here.
                EXPECT_EQ(noteLines(currentNotes), expected);
                EXPECT_EQ(lines(w), expected);
                EXPECT_EQ(shownLines(w), expected);
                EXPECT_TRUE(selectedLines(w).empty());
                EXPECT_TRUE(highlightedLines(w, "left-pane").empty());
                EXPECT_TRUE(highlightedLines(w, "right-pane").empty());
                d.press(ids::kDeleteNote);  // nothing selected: the notice, no question
                clickLine(w, 2, Qt::LeftButton, "right-pane");
                d.press(ids::kEditNote);
                d.press(ids::kCloseNotes);
            },
            [&](ModalScript& s) {
                s.messageBox("Löschen des selectierten Eintrag's ?", IMessageBox::yes);
                s.messageBox("Kein Eintrag zum löschen selectiert.", IMessageBox::ok);
                s.dialog(ids::kNoteEntryDialog, [&](DialogDriver& d) {
                    d.expectTitle("Eintrag editieren");
                    // Takes what follows the last bar: "3.00|03.05.97|drei" gives "drei". If the
                    // window still went by the positions from before the delete, the dialog would
                    // open with another note's remark.
                    const std::string remark = secondShown.substr(secondShown.rfind('|') + 1);
                    // Cancel leaves the note as it is, so the stored cell can be compared with the
                    // same expected lines.
                    d.expectText(ids::kNoteRemarkField, remark).press(ids::kCancel);
                });
                s.messageBox("Notiz Datei speichern ?", IMessageBox::yes);
            });
        EXPECT_EQ(noteLines(cell()), expected);
    }
}

// The edited note keeps its place and stays selected, in both panes, so a
// second "Editieren" or "Löschen" acts on the note the user chose.
TEST_F(NotesWindowTest, TheEditedNoteStaysSelected) {
    // The pane in which the line is clicked and the line's position, counted from 1. First, middle
    // and last lines occur, in both panes.
    struct Case {
        const char* pane;
        int line;
    };
    for (const Case& c : {Case{"right-pane", 1}, Case{"right-pane", 3}, Case{"left-pane", 4},
                          Case{"left-pane", 2}}) {
        SCOPED_TRACE(std::string(c.pane) + " line " + std::to_string(c.line));
        giveCell(kFourNotes);
        std::vector<std::string> expected = linesOf(kFourNotes, {1, 2, 3, 4});
        const Note& chosen = kFourNotes[static_cast<std::size_t>(c.line - 1)];
        // The notes hold text in code page 850, where "ä" is the byte 0x84. The dialog steps below
        // give the same word as ordinary source text, so this also checks the conversion on the
        // way from the field to the list.
        expected[static_cast<std::size_t>(c.line - 1)] = chosen.amount + "|" + chosen.date +
                                                         "|ge\x84"
                                                         "ndert";
        ModalScript script;
        run(
            script,
            [&](NotesWindow& w, DialogDriver& d) {
                clickLine(w, c.line, Qt::LeftButton, c.pane);
                d.press(ids::kEditNote);
                EXPECT_EQ(lines(w), expected);
                EXPECT_EQ(shownLines(w), expected);
                const std::vector<std::size_t> line = {static_cast<std::size_t>(c.line)};
                // The container and both panes must name the same single line, although the click
                // went to only one pane.
                EXPECT_EQ(selectedLines(w), line);
                EXPECT_EQ(highlightedLines(w, "left-pane"), line);
                EXPECT_EQ(highlightedLines(w, "right-pane"), line);
                d.press(ids::kEditNote);  // the same note again
                // No new click comes before this: the delete relies on the selection having
                // survived the edit and the cancelled dialog.
                d.key(0, Qt::Key_Delete, Qt::ControlModifier);
                EXPECT_EQ(static_cast<int>(w.container.objectCount()), 3);
                d.press(ids::kCloseNotes);
            },
            [&](ModalScript& s) {
                s.dialog(ids::kNoteEntryDialog, [&](DialogDriver& d) {
                    d.expectText(ids::kNoteRemarkField, chosen.remark)
                        .type(ids::kNoteRemarkField, "geändert")
                        .press(ids::kOk);
                });
                // The second dialog must already show the new remark, which proves that it opened
                // on the edited note.
                s.dialog(ids::kNoteEntryDialog, [&](DialogDriver& d) {
                    d.expectText(ids::kNoteRemarkField, "geändert").press(ids::kCancel);
                });
                s.messageBox("Löschen des selectierten Eintrag's ?", IMessageBox::yes);
                s.messageBox("Notiz Datei speichern ?", IMessageBox::yes);
            });
        // Removed only after the run, because the actions hold `expected` by reference and compare
        // the full four lines while the window is open.
        expected.erase(expected.begin() + (c.line - 1));
        EXPECT_EQ(noteLines(cell()), expected);
    }
}

// A long list with two-line remarks here and there: End in either pane
// shows the last note, and both panes show the same notes on the same
// pixel rows all the way down.
TEST_F(NotesWindowTest, ALongListStaysLevelToItsEnd) {
    std::vector<Note> notes;
    // The amounts rise with k, so the order by amount keeps the notes as built. Remarks of two
    // lines come at k = 3, 10, 17 and so on, up to k = 2999, since 2999 = 7 * 428 + 3. The last
    // row is therefore a tall one, and End has to bring all of it into view.
    for (int k = 0; k < 3000; ++k) {
        char amount[16];
        std::snprintf(amount, sizeof amount, "%d.00", 100000 + k);
        notes.push_back({amount, "01.05.97", k % 7 == 3 ? "zwei\r\nZeilen" : "eine Zeile"});
    }
    giveCell(notes);
    for (const char* paneName : {"right-pane", "left-pane"}) {
        SCOPED_TRACE(paneName);
        ModalScript script;
        run(script, [&](NotesWindow& w, DialogDriver& d) {
            // The click gives this pane the selection and the keyboard, so that End and Home start
            // from it.
            clickLine(w, 1, Qt::LeftButton, paneName);
            d.key(0, Qt::Key_End);
            // The selection moves along with End to the last position, not just the visible part
            // of the list.
            EXPECT_EQ(selectedLines(w), (std::vector<std::size_t>{3000}));
            QTableView* left = pane(w, "left-pane");
            QTableView* right = pane(w, "right-pane");
            EXPECT_EQ(left->verticalScrollBar()->value(), right->verticalScrollBar()->value());
            EXPECT_GT(right->verticalScrollBar()->value(), 0);
            const int lastRow = right->model()->rowCount() - 1;
            const QRect shownLeft = left->visualRect(left->model()->index(lastRow, 0));
            const QRect shownRight = right->visualRect(right->model()->index(lastRow, 2));
            // The whole last row has to lie inside the viewport, both of its text lines included.
            EXPECT_TRUE(right->viewport()->rect().contains(shownRight));
            EXPECT_EQ(shownLeft.top(), shownRight.top());
            EXPECT_EQ(shownLeft.height(), shownRight.height());
            // Samples every seventh pixel row from top to bottom. A difference in any row height
            // above would shift one pane against the other and give different rows at some height.
            // Below the last line rowAt() gives -1 in both panes.
            for (int y = 0; y < right->viewport()->height(); y += 7)
                ASSERT_EQ(left->rowAt(y), right->rowAt(y)) << "pixel row " << y;
            // One picture is enough, so only the first of the two rounds takes it.
            if (std::string(paneName) == "right-pane") {
                EXPECT_TRUE(grabPng(&w, "notes-window-end.png"));
                if (const char* keep = std::getenv("NOTES_WINDOW_END_PNG")) grabPng(&w, keep);
            }
            d.key(0, Qt::Key_Home);
            EXPECT_EQ(selectedLines(w), (std::vector<std::size_t>{1}));
            EXPECT_EQ(right->verticalScrollBar()->value(), 0);
            EXPECT_EQ(left->verticalScrollBar()->value(), 0);
            d.press(ids::kCloseNotes);
        });
    }
}

// A cell of many notes: the window shows the cell's notes in their sorted
// order at once, while the copy it works on is still being made; the first
// command works on that copy, and what is stored is what was shown, less the
// deleted note. Closing without a change leaves the cell as it was.
TEST_F(NotesWindowTest, ACellOfManyNotesOpensSortedAndStoresWhatItShows) {
    std::vector<Note> notes;
    // The factor scatters the amounts: k = 0, 1, 2, 3 give 0, 7919, 15838 and 3746. As 7919 and
    // 20011 have no common divisor and k stays below 20011, no amount occurs twice, so the sorted
    // order is unambiguous. Empty dates and two-line remarks are mixed in.
    for (int k = 0; k < 20000; ++k) {
        char amount[16];
        std::snprintf(amount, sizeof amount, "%d.00", (k * 7919) % 20011);
        notes.push_back({amount, k % 3 ? "01.05.97" : "", k % 20 == 19 ? "zwei\r\nZeilen" : "r"});
    }
    giveCell(notes);
    const RowNotesList before = rowNotes;
    // Takes the expected order from the program's own sorted loading, with the field and direction
    // that SetUp put in force.
    CellNotes().loadSorted(kRow, kMonth, 0, false);
    std::vector<std::string> sorted = noteLines(currentNotes);
    // loadSorted left its result in the shared working list. It is emptied again so that the
    // window starts as it would in any other test.
    currentNotes.removeAll();

    ModalScript unchanged;
    run(unchanged, [&](NotesWindow& w, DialogDriver& d) {
        EXPECT_EQ(lines(w), sorted);
        d.press(ids::kCloseNotes);
    });
    // The cell was given unsorted and has to stay so: showing it in sorted order must not write
    // that order back.
    EXPECT_EQ(rowNotes, before);

    ModalScript deleting;
    run(
        deleting,
        [&](NotesWindow& w, DialogDriver& d) {
            // Read before any command, so this sees what the window shows on opening. The delete
            // that follows is the first thing to need the working copy.
            EXPECT_EQ(lines(w), sorted);
            EXPECT_EQ(shownLines(w), sorted);
            clickLine(w, 2, Qt::LeftButton, "right-pane");
            d.key(0, Qt::Key_Delete, Qt::ControlModifier);
            sorted.erase(sorted.begin() + 1);
            EXPECT_EQ(noteLines(currentNotes), sorted);
            EXPECT_EQ(lines(w), sorted);
            d.key(0, Qt::Key_F10);
        },
        [](ModalScript& s) {
            // Just the delete question is queued, because F10 stores without asking.
            s.messageBox("Löschen des selectierten Eintrag's ?", IMessageBox::yes);
        });
    EXPECT_EQ(noteLines(cell()), sorted);
    EXPECT_EQ(tableModified, 1);
}

}  // namespace

// The default split bar holds the widest amount a note below a hundred
// million shows (the entry's float makes -99999999.99 -100000000.00) beside
// a date of eight characters, both whole: at 150 pixels in the program's
// face, further right in the wider face the program falls back to.
TEST_F(NotesWindowTest, TheDefaultSplitShowsAWideAmountAndAShortDateWhole) {
    // A font family and whether the split bar must stand at exactly 150 with it; otherwise 150 is
    // only the lower limit.
    struct Face {
        const char* family;
        bool at150;
    };
    // The application font is shared by the whole test program, so it is kept here and put back at
    // the end of each round.
    const QFont programFont = QApplication::font();
    for (const Face face : {Face{"Liberation Sans", true}, Face{"DejaVu Sans", false}}) {
        SCOPED_TRACE(face.family);
        QFont font(QString::fromLatin1(face.family), 9);
        // Qt quietly substitutes another font when a family is not there. QFontInfo tells which
        // one was really matched, so measuring the wrong face is avoided.
        if (QFontInfo(font).family() != QString::fromLatin1(face.family)) {
            // The program's face must be there (the build depends on it);
            // the fallback may not be.
            ASSERT_FALSE(face.at150) << "not installed";
            std::cout << face.family << " is not installed: not tried\n";
            continue;
        }
        QApplication::setFont(font);
        // Closing a window writes its split bar to this file. Without the removal the second face
        // would open with the place saved by the first and not with a default. Removing a file
        // that does not exist is no error here.
        std::filesystem::remove("KELBA3.INI");  // no split bar of the last window
        giveCell({{"-100000000.00", "24.12.19", "Strom"},
                  {"100000000.00", "31.12.99", "Gas"},
                  {"99999999.99", "01.01.00", "Wasser"}});
        ModalScript script;
        run(script, [&](NotesWindow& w, DialogDriver& d) {
            if (face.at150) {
                EXPECT_EQ(w.container.detailsViewSplit(), 150);
            } else {
                EXPECT_GE(w.container.detailsViewSplit(), 150);
            }
            QTableView* left = pane(w, "left-pane");
            ASSERT_NE(left, nullptr);
            const QFontMetricsF metrics(left->font());
            // Qt's item views keep this space free on each side of a cell's text, so the text has
            // only the cell's width less twice the margin. With a margin of 3, a cell 80 pixels
            // wide would leave 74 for the text.
            const int margin =
                left->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, left) + 1;
            for (int row = 0; row < 3; ++row) {
                for (int column : {0, 1}) {
                    const QModelIndex cell = left->model()->index(row, column);
                    const QString text = cell.data().toString();
                    const QRect shown = left->visualRect(cell);
                    // QRect::right() is the last pixel column inside the rectangle. In a viewport
                    // 150 pixels wide the columns run from 0 to 149, hence the - 1. This checks
                    // that the split bar does not cut the column off, and the next check that the
                    // text fits its cell.
                    EXPECT_LE(shown.right(), left->viewport()->width() - 1) << text.toStdString();
                    EXPECT_LE(metrics.horizontalAdvance(text), shown.width() - 2 * margin)
                        << text.toStdString() << " is cut";
                }
            }
            d.press(ids::kCloseNotes);
        });
        QApplication::setFont(programFont);
    }
}
