/*
 * Judges a copy of the field's text with each comma turned into a point, so "12,50" is tested as
 * "12.50" while the field keeps its comma.
 */
#include "notes/amountfield.h"

#include "data/conversions.h"
#include "platform/window/idialogs.h"

bool CheckAmountField(IWindow* dialog, IEntryField& field) {
    IString text = field.text();
    text.change(",", ".");
    if (IsAmountText(text)) return true;
    IShowNotice(dialog,
                "Der Betrag ist keine gültige Zahl. Bitte einen Betrag wie 12,50 eingeben."_cp,
                IMessageBox::informationIcon);
    field.setFocus();
    field.selectAll();
    return false;
}
