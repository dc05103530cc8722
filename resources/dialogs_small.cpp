// Dialog templates of the small modal dialogs: names, amounts, passwords,
// template choice, settings, product information and note entry.
// Coordinates are dialog units from the lower-left corner of the desktop
// (frames) or of the dialog (controls).

#include "platform/core/istring.h"
#include "resources/ids.h"
#include "resources/tables.h"

namespace resources {
namespace {

using enum res::ControlKind;
using namespace res;

// Shared by all the frames below. FrameVisible, which the main window's template sets, is left out
// here.
constexpr std::uint32_t dialogFrame = DialogBorder | TitleBar | SystemMenu;
// No button is marked as the default, so Enter and Esc depend on the accelerator tables, which
// turn them into kOk and kCancel.
constexpr std::uint32_t buttonStyle = Visible | TabStop;
// AutoScroll lets the text grow longer than the field is wide; without it input would stop at the
// visible width.
constexpr std::uint32_t entryStyle = Visible | TabStop | AlignLeft | Margin | AutoScroll;
// AutoCheck makes a box toggle itself when clicked, so the dialog's code has only to set and read
// its state.
constexpr std::uint32_t checkStyle = Visible | TabStop | AutoCheck;
// Unlike the editors' column lists this one lacks OwnerDraw, so the list box draws its entries
// itself.
constexpr std::uint32_t listStyle = Visible | TabStop | SingleSelect;

// The entry field comes first because the order of the controls is also the Tab order. The tilde
// marks the letter that works as the button's shortcut.
constexpr ControlTemplate newNameControls[] = {
    {ids::kNameField, EntryField, "", 9, 16, 69, 8, entryStyle},
    {ids::kOk, PushButton, "O~k"_cp, 88, 17, 51, 14, buttonStyle},
    {ids::kCancel, PushButton, "Abbruch"_cp, 88, 2, 51, 14, buttonStyle},
};

// With no Cancel button, the dialog's keys map Esc to kOk as well. The version text is empty in
// the template. The icon's last value names the icon resource, which has the same number as the
// control, 261.
constexpr ControlTemplate productInfoControls[] = {
    {ids::kProductName, StaticText, "Vorelandix PM"_cp, 67, 115, 107, 8, Visible | AlignLeft},
    {ids::kVersionText, StaticText, "", 67, 107, 107, 8, Visible | AlignLeft},
    {ids::kProductIcon, Icon, "", 23, 100, 20, 16, Visible, ids::kProductIcon},
    {ids::kProductFrame, GroupBox, "", 3, 35, 187, 98, Visible},
    {ids::kOk, PushButton, "O~k"_cp, 71, 10, 49, 14, buttonStyle},
};

// Same layout as the new-name dialog; only the field's id differs, 501 instead of 201.
constexpr ControlTemplate passwordPromptControls[] = {
    {ids::kPasswordPromptField, EntryField, "", 9, 16, 69, 8, entryStyle},
    {ids::kOk, PushButton, "O~k"_cp, 88, 17, 51, 14, buttonStyle},
    {ids::kCancel, PushButton, "Abbruch"_cp, 88, 2, 51, 14, buttonStyle},
};

// The field delivers text, so the code that reads it has to convert the amount.
constexpr ControlTemplate amountControls[] = {
    {ids::kAmountField, EntryField, "", 9, 16, 69, 8, entryStyle},
    {ids::kOk, PushButton, "O~k"_cp, 88, 17, 51, 14, buttonStyle},
    {ids::kCancel, PushButton, "Abbruch"_cp, 88, 2, 51, 14, buttonStyle},
};

// No push button is a default button here: Enter in the remark field starts a
// new line.
constexpr ControlTemplate noteEntryControls[] = {
    {ids::kNoteAmountLabel, StaticText, "Betrag"_cp, 12, 86, 33, 8, Visible | AlignLeft},
    {ids::kNoteAmountField, EntryField, "", 48, 86, 55, 8, entryStyle},
    {ids::kNoteDateLabel, StaticText, "Datum"_cp, 113, 86, 36, 8, Visible | AlignLeft},
    {ids::kNoteDateField, EntryField, "", 151, 86, 53, 8, entryStyle},
    {ids::kNoteRemarkField, MultiLineEntryField, "", 10, 29, 197, 50,
     Visible | TabStop | WordWrap | Border | HScroll | VScroll},
    {ids::kNoteGroup, GroupBox, "", 3, 22, 211, 83, Visible},
    {ids::kOk, PushButton, "O~k"_cp, 6, 4, 40, 14, buttonStyle},
    {ids::kCancel, PushButton, "Abbruch"_cp, 49, 4, 48, 14, buttonStyle},
};

// The check boxes are 10 high and 10 apart, so they touch without overlapping: 66 + 10 = 76.
// Another box in a group means moving everything above it and raising the frame's height of 102.
constexpr ControlTemplate settingsControls[] = {
    {ids::kProtectBox, CheckBox, "Tabelle mit Password schützen"_cp, 10, 76, 173, 10, checkStyle},
    {ids::kEncryptBox, CheckBox, "Tabelle Verschlüsseln"_cp, 10, 66, 173, 10, checkStyle},
    {ids::kSecurityGroup, GroupBox, "Sicherheit"_cp, 5, 63, 182, 32, Visible},
    {ids::kStartWithLastTableBox, CheckBox, "Start mit zuletzt geöffneter Tabelle"_cp, 10, 38, 173,
     10, checkStyle},
    {ids::kStartAtCurrentMonthBox, CheckBox, "Start mit aktuellen Monat"_cp, 10, 28, 173, 10,
     checkStyle},
    {ids::kTableGroup, GroupBox, "Tabelle"_cp, 5, 25, 182, 32, Visible},
    {ids::kOk, PushButton, "O~k"_cp, 6, 4, 40, 14, buttonStyle},
    {ids::kCancel, PushButton, "Abbruch"_cp, 51, 4, 46, 14, buttonStyle},
};

// Tab runs from the old password to the new one and its repetition. The template only offers the
// two new fields; comparing them is up to the code.
constexpr ControlTemplate changePasswordControls[] = {
    {ids::kOldPasswordField, EntryField, "", 10, 77, 120, 8, entryStyle},
    {ids::kNewPasswordField, EntryField, "", 10, 48, 120, 8, entryStyle},
    {ids::kRepeatPasswordField, EntryField, "", 10, 33, 120, 8, entryStyle},
    {ids::kOldPasswordGroup, GroupBox, "Altes Password"_cp, 3, 71, 135, 27, Visible},
    {ids::kNewPasswordGroup, GroupBox, "Neues Password (2x)"_cp, 3, 26, 135, 43, Visible},
    {ids::kOk, PushButton, "O~k"_cp, 6, 4, 40, 14, buttonStyle},
    {ids::kCancel, PushButton, "Abbruch"_cp, 49, 4, 40, 14, buttonStyle},
};

// The buttons precede the list, so Tab reaches OK and Abbruch before the templates.
constexpr ControlTemplate templateChoiceControls[] = {
    {ids::kOk, PushButton, "O~k"_cp, 7, 5, 41, 14, buttonStyle},
    {ids::kCancel, PushButton, "Abbruch"_cp, 51, 5, 48, 14, buttonStyle},
    {ids::kTemplateList, ListBox, "", 5, 28, 153, 62, listStyle},
};

// The two fields keep the ids and places they have in the change dialog, so the same code can read
// both. There is no kOldPasswordField here, and code shared by the two dialogs must not count on
// it.
constexpr ControlTemplate newPasswordControls[] = {
    {ids::kNewPasswordField, EntryField, "", 10, 48, 120, 8, entryStyle},
    {ids::kRepeatPasswordField, EntryField, "", 10, 33, 120, 8, entryStyle},
    {ids::kNewPasswordGroup, GroupBox, "Password (2x)"_cp, 4, 26, 133, 43, Visible},
    {ids::kOk, PushButton, "O~k"_cp, 6, 4, 40, 14, buttonStyle},
    {ids::kCancel, PushButton, "Abbruch"_cp, 49, 4, 40, 14, buttonStyle},
};

// Each id here also appears in the accelerator tables and the help table. A new dialog needs an
// entry in both, or it has no Enter and Esc keys and no help panel.
constexpr DialogTemplate smallDialogs[] = {
    {ids::kNewNameDialog, "Neuer Name"_cp, 17, 49, 143, 35, dialogFrame, nullptr, newNameControls},
    {ids::kProductInfoDialog, "Produkt Information"_cp, 22, 21, 194, 136, dialogFrame, nullptr,
     productInfoControls},
    {ids::kPasswordPromptDialog, "Password"_cp, 17, 49, 143, 35, dialogFrame, nullptr,
     passwordPromptControls},
    {ids::kAmountDialog, "Betrag"_cp, 17, 49, 143, 35, dialogFrame, nullptr, amountControls},
    // The caller sets the title.
    {ids::kNoteEntryDialog, "", 65, 31, 217, 106, dialogFrame, nullptr, noteEntryControls},
    {ids::kSettingsDialog, "Einstellungen"_cp, 34, 51, 192, 102, dialogFrame, nullptr,
     settingsControls},
    {ids::kChangePasswordDialog, "Password ändern..."_cp, 44, 60, 141, 104, dialogFrame, nullptr,
     changePasswordControls},
    {ids::kTemplateChoiceDialog, "Tabelle neu nach Vorlage..."_cp, 61, 28, 165, 91, dialogFrame,
     nullptr, templateChoiceControls},
    {ids::kNewPasswordDialog, "Password..."_cp, 56, 80, 141, 75, dialogFrame, nullptr,
     newPasswordControls},
};

}  // namespace

// The span views static data, so callers may keep it but can't change the templates through it.
std::span<const res::DialogTemplate> SmallDialogs() {
    return smallDialogs;
}

}  // namespace resources
