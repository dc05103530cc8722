// The window manager's roads out of the two list editors and their move
// dialogs: the title bar's close button and the window manager's own close
// act as Abbruch. After a change an editor asks first and stays open on No;
// a move dialog ends as cancelled and moves nothing.

#include <string>
#include <vector>

#include "resources/ids.h"
#include "tests/support/dialoglists.h"
#include "tests/ui/wm/wmtest.h"

namespace {

enum class Road { closeButton, windowManagerClose };

struct EditorCase {
    const char* name;
    int command;               // opens the editor
    int dialog, list, button;  // the editor, its numbered list, the button that changes it
    int moveButton, moveDialog;
    Road road;
    const char* title;
};

void PrintTo(const EditorCase& c, std::ostream* out) {
    *out << c.name;
}

std::string firstLine(DialogDriver& d, int list) {
    const std::vector<std::string> lines = linesOf(d, list);
    return lines.empty() ? std::string() : lines.front();
}

class EditorCloseTest : public WmTest, public ::testing::WithParamInterface<EditorCase> {
  protected:
    // Takes the road on the frame the driver works on and waits until the
    // tool is done and the script has no more than `leftAfter` steps left.
    void takeRoad(DialogDriver& d, Road road, ModalScript& script, std::size_t leftAfter) {
        QWidget* frame = d.window()->window();
        ServerPlace place;
        ASSERT_TRUE(waitUntilStill(frame, place)) << "the dialog never stood still in its frame";
        if (road == Road::closeButton) {
            // Brought to the front first: a dialog that a closed one leaves
            // behind need not be the active window yet.
            startTool("xdotool", {"windowactivate", "--sync", windowId(frame)});
            ASSERT_TRUE(toolSucceeded());
            ASSERT_TRUE(clickOnServer(frame, closeButtonOf(place)));
        } else {
            startTool("wmctrl", {"-i", "-c", windowId(frame)});
        }
        EXPECT_TRUE(toolSucceeded());
        EXPECT_TRUE(waitUntil([&] { return script.remaining() <= leftAfter; }));
    }
};

TEST_P(EditorCloseTest, ClosingAsksAfterAChangeAndCancelsAMove) {
    const EditorCase c = GetParam();
    writeQuietStartFiles();
    writeFile("KELBA3.TPL", std::string("\x01\0\0\0", 4) + std::string(400, '\0'));
    startProgram();
    const RowList rowsBefore = rows;
    const TemplateList templatesBefore = templates;

    ModalScript script;
    script.dialog(c.dialog, [&](DialogDriver& d) {
        if (c.dialog == ids::kTemplateEditDialog) d.selectLine(ids::kTemplateEditTemplateList, 0);
        d.selectLine(c.list, 0).press(c.moveButton);  // closed by the road below
        EXPECT_EQ(firstLine(d, c.list), "1 \t") << "a closed move dialog moves nothing";

        d.selectLine(c.list, 0).press(c.button);  // a name for line 1
        ASSERT_EQ(firstLine(d, c.list), "1 \tNeu");
        takeRoad(d, c.road, script, 1);  // answered No: still open
        ASSERT_TRUE(d.window() && d.window()->isVisible());
        EXPECT_EQ(firstLine(d, c.list), "1 \tNeu") << "the change is kept";
        takeRoad(d, c.road, script, 0);  // answered Yes: gone
    });
    script.dialog(c.moveDialog, [&](DialogDriver& d) {
        d.selectLine(
            c.moveDialog == ids::kMoveTargetDialog ? ids::kMoveTargetList : ids::kTemplateMoveList,
            3);
        takeRoad(d, c.road, script, 3);  // no question: the name and both answers are left
        EXPECT_TRUE(waitUntil([&] { return !d.window() || !d.window()->isVisible(); }));
    });
    script
        .dialog(ids::kNewNameDialog,
                [](DialogDriver& d) { d.type(ids::kNameField, "Neu").press(ids::kOk); })
        .messageBox("Alle gemachten Änderungen verwerfen ?", IMessageBox::no, c.title)
        .messageBox("Alle gemachten Änderungen verwerfen ?", IMessageBox::yes, c.title);
    window->sendCommand(c.command);
    script.finish();

    EXPECT_EQ(rows, rowsBefore);
    EXPECT_EQ(templates, templatesBefore);
    EXPECT_EQ(tableModified, 0);
    EXPECT_TRUE(window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Roads, EditorCloseTest,
    ::testing::Values(EditorCase{"TableEditorCloseButton", ids::kEditTable, ids::kTableEditDialog,
                                 ids::kTableEditRowList, ids::kTableEditRename, ids::kTableEditMove,
                                 ids::kMoveTargetDialog, Road::closeButton, "Tabelle Editieren"},
                      EditorCase{"TableEditorWindowManagerClose", ids::kEditTable,
                                 ids::kTableEditDialog, ids::kTableEditRowList,
                                 ids::kTableEditRename, ids::kTableEditMove, ids::kMoveTargetDialog,
                                 Road::windowManagerClose, "Tabelle Editieren"},
                      EditorCase{"TemplateEditorCloseButton", ids::kEditTemplates,
                                 ids::kTemplateEditDialog, ids::kTemplateEditItemList,
                                 ids::kTemplateEditRenameItem, ids::kTemplateEditMoveItem,
                                 ids::kTemplateMoveDialog, Road::closeButton, "Vorlagen"},
                      EditorCase{"TemplateEditorWindowManagerClose", ids::kEditTemplates,
                                 ids::kTemplateEditDialog, ids::kTemplateEditItemList,
                                 ids::kTemplateEditRenameItem, ids::kTemplateEditMoveItem,
                                 ids::kTemplateMoveDialog, Road::windowManagerClose, "Vorlagen"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
