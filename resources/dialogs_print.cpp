// Dialog template 22000: the printer selection. It has no accelerator table
// and no system menu; its buttons end it with 1 (OK) and 2 (Abbruch). Enter
// presses OK, its default button, and Esc Abbruch, the dialog's DID_CANCEL.

#include "platform/core/istring.h"
#include "resources/ids.h"
#include "resources/tables.h"

namespace resources {
namespace {

using enum res::ControlKind;
using namespace res;

constexpr ControlTemplate printerSelectionControls[] = {
    {32767, GroupBox, "Verfügbare Drucker"_cp, 9, 74, 182, 71, Visible | Group},
    {ids::kPrinterQueueList, ListBox, "", 16, 80, 170, 58, Visible | TabStop | SingleSelect},
    {32767, GroupBox, "in Datei drucken"_cp, 9, 26, 183, 41, Visible | Group},
    {ids::kPrintFileBox, CheckBox, "~Datei Name"_cp, 16, 47, 139, 10,
     Visible | TabStop | AutoCheck},
    {ids::kPrintFileField, EntryField, "", 17, 36, 169, 8,
     Visible | TabStop | AlignLeft | Margin | AutoScroll},
    {ids::kPrinterOk, PushButton, "O~K"_cp, 10, 7, 45, 13, Visible | Default | Group | TabStop},
    {ids::kPrinterSettings, PushButton, "~Einstellungen..."_cp, 61, 7, 81, 13, Visible},
    {ids::kPrinterCancel, PushButton, "Abbruch"_cp, 147, 7, 45, 13, Visible},
};

// The upper group box ends at 74 + 71 = 145 of 151 units, so a taller list needs a taller box and
// frame.
constexpr DialogTemplate printDialogs[] = {
    {ids::kPrinterSelectionDialog, "Printer Selection"_cp, 119, 9, 200, 151,
     DialogBorder | TitleBar, nullptr, printerSelectionControls},
};

}  // namespace

// The span refers to the static array, so it stays valid for the whole run.
std::span<const res::DialogTemplate> PrintDialogs() {
    return printDialogs;
}

}  // namespace resources
