#include "mainwin/templatechoicedialog.h"

#include "data/datastore.h"
#include "platform/window/idialogs.h"

namespace {
constexpr int kOk = 405;
constexpr int kCancel = 607;
}  // namespace

TemplateChoiceDialog::TemplateChoiceDialog(IWindow* owner)
    : IFrameWindow(1700, IWindow::desktop(), owner),
      accelerators(1700, this),
      templateList(1601, this) {
    fillList();
    handleEventsFor(this);
    setCloseCommand(kCancel);
    templateList.setFocus();
    showModally();
}

TemplateChoiceDialog::~TemplateChoiceDialog() {
    stopHandlingEventsFor(this);
}

void TemplateChoiceDialog::fillList() {
    for (const TemplateRecord& entry : templates) templateList.addAsLast(entry.name);
}

bool TemplateChoiceDialog::accept() {
    const int line = templateList.selection();
    if (line == IListBox::notFound) {
        showSelectFirst();
        return false;
    }
    chosenTemplatePosition = line + 1;
    return true;
}

void TemplateChoiceDialog::showSelectFirst() {
    IShowNotice(this, "Bitte zuerst einen Eintrag in der Listbox selektieren.",
                IMessageBox::informationIcon);
}

bool TemplateChoiceDialog::command(ICommandEvent& event) {
    return IDialogCommand(*this, event.commandId(), kOk, kCancel, [this] { return accept(); });
}
