// The modal dialog base: the accelerator table of the dialog's own id, the
// command handler attached for the run, the close command, the focus, and
// running a dialog for its result.

#define UITEST_NO_PROGRAM_RESOURCES

#include <functional>
#include <string>
#include <vector>

#include "platform/window/icontrols.h"
#include "platform/window/imodaldialog.h"
#include "platform/window/resource.h"
#include "tests/support/uitest.h"

namespace {

using namespace res;

constexpr int kProbe = 9400;
constexpr int kField = 9401;
constexpr int kAccept = 9402;
constexpr int kDrop = 9403;

constexpr ControlTemplate probeControls[] = {
    {kField, ControlKind::EntryField, "", 9, 16, 69, 8, Visible | TabStop | Margin},
    {kAccept, ControlKind::PushButton, "O~k", 88, 17, 51, 14, Visible | TabStop},
    {kDrop, ControlKind::PushButton, "Abbruch", 88, 2, 51, 14, Visible | TabStop},
};
constexpr DialogTemplate probeDialogs[] = {
    {kProbe, "Probe", 17, 49, 143, 35, DialogBorder | TitleBar | SystemMenu, "8.SYSTEM",
     probeControls},
};
constexpr AcceleratorEntry probeKeys[] = {
    {VirtualKey::Newline, NoModifier, kAccept},
    {VirtualKey::Esc, NoModifier, kDrop},
};
constexpr AcceleratorTable probeTables[] = {{kProbe, probeKeys}};

int liveProbes = 0;

// A dialog as the program writes one: controls as members, then run().
class ProbeDialog : public IModalDialog {
  public:
    ProbeDialog(IWindow* owner, bool focusOnField, std::vector<int>* log, bool sendEarly = false)
        : IModalDialog(kProbe, owner, kDrop), field(kField, this), log_(log) {
        ++liveProbes;
        // Preparing the controls must not be able to end the dialog.
        if (sendEarly) sendCommand(kAccept);
        run(focusOnField ? &field : nullptr);
    }
    ~ProbeDialog() override { --liveProbes; }

    IEntryField field;

  protected:
    bool command(ICommandEvent& event) override {
        log_->push_back(event.commandId());
        return IDialogCommand(*this, event.commandId(), kAccept, kDrop, [] { return true; });
    }

  private:
    std::vector<int>* log_;
};

class ModalDialogTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        addDialogs(probeDialogs);
        addAccelerators(probeTables);
    }
};

struct EndCase {
    const char* name;
    std::function<void(DialogDriver&)> end;
    int result;
};

// Every road out of the dialog reaches its command handler: the keys of the
// table with the dialog's id, its buttons, and the title bar's close as the
// close command.
TEST_F(ModalDialogTest, KeysButtonsAndTheTitleBarReachItsCommands) {
    const EndCase cases[] = {
        {"Return", [](DialogDriver& d) { d.key(kField, Qt::Key_Return); }, kAccept},
        {"Esc", [](DialogDriver& d) { d.key(kField, Qt::Key_Escape); }, kDrop},
        {"OK button", [](DialogDriver& d) { d.press(kAccept); }, kAccept},
        {"title bar", [](DialogDriver& d) { d.window()->close(); }, kDrop},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> log;
        ModalScript script;
        script.dialog(kProbe, [&](DialogDriver& d) {
            d.expectFocus(kField);
            c.end(d);
        });
        ProbeDialog dialog(nullptr, true, &log);
        script.finish();
        EXPECT_EQ(dialog.result(), c.result);
        EXPECT_EQ(log, std::vector<int>{c.result});
    }
}

TEST_F(ModalDialogTest, AnswersNoCommandBeforeItRuns) {
    std::vector<int> log;
    ModalScript script;
    script.dialog(kProbe, [](DialogDriver& d) { d.press(kDrop); });
    ProbeDialog dialog(nullptr, false, &log, true);
    script.finish();
    EXPECT_EQ(dialog.result(), kDrop);
    EXPECT_EQ(log, std::vector<int>{kDrop});
}

// The result comes back after the dialog is gone, and the owner takes input
// again.
TEST_F(ModalDialogTest, RunningADialogGivesItsResultOnceItIsGone) {
    IFrameWindow owner(0);
    owner.show();
    std::vector<int> log;
    ModalScript script;
    script.dialog(kProbe, [&](DialogDriver& d) {
        // The owner's input is blocked, but it is not greyed.
        EXPECT_TRUE(owner.widget()->isEnabled());
        EXPECT_EQ(liveProbes, 1);
        d.type(kField, "Miete").press(kAccept);
    });
    EXPECT_EQ(IRunDialog<ProbeDialog>(&owner, true, &log), kAccept);
    script.finish();
    EXPECT_EQ(liveProbes, 0);
    EXPECT_TRUE(owner.widget()->isEnabled());
}

}  // namespace
