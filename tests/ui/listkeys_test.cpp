// The lists of the dialogs open with the cursor on their first line and
// nothing selected: a cursor key that leaves the cursor there still selects
// that line, so Home and then a button acts on line 1 instead of asking for
// a selection first.

#include <QListWidget>
#include <functional>
#include <string>
#include <vector>

#include "data/datastore.h"
#include "resources/ids.h"
#include "tests/support/dialoglists.h"
#include "tests/support/numbered.h"
#include "tests/ui/program.h"
#include "tests/ui/tablefixture.h"

namespace {

// KELBA3.TPL with the templates "Haushalt" and "Auto", items "E<n>".
std::string twoTemplates() {
    std::vector<std::vector<std::string>> list;
    for (const char* name : {"Haushalt", "Auto"}) {
        std::vector<std::string>& entry = list.emplace_back(1, name);
        for (int n = 1; n <= 99; ++n) entry.push_back(Numbered("E", n));
    }
    return tabletest::templateBytes(list);
}

// Home on a list just opened (or just reached with Tab): the cursor stays
// on line 1, which is now selected.
void homeSelectsTheFirstLine(DialogDriver& d, int list) {
    QListWidget* widget = listOf(d, list);
    ASSERT_NE(widget, nullptr);
    widget->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(widget->currentRow(), 0) << "the cursor starts on line 1";
    ASSERT_EQ(selectionOf(d, list), -1) << "nothing is selected at first";
    d.key(list, Qt::Key_Home);
    ASSERT_EQ(widget->selectedItems().size(), 1);
    EXPECT_EQ(selectionOf(d, list), 0);
}

struct ListCase {
    const char* name;
    int command;  // of the main window, opening the dialog
    std::function<void(ModalScript&)> script;
    std::function<void()> check;  // afterwards
};

void PrintTo(const ListCase& c, std::ostream* out) {
    *out << c.name;
}

const char* const kDiscard = "Alle gemachten Änderungen verwerfen ?";

const ListCase kCases[] = {
    {"TableEditorRowList", ids::kEditTable,
     [](ModalScript& s) {
         s.dialog(ids::kTableEditDialog, [](DialogDriver& d) {
             homeSelectsTheFirstLine(d, ids::kTableEditRowList);
             d.press(ids::kTableEditDelete).press(ids::kCancel);
         });
         s.messageBox("Sind Sie sicher die selectierte Zeile löschen zu wollen ?", IMessageBox::no);
     },
     nullptr},
    {"TableEditorMoveTarget", ids::kEditTable,
     [](ModalScript& s) {
         s.dialog(ids::kTableEditDialog, [](DialogDriver& d) {
             homeSelectsTheFirstLine(d, ids::kTableEditRowList);
             d.press(ids::kTableEditMove).press(ids::kCancel);
         });
         s.dialog(ids::kMoveTargetDialog, [](DialogDriver& d) {
             homeSelectsTheFirstLine(d, ids::kMoveTargetList);
             d.press(ids::kOk);
         });
         s.messageBox(kDiscard, IMessageBox::yes);
     },
     nullptr},
    {"TemplateEditorLists", ids::kEditTemplates,
     [](ModalScript& s) {
         s.dialog(ids::kTemplateEditDialog, [](DialogDriver& d) {
             homeSelectsTheFirstLine(d, ids::kTemplateEditTemplateList);
             homeSelectsTheFirstLine(d, ids::kTemplateEditItemList);
             d.press(ids::kTemplateEditMoveItem).press(ids::kCancel);
         });
         s.dialog(ids::kTemplateMoveDialog, [](DialogDriver& d) {
             homeSelectsTheFirstLine(d, ids::kTemplateMoveList);
             d.press(ids::kOk);
         });
         s.messageBox(kDiscard, IMessageBox::yes);
     },
     nullptr},
    {"TemplateChoice", ids::kNewTableFromTemplate,
     [](ModalScript& s) {
         s.dialog(ids::kTemplateChoiceDialog, [](DialogDriver& d) {
             homeSelectsTheFirstLine(d, ids::kTemplateList);
             d.press(ids::kOk);
         });
     },
     [] {
         EXPECT_EQ(chosenTemplatePosition, 1);
         EXPECT_EQ(rows.elementAtPosition(1).name, IString("E1"));
     }},
};

class ListKeysTest : public ProgramTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ListKeysTest, HomeOnAFreshListSelectsItsFirstLine) {
    const ListCase& c = GetParam();
    writeQuietStartFiles();
    writeFile("KELBA3.TPL", twoTemplates());
    start();
    ASSERT_EQ(templates.numberOfElements(), 2u);
    chosenTemplatePosition = 0;
    ModalScript script;
    c.script(script);
    window->sendCommand(c.command);
    script.finish();
    if (c.check) c.check();
}

INSTANTIATE_TEST_SUITE_P(Lists, ListKeysTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
