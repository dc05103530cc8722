#pragma once

#include "platform/window/icontrols.h"
#include "platform/window/iframe.h"
#include "print/zelprint.h"

// Dialog 22000 "Printer Selection": the spooler's queues, printing into a
// file, and the chosen queue's job settings. Works on a copy of the caller's
// set-up block; OK (1) writes the choice back, Abbruch (2) leaves the block
// as it was. Job settings changed with "~Einstellungen..." land in the queue
// list at once, which the copy shares with the caller's block. The caller
// runs it with showModally().
// Not an IModalDialog: it has no accelerator table and its caller runs it.
class PrinterSelectionDialog : public IFrameWindow, public ICommandHandler, public ISelectHandler {
  public:
    PrinterSelectionDialog(IWindow* owner, PRINTERSETUP* setup);
    ~PrinterSelectionDialog() override;

    void fillQueueList();

  protected:
    bool command(ICommandEvent& event) override;
    bool selected(IControlEvent& event) override;

  private:
    bool accept();
    void jobSettings();

    PRINTERSETUP setupCopy;
    PRINTERSETUP* callerSetup;  // not owned
    ICheckBox fileCheckBox;     // 22004
    IEntryField fileNameField;  // 22003
    IListBox queueList;         // 22001
};
