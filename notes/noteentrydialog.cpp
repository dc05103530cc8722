#include "notes/noteentrydialog.h"

#include <algorithm>

#include "data/conversions.h"
#include "data/datastore.h"
#include "notes/amountfield.h"
#include "platform/core/idate.h"
#include "resources/ids.h"

NoteEntryDialog::NoteEntryDialog(IWindow* owner, std::size_t notePosition, const IString& title)
    : IModalDialog(ids::kNoteEntryDialog, owner, ids::kCancel),
      titleBar(this),
      amountField(ids::kNoteAmountField, this),
      dateField(ids::kNoteDateField, this),
      remarkField(ids::kNoteRemarkField, this) {
    titleBar.setTitleText(title);
    initFields(notePosition);
    run(&amountField);
}

void NoteEntryDialog::initFields(std::size_t notePosition) {
    if (notePosition != 0) {
        const NoteRecord& note = currentNotes.elementAtPosition(notePosition);
        noteEntryAmount = note.amount;
        noteEntryDate = note.date;
        noteEntryRemark = note.remark;
    } else {
        noteEntryAmount = "";
        noteEntryDate = ShortCountryDate(IDate::today());
        noteEntryRemark = "";
    }
    // A note read from a table file may hold a longer text than the fields
    // take by default; the field must show all of it, or OK would cut it.
    amountField.setLimit(std::max(amountField.limit(), noteEntryAmount.length()));
    dateField.setLimit(std::max(dateField.limit(), noteEntryDate.length()));
    amountField.setText(noteEntryAmount);
    dateField.setText(noteEntryDate);
    remarkField.setText(noteEntryRemark);
}

void NoteEntryDialog::acceptFields() {
    noteEntryAmount = amountField.text();
    noteEntryDate = dateField.text();
    noteEntryRemark = remarkField.text();
    noteEntryAmount.change(",", ".");
    // The value passes through a 32-bit float, as amounts are held.
    const float amount = AmountFromText(noteEntryAmount);
    noteEntryAmount = FormatAmount(amount);
}

bool NoteEntryDialog::command(ICommandEvent& event) {
    return IDialogCommand(*this, event.commandId(), ids::kOk, ids::kCancel, [this] {
        if (!CheckAmountField(this, amountField)) return false;
        acceptFields();
        return true;
    });
}
