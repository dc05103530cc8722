// The table editor "Tabelle Editieren" and its move-target dialog, opened
// with "Tabelle ~Editieren..." and driven through their list boxes, buttons
// and keys; what the table holds afterwards, on screen and in the file.

#include <QApplication>
#include <QMessageBox>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "data/datastore.h"
#include "resources/ids.h"
#include "tests/support/dialoglists.h"
#include "tests/ui/boxrecorder.h"
#include "tests/ui/tablefixture.h"

namespace {

// The title is expected on the editor and on the message boxes it opens. The texts below serve
// twice: as the boxes a script waits for, and as the keys under which BoxRecorder is asked for
// icon and buttons. They must match the program's wording to the letter.
const char* const kTitle = "Tabelle Editieren";
const char* const kSelectFirst =
    "Bitte zuerst einen Eintrag in der Listbox um Benennen selektieren.";
const char* const kTakeOver = "Die Editierten Daten in die Tabelle übernehmen ?";
const char* const kDiscard = "Alle gemachten Änderungen verwerfen ?";
const char* const kDeleteRow = "Sind Sie sicher die selectierte Zeile löschen zu wollen ?";
const char* const kNoEmptyRow = "Es ist keine leere Zeile in der Tabelle mehr vorhanden.";

// The lines of both list boxes have this form: number, blank, tab, name. An empty row 4 gives "4
// \t".
std::string line(int number, const std::string& name) {
    return std::to_string(number) + " \t" + name;
}

// The answers to the dialogs a button opens.
std::function<void(ModalScript&)> nameIs(const std::string& name) {
    // The name is captured by value in both lambdas. The inner one runs only when the dialog
    // opens, long after nameIs() has returned and its argument is gone.
    return [name](ModalScript& s) {
        s.dialog(ids::kNewNameDialog,
                 [name](DialogDriver& d) { d.type(ids::kNameField, name).press(ids::kOk); });
    };
}
std::function<void(ModalScript&)> targetIs(int row) {
    return [row](ModalScript& s) {
        s.dialog(ids::kMoveTargetDialog, [row](DialogDriver& d) {
            d.selectLine(ids::kMoveTargetList, row - 1).press(ids::kOk);
        });
    };
}
// Only the pointer is captured, so the question must outlive the script, as the constants above
// do.
std::function<void(ModalScript&)> yesTo(const char* question) {
    return [question](ModalScript& s) { s.messageBox(question, IMessageBox::yes, kTitle); };
}

}  // namespace

// Fixture for the editor. A test fills the table, scripts the editor window and the windows nested
// in it, then runs the command. Steps are scripted in the order in which the windows open: the
// editor first, then what its buttons bring up, last the question on closing.
class TableEditorTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        start();
    }

    // Rows 1 to 99 named "Zeile r" with the amount r in one month and a note
    // "Notiz r", except the empty rows (name "", no amount; a note "Leer r",
    // which an empty row may carry); the sums row holds stale values.
    void fillRows(const std::set<int>& emptyRows) {
        for (int r = 1; r <= 99; ++r) {
            MonthNotes notes;
            // Each empty row has its own note, so it can be followed when an insert moves it: in
            // rows without name and amount the note is all that tells two of them apart.
            if (emptyRows.count(r)) {
                rows.replaceAtPosition(r, RowRecord());
                notes.monthAt(2).addAsLast(
                    NoteRecord("0.00", "", IString(("Leer " + std::to_string(r)).c_str())));
            } else {
                std::array<float, 12> months{};
                // The index is 0-based and spreads the amounts over the year: row 5 has its 5.00
                // in June, row 12 its 12.00 in January, row 99 its 99.00 in April. The total is
                // the same figure, as there is just one amount.
                months[static_cast<std::size_t>(r % 12)] = static_cast<float>(r);
                rows.replaceAtPosition(r, RowRecord(IString(("Zeile " + std::to_string(r)).c_str()),
                                                    months, static_cast<float>(r)));
                notes.monthAt(1).addAsLast(NoteRecord(
                    "1.00", "02.01.2024", IString(("Notiz " + std::to_string(r)).c_str())));
            }
            rowNotes.replaceAtPosition(r, notes);
        }
        std::array<float, 12> stale;
        stale.fill(7.0f);
        rows.replaceAtPosition(100, RowRecord("", stale, 7.0f));
        window->refreshGrid();
        // Tests that loop over cases call this again after an edit has set the flag. It goes back
        // to 0 before updateTitle(), which then shows an unmodified table.
        tableModified = 0;
        window->updateTitle();
    }

    // The editor with the steps of `script` answering its windows.
    void edit(ModalScript& script) {
        // Returns once the editor has closed. A test that opens a second window with the same
        // script uses command() for the first and finishes at the end.
        command(ids::kEditTable);
        script.finish();
    }

    bool tableIs(const RowList& r, const RowNotesList& n) const {
        return rows == r && rowNotes == n;
    }
};

// Rows first to last hold the earlier rows from, from + 1, ...; from -1 is a
// new empty row without notes.
struct Span {
    // Both ends are inclusive and `from` belongs to `first`: {5, 98, 6} says that rows 5 to 98
    // hold what were rows 6 to 99.
    int first, last, from;
};

// One button press in the editor with the table expected after it. The spans of a case cover rows
// 1 to 99 without a gap; a row left out would be expected empty.
struct EditCase {
    const char* what;
    std::set<int> emptyRows;
    int selected;  // row number
    int button;
    std::function<void(ModalScript&)> answers;
    std::vector<Span> after;
    // Rows count from 1, so 0 can stand for "no row is renamed".
    int namedRow = 0;  // the row that takes the typed name
    std::string name;
};

TEST_F(TableEditorTest, EditingButtonsChangeTheWorkingCopiesAndOkTakesThemOver) {
    std::set<int> all;
    for (int r = 1; r <= 99; ++r) all.insert(r);
    // Inserting moves an empty row to the selected place, and the rows between close the gap it
    // leaves. With row 10 selected and row 3 empty, rows 4 to 10 go up to 3 to 9 and the empty row
    // becomes 10. With 2 selected and 99 empty, rows 2 to 98 go down to 3 to 99. With 20 and 40
    // empty and 30 selected, 40 is taken and 20 stays where it is.
    const EditCase cases[] = {
        {"new table: insert at row 1",
         all,
         1,
         ids::kTableEditInsert,
         nameIs("Miete"),
         {{1, 1, 99}, {2, 99, 1}},
         1,
         "Miete"},
        {"insert above the selected row when the empty row lies below",
         {99},
         2,
         ids::kTableEditInsert,
         nameIs("Neu"),
         {{1, 1, 1}, {2, 2, 99}, {3, 99, 2}},
         2,
         "Neu"},
        {"insert below the selected row when the empty row lies above",
         {3},
         10,
         ids::kTableEditInsert,
         nameIs("Neu"),
         {{1, 2, 1}, {3, 9, 4}, {10, 10, 3}, {11, 99, 11}},
         10,
         "Neu"},
        {"insert at the empty row itself",
         {5},
         5,
         ids::kTableEditInsert,
         nameIs("Neu"),
         {{1, 99, 1}},
         5,
         "Neu"},
        {"insert takes the empty row with the highest number",
         {20, 40},
         30,
         ids::kTableEditInsert,
         nameIs("Neu"),
         {{1, 29, 1}, {30, 30, 40}, {31, 40, 30}, {41, 99, 41}},
         30,
         "Neu"},
        {"insert with an empty name still moves the empty row",
         {99},
         1,
         ids::kTableEditInsert,
         nameIs(""),
         {{1, 1, 99}, {2, 99, 1}},
         1,
         ""},
        {"rename keeps the amounts and the notes",
         {},
         2,
         ids::kTableEditRename,
         nameIs("  Gehalt "),
         {{1, 99, 1}},
         2,
         "  Gehalt "},
        {"move down",
         {},
         2,
         ids::kTableEditMove,
         targetIs(5),
         {{1, 1, 1}, {2, 4, 3}, {5, 5, 2}, {6, 99, 6}},
         0,
         ""},
        {"move up",
         {},
         5,
         ids::kTableEditMove,
         targetIs(2),
         {{1, 1, 1}, {2, 2, 5}, {3, 5, 2}, {6, 99, 6}},
         0,
         ""},
        {"move onto itself", {}, 7, ids::kTableEditMove, targetIs(7), {{1, 99, 1}}, 0, ""},
        {"move to the last row",
         {},
         1,
         ids::kTableEditMove,
         targetIs(99),
         {{1, 98, 2}, {99, 99, 1}},
         0,
         ""},
        {"delete",
         {},
         5,
         ids::kTableEditDelete,
         yesTo(kDeleteRow),
         {{1, 4, 1}, {5, 98, 6}, {99, 99, -1}},
         0,
         ""},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Filled anew for each case, as the one before has rearranged the table; the copies below
        // must be taken after this.
        fillRows(c.emptyRows);
        const RowList before = rows;
        const RowNotesList beforeNotes = rowNotes;

        // The row that each row number holds afterwards, and its name.
        std::vector<RowRecord> wantRows(100);
        std::vector<MonthNotes> wantNotes(100);
        // Moving row 2 to row 5 gives {2, 4, 3} and {5, 5, 2}: rows 3 to 5 go up by one and the
        // old row 2 lands in 5. Deleting row 5 pulls 6 to 99 up, and the span with -1 leaves row
        // 99 at the default record and notes set above.
        for (const Span& s : c.after) {
            for (int r = s.first; r <= s.last; ++r) {
                if (s.from < 0) continue;
                // The offset inside the span is added to its source: for {31, 40, 30} row 33 comes
                // from row 32.
                wantRows[r] = before.elementAtPosition(s.from + (r - s.first));
                wantNotes[r] = beforeNotes.elementAtPosition(s.from + (r - s.first));
            }
        }
        // Only the name is replaced. Amounts and notes stay those of the row that was moved there,
        // so an inserted row keeps its "Leer" note. "  Gehalt " must keep its blanks.
        if (c.namedRow) wantRows[c.namedRow].name = IString::fromUtf8(c.name);

        ModalScript script;
        // This step stays active while its button opens further windows; the steps added after it
        // by c.answers() answer those. When press() returns they are closed again.
        script.dialog(ids::kTableEditDialog, [&](DialogDriver& d) {
            clickLine(d, ids::kTableEditRowList, c.selected - 1);
            d.press(c.button);
            // Read before OK, so these lines show the editor's working copies; the table itself is
            // compared after the editor has closed.
            const std::vector<std::string> lines = linesOf(d, ids::kTableEditRowList);
            ASSERT_EQ(lines.size(), 99u);
            for (int r = 1; r <= 99; ++r)
                ASSERT_EQ(lines[r - 1], line(r, wantRows[r].name.toUtf8())) << "line " << r;
            // Renaming changes its line in place; the others fill the list anew.
            EXPECT_EQ(selectionOf(d, ids::kTableEditRowList),
                      c.button == ids::kTableEditRename ? c.selected - 1 : -1);
            d.press(ids::kOk);
        });
        c.answers(script);
        script.messageBox(kTakeOver, IMessageBox::yes, kTitle);
        edit(script);

        // The sums row has to survive each edit, so both lists must still have 100 entries. Its
        // contents are left to the test that saves a file.
        ASSERT_EQ(rows.numberOfElements(), 100u);
        ASSERT_EQ(rowNotes.numberOfElements(), 100u);
        for (int r = 1; r <= 99; ++r) {
            EXPECT_EQ(rows.elementAtPosition(r), wantRows[r]) << "row " << r;
            EXPECT_EQ(rowNotes.elementAtPosition(r), wantNotes[r]) << "notes of row " << r;
        }
        // This holds for moving a row onto itself too: the rows end up as they were, yet the
        // editor counts it as a change, asks on OK and marks the table.
        EXPECT_EQ(tableModified, 1);
        EXPECT_EQ(title(), titleFor("NONAME.TAB", true));
        for (int r = 1; r <= 13; ++r)
            EXPECT_EQ(window->rowLabels[r]->text(), wantRows[r].name) << "grid row " << r;
    }
}

TEST_F(TableEditorTest, ListsRowsOneToNinetyNineAndClosesUnchangedWithoutAQuestion) {
    fillRows({4});
    const RowList before = rows;
    const RowNotesList beforeNotes = rowNotes;
    ModalScript script;
    script.dialog(ids::kTableEditDialog, [](DialogDriver& d) {
        d.expectTitle(kTitle);
        d.expectFocus(ids::kTableEditRowList);
        const std::vector<std::string> lines = linesOf(d, ids::kTableEditRowList);
        ASSERT_EQ(lines.size(), 99u);
        EXPECT_EQ(lines[0], "1 \tZeile 1");
        EXPECT_EQ(lines[3], "4 \t");
        EXPECT_EQ(lines[98], "99 \tZeile 99");
        EXPECT_EQ(selectionOf(d, ids::kTableEditRowList), -1);
        d.press(ids::kOk);  // no change: closes at once
    });
    // First of two openings, one left with OK, the other with Esc. Neither has a message box in
    // the script, so a question at either exit would find no answer.
    command(ids::kEditTable);
    script.dialog(ids::kTableEditDialog,
                  [](DialogDriver& d) { d.key(ids::kTableEditRowList, Qt::Key_Escape); });
    edit(script);
    EXPECT_TRUE(tableIs(before, beforeNotes));
    EXPECT_EQ(tableModified, 0);
}

// Every editing button wants a selected row first; its notice is the
// dialog's own, with the information icon and OK.
TEST_F(TableEditorTest, EveryButtonWithNothingSelectedGivesItsNoticeAndChangesNothing) {
    // Row 90 is empty, so an insert would have a row to take. The notice can then only be about
    // the missing selection.
    fillRows({90});
    const RowList before = rows;
    BoxRecorder boxes;
    ModalScript script;
    script.dialog(ids::kTableEditDialog, [](DialogDriver& d) {
        for (int button : {ids::kTableEditInsert, ids::kTableEditRename, ids::kTableEditMove,
                           ids::kTableEditDelete})
            d.press(button);
        d.press(ids::kCancel);  // nothing changed: no question
    });
    // One notice for each of the four buttons. They are scripted after the editor's step because
    // they open while it is still running.
    for (int i = 0; i < 4; ++i) script.messageBox(kSelectFirst, IMessageBox::ok, kTitle);
    edit(script);
    EXPECT_EQ(boxes[kSelectFirst].icon, QMessageBox::Information);
    EXPECT_EQ(boxes[kSelectFirst].buttons, kOkOnly);
    EXPECT_EQ(rows, before);
    EXPECT_EQ(tableModified, 0);
}

// Cancel in a sub-dialog, or No to the delete question, is no change: OK
// then closes without asking.
TEST_F(TableEditorTest, CancelledStepsLeaveTheEditorUnchanged) {
    // With an empty row at hand the cancelled insert could have gone through, so the unchanged
    // table is due to Cancel.
    fillRows({50});
    const RowList before = rows;
    const RowNotesList beforeNotes = rowNotes;
    BoxRecorder boxes;
    ModalScript script;
    script.dialog(ids::kTableEditDialog, [](DialogDriver& d) {
        d.selectLine(ids::kTableEditRowList, 1);
        // The six presses meet the six steps scripted below, in this order: insert is cancelled,
        // rename left with Esc, move cancelled, move left with Esc, delete answered No, and the
        // last move closed by its title bar. Adding or reordering a press means doing the same
        // below.
        d.press(ids::kTableEditInsert)
            .press(ids::kTableEditRename)
            .press(ids::kTableEditMove)
            .press(ids::kTableEditMove)
            .press(ids::kTableEditDelete)
            .press(ids::kTableEditMove);
        EXPECT_EQ(linesOf(d, ids::kTableEditRowList)[1], "2 \tZeile 2");
        // No take-over question is scripted, so OK has to close the editor directly.
        d.press(ids::kOk);
    });
    script
        .dialog(ids::kNewNameDialog,
                [](DialogDriver& d) { d.type(ids::kNameField, "Neu").press(ids::kCancel); })
        .dialog(ids::kNewNameDialog,
                [](DialogDriver& d) {
                    d.type(ids::kNameField, "Neu").key(ids::kNameField, Qt::Key_Escape);
                })
        .dialog(ids::kMoveTargetDialog,
                [](DialogDriver& d) { d.selectLine(ids::kMoveTargetList, 5).press(ids::kCancel); })
        .dialog(ids::kMoveTargetDialog,
                [](DialogDriver& d) {
                    d.selectLine(ids::kMoveTargetList, 5).key(ids::kMoveTargetList, Qt::Key_Escape);
                })
        .messageBox(kDeleteRow, IMessageBox::no, kTitle)
        .dialog(ids::kMoveTargetDialog, [](DialogDriver& d) {
            d.selectLine(ids::kMoveTargetList, 5);
            d.window()->close();  // the title bar's close is Cancel
        });
    edit(script);
    EXPECT_EQ(boxes[kDeleteRow].icon, QMessageBox::Question);
    EXPECT_EQ(boxes[kDeleteRow].buttons, kYesNo);
    EXPECT_TRUE(tableIs(before, beforeNotes));
    EXPECT_EQ(tableModified, 0);
}

// An empty row has no name and no amount; the sums row is never one. The
// name typed is dropped and nothing changes.
TEST_F(TableEditorTest, InsertWithoutAnEmptyRowGivesItsNoticeAfterTheName) {
    fillRows({});
    // Row 60 keeps its 60.00 in January (60 % 12 is index 0). Losing the name alone must not make
    // it a row that insert may take.
    RowRecord unnamed = rows.elementAtPosition(60);
    unnamed.name = "";
    rows.replaceAtPosition(60, unnamed);  // no name, but an amount
    // The sums row is now as blank as an empty row, so a search that ran on to row 100 would find
    // it and give no notice.
    rows.replaceAtPosition(100, RowRecord());
    const RowList before = rows;
    BoxRecorder boxes;
    ModalScript script;
    script.dialog(ids::kTableEditDialog, [](DialogDriver& d) {
        d.selectLine(ids::kTableEditRowList, 0).press(ids::kTableEditInsert);
        EXPECT_EQ(linesOf(d, ids::kTableEditRowList)[0], "1 \tZeile 1");
        d.press(ids::kOk);
    });
    script
        .dialog(ids::kNewNameDialog,
                [](DialogDriver& d) { d.type(ids::kNameField, "Neu").press(ids::kOk); })
        .messageBox(kNoEmptyRow, IMessageBox::ok, kTitle);
    edit(script);
    EXPECT_EQ(boxes[kNoEmptyRow].icon, QMessageBox::Information);
    EXPECT_EQ(boxes[kNoEmptyRow].buttons, kOkOnly);
    EXPECT_EQ(rows, before);
    EXPECT_EQ(tableModified, 0);
}

// After a change: the ways out, with their questions. The title bar's close
// asks as Abbruch does.
TEST_F(TableEditorTest, EndingAfterAChangeAsksAndAbbruchCanStayOpen) {
    // `end` acts inside the open editor, `answers` scripts the questions this leads to, and
    // `taken` tells whether the inserted row should reach the table.
    struct Case {
        const char* what;
        std::function<void(DialogDriver&)> end;
        std::function<void(ModalScript&)> answers;
        bool taken;
    };
    const Case cases[] = {
        {"OK, Yes", [](DialogDriver& d) { d.press(ids::kOk); },
         [](ModalScript& s) { s.messageBox(kTakeOver, IMessageBox::yes, kTitle); }, true},
        {"OK, No closes and drops", [](DialogDriver& d) { d.press(ids::kOk); },
         [](ModalScript& s) { s.messageBox(kTakeOver, IMessageBox::no, kTitle); }, false},
        {"Abbruch, No stays open; Abbruch, Yes drops",
         [](DialogDriver& d) {
             // The first press is answered No and returns with the editor still open, so its list
             // can be read; the second is answered Yes and closes it.
             d.press(ids::kCancel);
             EXPECT_EQ(linesOf(d, ids::kTableEditRowList)[0], "1 \tNeu") << "the change is kept";
             d.press(ids::kCancel);
         },
         [](ModalScript& s) {
             s.messageBox(kDiscard, IMessageBox::no, kTitle)
                 .messageBox(kDiscard, IMessageBox::yes, kTitle);
         },
         false},
        {"Esc is Abbruch", [](DialogDriver& d) { d.key(ids::kTableEditRowList, Qt::Key_Escape); },
         [](ModalScript& s) { s.messageBox(kDiscard, IMessageBox::yes, kTitle); }, false},
        {"the title bar's close asks too",
         [](DialogDriver& d) {
             d.window()->close();
             // Checked before the second close(): after the No the window must still be there to
             // be closed again.
             ASSERT_TRUE(d.window() && d.window()->isVisible());
             d.window()->close();
         },
         [](ModalScript& s) {
             s.messageBox(kDiscard, IMessageBox::no, kTitle)
                 .messageBox(kDiscard, IMessageBox::yes, kTitle);
         },
         false},
        {"Enter is no key here; OK, Yes",
         [](DialogDriver& d) {
             // Qt reports the main Enter key as Key_Return and the one on the number pad as
             // Key_Enter, so both are tried.
             d.key(ids::kTableEditRowList, Qt::Key_Return)
                 .key(ids::kTableEditRowList, Qt::Key_Enter);
             ASSERT_TRUE(d.window() && d.window()->isVisible());
             d.press(ids::kOk);
         },
         [](ModalScript& s) { s.messageBox(kTakeOver, IMessageBox::yes, kTitle); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Row 99 is left empty so that the insert at row 1 succeeds and there is a change to ask
        // about.
        fillRows({99});
        const RowList before = rows;
        tableModified = 0;
        BoxRecorder boxes;
        ModalScript script;
        script.dialog(ids::kTableEditDialog, [&](DialogDriver& d) {
            d.selectLine(ids::kTableEditRowList, 0).press(ids::kTableEditInsert);
            c.end(d);
        });
        // The returned function is called at once to add its step. It must come before
        // c.answers(), because the name dialog opens before the closing question.
        nameIs("Neu")(script);
        c.answers(script);
        edit(script);
        EXPECT_EQ(rows.elementAtPosition(1).name, IString(c.taken ? "Neu" : "Zeile 1"));
        EXPECT_EQ(tableModified, c.taken ? 1 : 0);
        if (!c.taken) {
            EXPECT_EQ(rows, before);
        }
        // A case brings up one of the two questions. The other has no buttons recorded and is
        // skipped.
        for (const char* question : {kTakeOver, kDiscard}) {
            if (!boxes[question].buttons.empty()) {
                EXPECT_EQ(boxes[question].icon, QMessageBox::Question) << question;
                EXPECT_EQ(boxes[question].buttons, kYesNo) << question;
            }
        }
    }
}

// The move dialog lists the rows as they stand, the moved one included, and
// wants a line before OK; Enter is its OK.
TEST_F(TableEditorTest, MoveTargetDialogListsTheRowsAndWantsALine) {
    fillRows({});
    BoxRecorder boxes;
    ModalScript script;
    script.dialog(ids::kTableEditDialog, [](DialogDriver& d) {
        d.selectLine(ids::kTableEditRowList, 2).press(ids::kTableEditMove);
        d.press(ids::kOk);
    });
    script.dialog(ids::kMoveTargetDialog, [](DialogDriver& d) {
        d.expectTitle("Verschiebe nach...");
        d.expectFocus(ids::kMoveTargetList);
        const std::vector<std::string> lines = linesOf(d, ids::kMoveTargetList);
        ASSERT_EQ(lines.size(), 99u);
        EXPECT_EQ(lines[2], "3 \tZeile 3");
        EXPECT_EQ(lines[98], "99 \tZeile 99");
        EXPECT_EQ(selectionOf(d, ids::kMoveTargetList), -1);
        // OK without a line selected. The notice has the same wording as the editor's, but under
        // this dialog's title, and the next step finds the target list open for another try.
        d.press(ids::kOk);
    });
    script.messageBox(kSelectFirst, IMessageBox::ok, "Verschiebe nach...");
    script.dialog(ids::kMoveTargetDialog, [](DialogDriver& d) {
        clickLine(d, ids::kMoveTargetList, 0);
        // Return works as OK here, while in the editor itself it does nothing.
        d.key(ids::kMoveTargetList, Qt::Key_Return);
    });
    script.messageBox(kTakeOver, IMessageBox::yes, kTitle);
    edit(script);
    EXPECT_EQ(boxes[kSelectFirst].icon, QMessageBox::Information);
    EXPECT_EQ(boxes[kSelectFirst].buttons, kOkOnly);
    EXPECT_EQ(moveTargetPosition, 1);
    EXPECT_EQ(rows.elementAtPosition(1).name, IString("Zeile 3"));
    EXPECT_EQ(rows.elementAtPosition(2).name, IString("Zeile 1"));
}

// A table file loaded from disk, edited and saved: the file holds the rows in
// their new order with their notes, and sums that no longer count the
// deleted row.
TEST_F(TableEditorTest, EditedTableSavesTheRowsInTheirNewPlacesWithFreshSums) {
    using tabletest::HandNote;
    using tabletest::HandTable;
    // SetUp() has already started a window. It is dropped here so that the start() below, with
    // table file and profile in place, comes up with HAUS.TAB loaded.
    window.reset();
    // Indexes here are one less than the row and month numbers: rows[0] is row 1, rows[99] the
    // sums row, month[2] March.
    HandTable t;
    t.rows[0].name = "Miete";
    t.rows[0].month[0] = -750.0f;
    t.rows[0].month[1] = -750.0f;
    t.rows[0].total = -1500.0f;
    t.rows[0].notes[0] = {{"-750.00", "01.01.2024", "Januar\r\nMiete"}};
    // The byte 0x84 is "ä" in the PC code pages 437 and 850. The escape ends before the "r", which
    // is no hex digit.
    t.rows[1].name = "Gehalt M\x84rz";
    t.rows[1].month[0] = 2400.0f;
    t.rows[1].month[2] = 2400.0f;
    t.rows[1].total = 4800.0f;
    t.rows[1].notes[2] = {{"2400.00", "31.03.2024", "Lohn"}};
    t.rows[2].name = "Strom";
    t.rows[2].month[0] = -80.0f;
    t.rows[2].total = -80.0f;
    // January is -750 + 2400 - 80 = 1570, February -750, March 2400, together 3220.
    t.rows[99].month[0] = 1570.0f;
    t.rows[99].month[1] = -750.0f;
    t.rows[99].month[2] = 2400.0f;
    t.rows[99].total = 3220.0f;
    writeFile("HAUS.TAB", t.bytes());
    writeProfile("HAUS.TAB", 1);
    start();
    // Makes sure the file was really loaded before the edits begin.
    ASSERT_EQ(rows.elementAtPosition(2).name, IString("Gehalt M\x84rz"));

    ModalScript script;
    // Deleting row 2 gives Miete, Strom, empty. Moving row 1 to 3 gives Strom, empty, Miete.
    // Inserting at row 2 takes the last empty row, 99, and pushes the rest down: Strom,
    // Versicherung, empty, Miete. Every step counts its lines in the list as the step before left
    // it.
    script.dialog(ids::kTableEditDialog, [](DialogDriver& d) {
        clickLine(d, ids::kTableEditRowList, 1);
        d.press(ids::kTableEditDelete);  // "Gehalt März" and its notes go
        clickLine(d, ids::kTableEditRowList, 0);
        d.press(ids::kTableEditMove);  // "Miete" to row 3
        clickLine(d, ids::kTableEditRowList, 1);
        d.press(ids::kTableEditInsert);  // "Versicherung" at row 2
        d.press(ids::kOk);
    });
    script.messageBox(kDeleteRow, IMessageBox::yes, kTitle);
    targetIs(3)(script);
    nameIs("Versicherung")(script);
    script.messageBox(kTakeOver, IMessageBox::yes, kTitle);
    edit(script);

    // Strom, Versicherung, an empty row, Miete; the sums are the recompute's.
    EXPECT_EQ(window->rowLabels[1]->text(), IString("Strom"));
    EXPECT_EQ(window->rowLabels[4]->text(), IString("Miete"));
    // January is now -80 - 750 = -830, and with February's -750 the grand total is -1580. March
    // had only the deleted row's 2400 and falls to 0.
    EXPECT_EQ(window->columnSums[1]->text(), IString("-830.00"));
    EXPECT_EQ(window->columnSums[3]->text(), IString("0.00"));
    EXPECT_EQ(window->grandTotalText->text(), IString("-1580.00"));
    key(Qt::Key_F2);
    EXPECT_EQ(title(), titleFor("HAUS.TAB", false));

    HandTable want;
    // The row is copied whole, so amounts, total and notes are expected to travel with it. Row 3
    // is not set and stays at the default, as does the March sum.
    want.rows[0] = t.rows[2];
    want.rows[1].name = "Versicherung";
    want.rows[3] = t.rows[0];
    want.rows[99].month[0] = -830.0f;
    want.rows[99].month[1] = -750.0f;
    want.rows[99].total = -1580.0f;
    // Comparing all bytes also catches a leftover of the deleted row or of its March note.
    EXPECT_EQ(readFile("HAUS.TAB"), want.bytes());
}

// F1 in each of the editors' windows shows that window's own help panel.
TEST_F(TableEditorTest, F1ShowsEachEditorWindowsOwnHelp) {
    // Written before the window is started again, so that the template editor further down has a
    // template with one item to select.
    writeTemplates({{"Haushalt", "Miete"}});
    window.reset();
    start();
    std::vector<int> panels;
    // Presses F1 in the window being driven and notes the panel number of the help window that
    // appears. Hiding that window afterwards matters: if it stayed visible, a later call could
    // find it even when its own F1 had done nothing.
    auto helpShown = [&panels](DialogDriver& d) {
        d.key(0, Qt::Key_F1);
        uitest::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->windowTitle() == QStringLiteral("Vorelandix Online Hilfe")) {
                panels.push_back(w->property("vorelandixPanel").toInt());
                w->hide();
            }
        }
    };
    ModalScript script;
    script.dialog(ids::kTableEditDialog, [&](DialogDriver& d) {
        helpShown(d);
        // The target dialog opens within this press and records its own panel there, so the
        // editor's entry comes before it.
        d.selectLine(ids::kTableEditRowList, 0).press(ids::kTableEditMove);
        d.press(ids::kCancel);
    });
    script.dialog(ids::kMoveTargetDialog, [&](DialogDriver& d) {
        helpShown(d);
        d.press(ids::kCancel);
    });
    command(ids::kEditTable);
    script.dialog(ids::kTemplateEditDialog, [&](DialogDriver& d) {
        helpShown(d);
        // The template is selected before the item, and the item before the move button, which
        // opens the fourth window.
        d.selectLine(ids::kTemplateEditTemplateList, 0)
            .selectLine(ids::kTemplateEditItemList, 0)
            .press(ids::kTemplateEditMoveItem);
        d.press(ids::kCancel);
    });
    script.dialog(ids::kTemplateMoveDialog, [&](DialogDriver& d) {
        helpShown(d);
        d.press(ids::kCancel);
    });
    command(ids::kEditTemplates);
    script.finish();
    // In the order the windows asked: table editor, its target dialog, template editor, its move
    // dialog. A missing or doubled help window would change the length of the list.
    EXPECT_EQ(panels, (std::vector<int>{700, 600, 300, 400}));
}
