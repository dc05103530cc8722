/*
 * Loads the dialog's controls from a copy of a printer set-up block and turns them back into a
 * block when the user accepts. The constructor attaches the handlers and fills the controls; from
 * then on command and selected react to the user. A line number in the queue list serves as the
 * index into queueArray, so list and array must keep the same order while the dialog runs.
 */
#include "print/printerselectiondialog.h"

#include "platform/window/idialogs.h"
#include "resources/ids.h"

// `setup` must not be null, as it is copied here, and must outlive the dialog, because accept
// writes through it.
PrinterSelectionDialog::PrinterSelectionDialog(IWindow* owner, PRINTERSETUP* setup)
    : IFrameWindow(ids::kPrinterSelectionDialog, IWindow::desktop(), owner),
      setupCopy(*setup),
      callerSetup(setup),
      fileCheckBox(ids::kPrintFileBox, this),
      fileNameField(ids::kPrintFileField, this),
      queueList(ids::kPrinterQueueList, this) {
    // The field holds what the set-up block keeps of a file name.
    fileNameField.setLimit(259);
    ICommandHandler::handleEventsFor(this);
    ISelectHandler::handleEventsFor(this);
    setCloseCommand(ids::kPrinterCancel);
    fillQueueList();
    queueList.setFocus();
}

PrinterSelectionDialog::~PrinterSelectionDialog() {
    // The window keeps plain pointers to its handlers, and the handler bases end before the frame
    // base. Detaching here keeps the frame from holding a pointer to a handler that is gone.
    ISelectHandler::stopHandlingEventsFor(this);
    ICommandHandler::stopHandlingEventsFor(this);
}

void PrinterSelectionDialog::fillQueueList() {
    // Stays 0, the first line, when no queue has the name in the block.
    int chosen = 0;
    if (setupCopy.queueArray) {
        int index = 0;
        for (IPrintQueue& queue : *setupCopy.queueArray) {
            IString& text = queue.comment.isEmpty() ? queue.name : queue.comment;
            // One line each, in the queue list itself.
            for (std::size_t i = 1; i <= text.length(); ++i)
                if (text[i] == '\r' || text[i] == '\n') text[i] = ' ';
            queueList.addAsLast(text);
            if (queue.name == setupCopy.queueName) chosen = index;
            ++index;
        }
    }
    if (queueList.count() > 0) queueList.select(chosen);
    // Without a queue there are no job settings to show; a print file can
    // still be chosen.
    IPushButton(ids::kPrinterSettings, this).enable(queueList.count() > 0);
    if (setupCopy.printToFile == 0) {
        fileCheckBox.deselect();
        fileNameField.disable();
    } else {
        fileCheckBox.select();
    }
    if (setupCopy.fileName.isEmpty()) setupCopy.fileName = "PRINTER.OUT";
    fileNameField.setText(setupCopy.fileName);
}

// A job into a file without a name would have nowhere to go.
bool PrinterSelectionDialog::accept() {
    const int line = queueList.selection();
    // Without a selected line the block keeps its earlier queueName.
    if (line != IListBox::notFound && setupCopy.queueArray)
        setupCopy.queueName = (*setupCopy.queueArray)[static_cast<std::size_t>(line)].name;
    if (fileCheckBox.isSelected()) {
        IString name = fileNameField.text();
        // Only a temporary is stripped: a name of nothing but blanks is refused, any other is
        // stored as typed.
        if (IString(name).strip().isEmpty()) {
            IShowNotice(this, "Bitte einen Datei Namen angeben.", IMessageBox::informationIcon);
            fileNameField.setFocus();
            return false;
        }
        setupCopy.printToFile = 1;
        setupCopy.fileName = name;
    } else {
        setupCopy.printToFile = 0;
        setupCopy.fileName = "";
    }
    *callerSetup = setupCopy;
    return true;
}

void PrinterSelectionDialog::jobSettings() {
    const int line = queueList.selection();
    if (line == IListBox::notFound || !setupCopy.queueArray) return;
    IPrintQueue& queue = (*setupCopy.queueArray)[static_cast<std::size_t>(line)];
    // The driver's job settings are those of the queue's first printer.
    const std::size_t comma = queue.printers.indexOf(',');
    // Positions count from 1, and 0 means no comma. In "P1,P2" the comma is at 3, so subString(1,
    // 2) leaves "P1".
    if (comma != 0) queue.printers = queue.printers.subString(1, comma - 1);
    if (IPostJobProperties(this, queue) == DPDM_ERROR)
        IShowNotice(this, "DevPostDeviceModes", IMessageBox::errorIcon, "Impostazione stampante");
}

bool PrinterSelectionDialog::command(ICommandEvent& event) {
    if (event.commandId() == ids::kPrinterSettings) {
        jobSettings();
        return true;
    }
    return IDialogCommand(*this, event.commandId(), ids::kPrinterOk, ids::kPrinterCancel,
                          [this] { return accept(); });
}

bool PrinterSelectionDialog::selected(IControlEvent& event) {
    if (event.controlId() == ids::kPrintFileBox) fileNameField.enable(fileCheckBox.isSelected());
    return true;
}
