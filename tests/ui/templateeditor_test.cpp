// The template editor "Vorlagen" and its move dialog, opened with
// "Vorlagen..." and driven through their lists, buttons and keys; what the
// templates and KELBA3.TPL hold afterwards, and that a new template can be
// chosen at once for a new table.

#include <QMessageBox>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "data/datastore.h"
#include "resources/ids.h"
#include "tests/support/dialoglists.h"
#include "tests/support/numbered.h"
#include "tests/ui/boxrecorder.h"
#include "tests/ui/tablefixture.h"

namespace {

using Templates = std::vector<std::vector<std::string>>;

const char* const kTitle = "Vorlagen";
// Several of these texts serve twice: as the text a scripted box is expected to show, and as the
// key under which the box's icon and buttons are looked up in BoxRecorder afterwards.
const char* const kTakeOver = "Die Editierten Vorlagen übernehmen ?";
const char* const kDiscard = "Alle gemachten Änderungen verwerfen ?";
const char* const kDeleteTemplate = "Selectierte Vorlage löschen ?";
const char* const kDeleteItem = "Sind Sie sicher den selectierten Eintrag löschen zu wollen ?";
const char* const kNoEmptyItem = "Kein leerer Eintrag mehr vorhanden.";
const char* const kSelectToDelete =
    "Bitte zuerst einen Eintrag in der Listbox zum Löschen selektieren.";
const char* const kSelectToInsert =
    "Bitte zuerst einen Eintrag in der Listbox selektieren, an der ein neuer Eintrag eingefügt "
    "werden soll.";
const char* const kSelectToRename =
    "Bitte zuerst einen Eintrag in der Listbox zum Benennen selektieren.";
const char* const kSelectToMove =
    "Bitte zuerst einen Eintrag in der Listbox zum Verschieben selektieren.";
const char* const kSelectTarget = "Bitte zuerst einen Eintrag in der Listbox selektieren.";
// Bytes after the last template are never read; a rewrite of the file
// drops them, so they show whether it was written.
const std::string kTail = "never read";

// The item lines a template shows: "n \tname" for n = 1 to 99.
std::vector<std::string> itemLines(const std::vector<std::string>& entry) {
    // Index 0 of an entry is the template's name, so item n sits at index n and on list line n -
    // 1. A short entry is padded: {"Haushalt", "Miete", "Strom"} gives "1 \tMiete", "2 \tStrom",
    // then "3 \t" to "99 \t" with nothing after the tab.
    std::vector<std::string> out;
    for (std::size_t n = 1; n <= 99; ++n)
        out.push_back(std::to_string(n) + " \t" + (n < entry.size() ? entry[n] : ""));
    return out;
}

// Returns a function that adds the name dialog's step to a script when called, so a case table can
// hold the answer before its script exists. The name is captured by value because the step runs
// after this function has returned.
std::function<void(ModalScript&)> nameIs(const std::string& name) {
    return [name](ModalScript& s) {
        s.dialog(ids::kNewNameDialog,
                 [name](DialogDriver& d) { d.type(ids::kNameField, name).press(ids::kOk); });
    };
}
std::function<void(ModalScript&)> targetIs(int position) {
    return [position](ModalScript& s) {
        s.dialog(ids::kTemplateMoveDialog, [position](DialogDriver& d) {
            d.selectLine(ids::kTemplateMoveList, position - 1).press(ids::kOk);
        });
    };
}
// The lambda keeps just the pointer, so the question must outlive it; the constants above do.
std::function<void(ModalScript&)> yesTo(const char* question) {
    return [question](ModalScript& s) { s.messageBox(question, IMessageBox::yes, kTitle); };
}

// The entry of a template named `name` whose items are "E<n>" except at the
// empty positions.
std::vector<std::string> itemsNamed(const std::string& name, const std::set<int>& empty) {
    // The name goes in first, so item n lands at index n. With the empty set {3}, index 3 is ""
    // and the items around it are "E2" and "E4".
    std::vector<std::string> entry{name};
    for (int n = 1; n <= 99; ++n) entry.push_back(empty.count(n) ? "" : Numbered("E", n));
    return entry;
}

}  // namespace

class TemplateEditorTest : public MainWindowTest {
  protected:
    // The templates in KELBA3.TPL, with bytes after them that a rewrite drops.
    void startWith(const Templates& list) {
        // The file has to be in place before start(), because the count checked below comes from
        // the templates read at the start.
        writeFile("KELBA3.TPL", templateBytes(list) + kTail);
        start();
        ASSERT_EQ(templates.numberOfElements(), list.size());
    }
    // The script needs its steps before this is called: the editor and the boxes it opens are
    // answered from them while the command runs.
    void edit(ModalScript& script) {
        command(ids::kEditTemplates);
        script.finish();
    }
    // Comparing the templates alone would not reveal a rewrite with the same contents. Such a
    // rewrite leaves off the tail, so the comparison of all bytes fails even then.
    bool fileUntouched(const Templates& list) const {
        return readFile("KELBA3.TPL") == templateBytes(list) + kTail;
    }
};

TEST_F(TemplateEditorTest, OpensWithTheNamesAndTheFirstTemplatesItemsButNothingSelected) {
    const Templates list = {{"Haushalt", "Miete", "Strom"}, {"Verein", "Beitrag", "", "Kasse"}};
    startWith(list);
    BoxRecorder boxes;
    ModalScript script;
    script.dialog(ids::kTemplateEditDialog, [&](DialogDriver& d) {
        d.expectTitle(kTitle);
        d.expectFocus(ids::kTemplateEditTemplateList);
        EXPECT_EQ(linesOf(d, ids::kTemplateEditTemplateList),
                  (std::vector<std::string>{"Haushalt", "Verein"}));
        EXPECT_EQ(selectionOf(d, ids::kTemplateEditTemplateList), -1);
        EXPECT_EQ(linesOf(d, ids::kTemplateEditItemList), itemLines(list[0]));
        // Template 1's items show, but no template is selected: every item
        // command gives its notice.
        d.selectLine(ids::kTemplateEditItemList, 1);
        // The order of the buttons matters: the notices queued below the dialog step follow it one
        // for one.
        for (int button : {ids::kTemplateEditInsertItem, ids::kTemplateEditRenameItem,
                           ids::kTemplateEditMoveItem, ids::kTemplateEditDeleteItem})
            d.press(button);
        d.press(ids::kTemplateEditDeleteTemplate);
        // The item list follows the template list, by mouse and by key.
        clickLine(d, ids::kTemplateEditTemplateList, 1);
        // Template 2 has an empty item between two filled ones, so the gap must show as "2 \t" and
        // "Kasse" must stay at position 3.
        EXPECT_EQ(linesOf(d, ids::kTemplateEditItemList), itemLines(list[1]));
        d.key(ids::kTemplateEditTemplateList, Qt::Key_Up);
        EXPECT_EQ(selectionOf(d, ids::kTemplateEditTemplateList), 0);
        EXPECT_EQ(linesOf(d, ids::kTemplateEditItemList), itemLines(list[0]));
        d.press(ids::kOk);  // nothing changed: closes at once
    });
    // The delete notice stands twice because deleting an item and deleting a template without a
    // selection give the same text. The boxes are queued after the editor's step since they open
    // while that step runs.
    for (const char* notice :
         {kSelectToInsert, kSelectToRename, kSelectToMove, kSelectToDelete, kSelectToDelete})
        script.messageBox(notice, IMessageBox::ok, kTitle);
    edit(script);
    // The recorder is asked by text, so the notice shared by both delete buttons needs one check
    // here.
    for (const char* notice : {kSelectToInsert, kSelectToRename, kSelectToMove, kSelectToDelete}) {
        EXPECT_EQ(boxes[notice].icon, QMessageBox::Information) << notice;
        EXPECT_EQ(boxes[notice].buttons, kOkOnly) << notice;
    }
    // No take-over question is scripted, and the tail is still there: looking through the
    // templates and pressing OK does not write.
    EXPECT_TRUE(fileUntouched(list));
    EXPECT_EQ(templates.numberOfElements(), 2u);
}

// Positions first to last hold the items from, from + 1, ... of before; from
// -1 is an empty item.
struct Span {
    // In {6, 99, 5}, position n takes the old item 5 + (n - 6), so position 6 gets the old item 5
    // and position 99 the old item 98.
    int first, last, from;
};

// One press of an item button on the second template, with the result it should have. The spans of
// a case together cover positions 1 to 99, and a position under none of them would be expected
// empty. A namedItem of 0 means that no name is typed.
struct ItemCase {
    const char* what;
    std::set<int> emptyItems;
    int selected;  // item position
    int button;
    // Queues whatever the button opens: the name dialog, the move dialog or the delete question.
    std::function<void(ModalScript&)> answers;
    std::vector<Span> after;
    int namedItem = 0;  // the position that takes the typed name
    std::string name;
};

TEST_F(TemplateEditorTest, ItemButtonsChangeTheSelectedTemplateAndOkWritesTheFile) {
    std::set<int> from80;
    for (int n = 80; n <= 99; ++n) from80.insert(n);
    // An insert uses up one empty item, and the items between it and the selected position shift
    // by one. With 20 and 40 empty and 30 selected, 40 is used: the old items 30 to 39 go to 31 to
    // 40, and the gap at 20 stays. With only 3 empty and 10 selected, the shift goes the other
    // way: the old items 4 to 10 go to 3 to 9, and the new one still stands at 10.
    const ItemCase cases[] = {
        {"insert with items 80 to 99 empty",
         from80,
         5,
         ids::kTemplateEditInsertItem,
         nameIs("Neu"),
         {{1, 4, 1}, {5, 5, -1}, {6, 99, 5}},
         5,
         "Neu"},
        {"insert when the only empty item lies before",
         {3},
         10,
         ids::kTemplateEditInsertItem,
         nameIs("Neu"),
         {{1, 2, 1}, {3, 9, 4}, {10, 10, -1}, {11, 99, 11}},
         10,
         "Neu"},
        {"insert takes the last empty item",
         {20, 40},
         30,
         ids::kTemplateEditInsertItem,
         nameIs("Neu"),
         {{1, 29, 1}, {30, 30, -1}, {31, 40, 30}, {41, 99, 41}},
         30,
         "Neu"},
        {"insert at the empty item itself",
         {7},
         7,
         ids::kTemplateEditInsertItem,
         nameIs("Neu"),
         {{1, 99, 1}},
         7,
         "Neu"},
        {"rename", {}, 4, ids::kTemplateEditRenameItem, nameIs(" Neu "), {{1, 99, 1}}, 4, " Neu "},
        {"rename to nothing makes an empty item",
         {},
         4,
         ids::kTemplateEditRenameItem,
         nameIs(""),
         {{1, 99, 1}},
         4,
         ""},
        {"move down",
         {},
         10,
         ids::kTemplateEditMoveItem,
         targetIs(20),
         {{1, 9, 1}, {10, 19, 11}, {20, 20, 10}, {21, 99, 21}},
         0,
         ""},
        {"move up",
         {},
         20,
         ids::kTemplateEditMoveItem,
         targetIs(10),
         {{1, 9, 1}, {10, 10, 20}, {11, 20, 10}, {21, 99, 21}},
         0,
         ""},
        {"move onto itself still counts as a change",
         {},
         3,
         ids::kTemplateEditMoveItem,
         targetIs(3),
         {{1, 99, 1}},
         0,
         ""},
        {"move the last item to the last place offered",
         {},
         99,
         ids::kTemplateEditMoveItem,
         targetIs(98),
         {{1, 97, 1}, {98, 98, 99}, {99, 99, 98}},
         0,
         ""},
        {"delete",
         {},
         50,
         ids::kTemplateEditDeleteItem,
         yesTo(kDeleteItem),
         {{1, 49, 1}, {50, 98, 51}, {99, 99, -1}},
         0,
         ""},
    };
    // A move closes the gap it leaves: taking 10 to 20 shifts the old items 11 to 20 to 10 to 19,
    // and taking 20 to 10 shifts 10 to 19 to 11 to 20. A delete at 50 shifts 51 to 99 to 50 to 98
    // and leaves 99 empty, so the template keeps its 99 items.
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The first template is there to stay as it is; a change that went to the wrong template
        // would show in the file comparison below.
        const Templates before = {{"Haushalt", "Miete"}, itemsNamed("Verein", c.emptyItems)};
        std::vector<std::string> want{"Verein"};
        // Filling up to index 99 first makes each want[n] below a valid element and leaves the
        // positions of a -1 span empty.
        for (int n = 1; n <= 99; ++n) want.push_back("");
        // For the span {10, 19, 11}, n = 12 copies the old item 11 + (12 - 10) = 13.
        for (const Span& s : c.after)
            for (int n = s.first; n <= s.last; ++n)
                if (s.from > 0) want[n] = before[1][s.from + (n - s.first)];
        // This has to follow the spans. In the rename cases {1, 99, 1} has just put the old "E4"
        // at position 4, and the typed name, even an empty one, must replace it.
        if (c.namedItem) want[c.namedItem] = c.name;
        startWith(before);

        ModalScript script;
        script.dialog(ids::kTemplateEditDialog, [&](DialogDriver& d) {
            clickLine(d, ids::kTemplateEditTemplateList, 1);
            clickLine(d, ids::kTemplateEditItemList, c.selected - 1);
            d.press(c.button);
            // Checked before OK, so the list must show the change at once and not just after it
            // has been taken over.
            EXPECT_EQ(linesOf(d, ids::kTemplateEditItemList), itemLines(want));
            // Renaming changes its line in place; the others fill the list anew.
            EXPECT_EQ(selectionOf(d, ids::kTemplateEditItemList),
                      c.button == ids::kTemplateEditRenameItem ? c.selected - 1 : -1);
            EXPECT_EQ(selectionOf(d, ids::kTemplateEditTemplateList), 1);
            d.press(ids::kOk);
        });
        // The button's own dialog or question comes before the take-over question, which OK raises
        // last; the steps are queued in that order.
        c.answers(script);
        // The question is expected in every case, even for the move from 3 to 3, whose items end
        // up as they began.
        script.messageBox(kTakeOver, IMessageBox::yes, kTitle);
        edit(script);

        // The comparison is with the bare template bytes, without the tail, so it also proves that
        // the file was written anew.
        EXPECT_EQ(readFile("KELBA3.TPL"), templateBytes({before[0], want}));
        ASSERT_EQ(templates.numberOfElements(), 2u);
        EXPECT_EQ(templates.elementAtPosition(2).items.numberOfElements(), 99u);
        // Templates are kept apart from the table: editing them must not mark the table as
        // modified.
        EXPECT_EQ(tableModified, 0);
        // The window goes before the next round starts another one, and the file goes with it so
        // that no round leaves anything for the next.
        window.reset();
        std::filesystem::remove("KELBA3.TPL");
    }
}

TEST_F(TemplateEditorTest, InsertIntoAFullTemplateAsksTheNameThenRefuses) {
    // With no empty positions all 99 items are filled, so an insert has nothing to use up.
    const Templates list = {itemsNamed("Voll", {})};
    startWith(list);
    BoxRecorder boxes;
    ModalScript script;
    script.dialog(ids::kTemplateEditDialog, [](DialogDriver& d) {
        d.selectLine(ids::kTemplateEditTemplateList, 0)
            .selectLine(ids::kTemplateEditItemList, 4)
            .press(ids::kTemplateEditInsertItem);
        EXPECT_EQ(linesOf(d, ids::kTemplateEditItemList)[4], "5 \tE5");
        d.press(ids::kOk);
    });
    nameIs("Neu")(script);
    // The notice follows the name dialog, as the name is asked before the search for an empty item
    // fails. No take-over question comes after it: a refused insert does not count as a change.
    script.messageBox(kNoEmptyItem, IMessageBox::ok, kTitle);
    edit(script);
    EXPECT_EQ(boxes[kNoEmptyItem].icon, QMessageBox::Information);
    EXPECT_TRUE(fileUntouched(list));
}

// New and copied templates are appended and selected; any name is taken.
// Deleting leaves nothing selected and the item list empty.
TEST_F(TemplateEditorTest, NewCopyAndDeleteTemplates) {
    const Templates list = {{"Haushalt", "Miete", "Strom"}, {"Verein", "Beitrag"}};
    startWith(list);
    BoxRecorder boxes;
    ModalScript script;
    script.dialog(ids::kTemplateEditDialog, [&](DialogDriver& d) {
        // The names are typed in the order of the presses: "Neu" here, then "" and "Verein" at the
        // next two.
        d.press(ids::kTemplateEditNew);  // "Neu"
        EXPECT_EQ(linesOf(d, ids::kTemplateEditTemplateList),
                  (std::vector<std::string>{"Haushalt", "Verein", "Neu"}));
        EXPECT_EQ(selectionOf(d, ids::kTemplateEditTemplateList), 2);
        EXPECT_EQ(linesOf(d, ids::kTemplateEditItemList), itemLines({"Neu"}));
        d.press(ids::kTemplateEditNew)
            .press(ids::kTemplateEditNew);  // an empty name, a name taken already
        EXPECT_EQ(linesOf(d, ids::kTemplateEditTemplateList),
                  (std::vector<std::string>{"Haushalt", "Verein", "Neu", "", "Verein"}));

        // The copy is made from the selected template, and the new ones have moved the selection
        // to the end, so Haushalt must be selected again.
        clickLine(d, ids::kTemplateEditTemplateList, 0);
        d.press(ids::kTemplateEditCopy);  // "Kopieren" of Haushalt
        EXPECT_EQ(selectionOf(d, ids::kTemplateEditTemplateList), 5);
        EXPECT_EQ(linesOf(d, ids::kTemplateEditItemList), itemLines(list[0]));

        clickLine(d, ids::kTemplateEditTemplateList, 1);
        d.press(ids::kTemplateEditDeleteTemplate)
            .press(ids::kTemplateEditDeleteTemplate);  // No, then Yes: Verein goes
        EXPECT_EQ(linesOf(d, ids::kTemplateEditTemplateList),
                  (std::vector<std::string>{"Haushalt", "Neu", "", "Verein", "Kopie"}));
        EXPECT_EQ(selectionOf(d, ids::kTemplateEditTemplateList), -1);
        EXPECT_TRUE(linesOf(d, ids::kTemplateEditItemList).empty());
        // With the selection gone after the delete, the same button gives the notice instead of
        // its question.
        d.press(ids::kTemplateEditDeleteTemplate);  // nothing selected now
        d.press(ids::kOk);
    });
    nameIs("Neu")(script);
    nameIs("")(script);
    nameIs("Verein")(script);
    nameIs("Kopie")(script);
    script.messageBox(kDeleteTemplate, IMessageBox::no, kTitle)
        .messageBox(kDeleteTemplate, IMessageBox::yes, kTitle)
        .messageBox(kSelectToDelete, IMessageBox::ok, kTitle)
        .messageBox(kTakeOver, IMessageBox::yes, kTitle);
    edit(script);
    for (const char* question : {kDeleteTemplate, kTakeOver}) {
        EXPECT_EQ(boxes[question].icon, QMessageBox::Question) << question;
        EXPECT_EQ(boxes[question].buttons, kYesNo) << question;
    }
    // The "Verein" left over has no "Beitrag", so it is the new one that stayed. The copy has its
    // own name but the items of Haushalt.
    const Templates want = {list[0], {"Neu"}, {""}, {"Verein"}, {"Kopie", "Miete", "Strom"}};
    EXPECT_EQ(readFile("KELBA3.TPL"), templateBytes(want));
}

// "Kopieren" asks for the name first and only then looks at the selection,
// so its notice comes after a cancelled name as well.
TEST_F(TemplateEditorTest, WithoutTemplatesBothListsAreEmptyAndCopyAsksFirst) {
    startWith({});
    ModalScript script;
    script.dialog(ids::kTemplateEditDialog, [](DialogDriver& d) {
        EXPECT_TRUE(linesOf(d, ids::kTemplateEditTemplateList).empty());
        EXPECT_TRUE(linesOf(d, ids::kTemplateEditItemList).empty());
        // The first copy gets a name and the second is cancelled, and both end in the notice
        // because no template is there to be copied. The insert gives its notice without asking
        // for a name.
        d.press(ids::kTemplateEditCopy)
            .press(ids::kTemplateEditCopy)
            .press(ids::kTemplateEditInsertItem);
        d.press(ids::kOk);
    });
    nameIs("Kopie")(script);
    // "Kopieren" without a selection shows the same text as the delete buttons.
    script.messageBox(kSelectToDelete, IMessageBox::ok, kTitle);
    script.dialog(ids::kNewNameDialog, [](DialogDriver& d) { d.press(ids::kCancel); });
    script.messageBox(kSelectToDelete, IMessageBox::ok, kTitle);
    script.messageBox(kSelectToInsert, IMessageBox::ok, kTitle);
    edit(script);
    // The name typed for the copy made no template, so OK closed without asking and nothing was
    // written.
    EXPECT_TRUE(fileUntouched({}));
    EXPECT_TRUE(templates.isEmpty());
}

TEST_F(TemplateEditorTest, EndingAfterAChangeAsksAndAbbruchCanStayOpen) {
    struct Case {
        const char* what;
        // Runs inside the editor's step, after a new template has been made, so each way out meets
        // a changed list.
        std::function<void(DialogDriver&)> end;
        std::function<void(ModalScript&)> answers;
        // Tells whether the new template should be kept, in the file as well as in memory.
        bool written;
    };
    const Case cases[] = {
        {"OK, No drops the change", [](DialogDriver& d) { d.press(ids::kOk); },
         [](ModalScript& s) { s.messageBox(kTakeOver, IMessageBox::no, kTitle); }, false},
        {"Abbruch, No stays open; Abbruch, Yes drops",
         [](DialogDriver& d) {
             // The first Abbruch is answered No, so the editor must still list both templates; the
             // second is answered Yes and closes it.
             d.press(ids::kCancel);
             EXPECT_EQ(linesOf(d, ids::kTemplateEditTemplateList).size(), 2u)
                 << "the change is kept";
             d.press(ids::kCancel);
         },
         [](ModalScript& s) {
             s.messageBox(kDiscard, IMessageBox::no, kTitle)
                 .messageBox(kDiscard, IMessageBox::yes, kTitle);
         },
         false},
        {"Esc is Abbruch",
         [](DialogDriver& d) { d.key(ids::kTemplateEditTemplateList, Qt::Key_Escape); },
         [](ModalScript& s) { s.messageBox(kDiscard, IMessageBox::yes, kTitle); }, false},
        {"the title bar's close asks as Abbruch does",
         [](DialogDriver& d) {
             d.window()->close();
             // The window pointer is tested too, as the driver may have no window left once the
             // dialog is closed.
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
             // Neither key may press OK: a take-over question raised here would use up the answer
             // meant for the OK below.
             d.key(ids::kTemplateEditTemplateList, Qt::Key_Return)
                 .key(ids::kTemplateEditItemList, Qt::Key_Enter);
             ASSERT_TRUE(d.window() && d.window()->isVisible());
             d.press(ids::kOk);
         },
         [](ModalScript& s) { s.messageBox(kTakeOver, IMessageBox::yes, kTitle); }, true},
    };
    const Templates list = {{"Haushalt", "Miete"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startWith(list);
        BoxRecorder boxes;
        ModalScript script;
        script.dialog(ids::kTemplateEditDialog, [&](DialogDriver& d) {
            d.press(ids::kTemplateEditNew);
            c.end(d);
        });
        // The name belongs to the press of "Neu" and must be queued before the answers to the way
        // out.
        nameIs("Neu")(script);
        c.answers(script);
        edit(script);
        if (c.written) {
            EXPECT_EQ(readFile("KELBA3.TPL"), templateBytes({list[0], {"Neu"}}));
            EXPECT_EQ(templates.numberOfElements(), 2u);
        } else {
            // Dropping the change leaves the old templates in memory too; the editor's additions
            // reach them only with a Yes to taking over.
            EXPECT_TRUE(fileUntouched(list));
            EXPECT_EQ(templates.numberOfElements(), 1u);
        }
        for (const char* question : {kTakeOver, kDiscard}) {
            // A case asks just one of the two questions, so the other has no buttons recorded and
            // is passed over.
            if (!boxes[question].buttons.empty()) {
                EXPECT_EQ(boxes[question].icon, QMessageBox::Question) << question;
                EXPECT_EQ(boxes[question].buttons, kYesNo) << question;
            }
        }
        window.reset();
    }
}

// The move dialog offers the places 1 to 98 of the template's items and
// wants a line before OK; Enter is its OK, Esc and the title bar its Cancel.
TEST_F(TemplateEditorTest, MoveDialogOffersPlacesOneToNinetyEight) {
    const Templates list = {{"Haushalt", "Miete", "Strom"}, itemsNamed("Verein", {})};
    startWith(list);
    BoxRecorder boxes;
    ModalScript script;
    script.dialog(ids::kTemplateEditDialog, [](DialogDriver& d) {
        d.selectLine(ids::kTemplateEditTemplateList, 1).selectLine(ids::kTemplateEditItemList, 0);
        // Three presses meet four move steps: Esc ends the first and the title bar the second,
        // while the third shows the notice for the missing line and then goes on to the step that
        // picks a place. Item 1 is selected just once, so it must stay selected when a move is
        // cancelled.
        d.press(ids::kTemplateEditMoveItem)
            .press(ids::kTemplateEditMoveItem)
            .press(ids::kTemplateEditMoveItem);
        // Just the last step moves anything: item 1 goes to place 2 and the old item 2 takes place
        // 1.
        EXPECT_EQ(linesOf(d, ids::kTemplateEditItemList)[0], "1 \tE2");
        EXPECT_EQ(linesOf(d, ids::kTemplateEditItemList)[1], "2 \tE1");
        d.press(ids::kOk);
    });
    script.dialog(ids::kTemplateMoveDialog, [&](DialogDriver& d) {
        d.expectTitle("Verschiebe nach...");
        d.expectFocus(ids::kTemplateMoveList);
        std::vector<std::string> want = itemLines(list[1]);
        // The editor lists 99 items but the move dialog ends at 98, so the last line is taken off
        // the expected list.
        want.pop_back();
        EXPECT_EQ(linesOf(d, ids::kTemplateMoveList), want);
        EXPECT_EQ(selectionOf(d, ids::kTemplateMoveList), -1);
        // A line is selected before Esc so that there is a place the dialog could have moved to;
        // leaving must drop it.
        d.selectLine(ids::kTemplateMoveList, 3).key(ids::kTemplateMoveList, Qt::Key_Escape);
    });
    script.dialog(ids::kTemplateMoveDialog, [](DialogDriver& d) {
        d.selectLine(ids::kTemplateMoveList, 3);
        d.window()->close();
    });
    script.dialog(ids::kTemplateMoveDialog, [](DialogDriver& d) { d.press(ids::kOk); });
    // This notice carries the move dialog's title, not the editor's.
    script.messageBox(kSelectTarget, IMessageBox::ok, "Verschiebe nach...");
    script.dialog(ids::kTemplateMoveDialog, [](DialogDriver& d) {
        clickLine(d, ids::kTemplateMoveList, 1);
        d.key(ids::kTemplateMoveList, Qt::Key_Return);
    });
    script.messageBox(kTakeOver, IMessageBox::yes, kTitle);
    edit(script);
    EXPECT_EQ(boxes[kSelectTarget].icon, QMessageBox::Information);
    EXPECT_EQ(boxes[kSelectTarget].buttons, kOkOnly);
    EXPECT_EQ(moveItemTemplate, 2);
    EXPECT_EQ(moveItemTarget, 2);
}

// A template made in the editor is offered by "Tabelle nach Vorlage..." at
// once and names the rows of the new table; a new start reads it back.
TEST_F(TemplateEditorTest, ANewTemplateCanBeChosenAtOnceForANewTable) {
    startWith({{"Haushalt", "Miete"}});
    ModalScript script;
    script.dialog(ids::kTemplateEditDialog, [](DialogDriver& d) {
        d.press(ids::kTemplateEditNew);
        // "Neu" selects the template it makes, so its items can be renamed without a click in the
        // template list. Items 1 and 3 get names and item 2 stays empty on purpose.
        clickLine(d, ids::kTemplateEditItemList, 0);
        d.press(ids::kTemplateEditRenameItem);
        clickLine(d, ids::kTemplateEditItemList, 2);
        d.press(ids::kTemplateEditRenameItem);
        d.press(ids::kOk);
    });
    nameIs("Urlaub")(script);
    nameIs("Flug")(script);
    // The name is typed as UTF-8, where the ü takes two bytes; the checks below expect it stored
    // as the single DOS code page byte 0x81.
    nameIs("Hotel M\xc3\xbcnchen")(script);
    script.messageBox(kTakeOver, IMessageBox::yes, kTitle);
    edit(script);

    ModalScript choose;
    choose.dialog(ids::kTemplateChoiceDialog, [](DialogDriver& d) {
        EXPECT_EQ(linesOf(d, ids::kTemplateList), (std::vector<std::string>{"Haushalt", "Urlaub"}));
        d.selectLine(ids::kTemplateList, 1).press(ids::kOk);
    });
    // The same window is still running, so the choice must come from the templates in memory and
    // not from a new reading of the file.
    command(ids::kNewTableFromTemplate);
    choose.finish();
    EXPECT_EQ(rows.elementAtPosition(1).name, IString("Flug"));
    // An empty item still takes up a row, so the third item names row 3 and does not move up.
    EXPECT_EQ(rows.elementAtPosition(2).name, IString(""));
    EXPECT_EQ(rows.elementAtPosition(3).name, IString("Hotel M\x81nchen"));
    EXPECT_EQ(window->rowLabels[3]->text(), IString("Hotel M\x81nchen"));

    // The expected bytes are built from the stored form of the name, with 0x81 for the ü, since
    // that is what the file holds.
    const std::string file =
        templateBytes({{"Haushalt", "Miete"}, {"Urlaub", "Flug", "", "Hotel M\x81nchen"}});
    EXPECT_EQ(readFile("KELBA3.TPL"), file);
    window.reset();
    // This starts without startWith(), which would overwrite the file; what is read back is what
    // the editor wrote.
    start();
    ASSERT_EQ(templates.numberOfElements(), 2u);
    EXPECT_EQ(templates.elementAtPosition(2).items.elementAtPosition(3).name,
              IString("Hotel M\x81nchen"));
}

// The changes are taken over in memory even when the file cannot be
// written, and the notice says so.
TEST_F(TemplateEditorTest, AFileThatCannotBeWrittenGivesTheNotice) {
    startWith({{"Haushalt", "Miete"}});
    std::filesystem::remove("KELBA3.TPL");
    // A directory of the same name cannot be opened as a file for writing, which makes the save
    // fail. It has to come after the start, which needs the real file to read the first template.
    std::filesystem::create_directory("KELBA3.TPL");
    BoxRecorder boxes;
    ModalScript script;
    script.dialog(ids::kTemplateEditDialog,
                  [](DialogDriver& d) { d.press(ids::kTemplateEditNew).press(ids::kOk); });
    nameIs("Neu")(script);
    script.messageBox(kTakeOver, IMessageBox::yes, kTitle);
    // The error box follows the Yes to taking over.
    script.messageBox("Fehler beim speichern der Vorlage.", IMessageBox::ok);
    edit(script);
    EXPECT_EQ(boxes["Fehler beim speichern der Vorlage."].icon, QMessageBox::Critical);
    // The new template is in memory although the save failed: taking over does not depend on the
    // file.
    EXPECT_EQ(templates.numberOfElements(), 2u);
    EXPECT_TRUE(std::filesystem::is_directory("KELBA3.TPL"));
}
