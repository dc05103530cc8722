#pragma once

#include <cstddef>

#include "platform/window/icontrols.h"
#include "platform/window/imodaldialog.h"

// The note entry dialog: one note's amount, date and remark. Opens empty with today's
// date for a new note (position 0) or filled from note p of currentNotes, and
// runs modally from its constructor. After OK noteEntryAmount holds
// the amount as "%.2f" and noteEntryDate and noteEntryRemark the texts as
// typed; after Cancel the three hold what the dialog opened with.
//
// Enter is not OK here: in the remark it starts a new line. Only Esc (and
// the title bar's close) cancels.
class NoteEntryDialog : public IModalDialog {
  public:
    NoteEntryDialog(IWindow* owner, std::size_t notePosition, const IString& title);

    void initFields(std::size_t notePosition);
    void acceptFields();

  protected:
    bool command(ICommandEvent& event) override;

  private:
    ITitle titleBar;
    IEntryField amountField;
    IEntryField dateField;
    IMultiLineEdit remarkField;
};
