// Accelerator tables: the main window's keys, the dialogs' Enter and Esc, and
// the notes and chart windows' keys. Enter is the keypad key, Newline the main
// keyboard's Return; both are listed wherever Return is meant to act.

#include "resources/ids.h"
#include "resources/tables.h"

namespace resources {
namespace {

using enum res::VirtualKey;
using res::AcceleratorEntry;
using res::AcceleratorTable;
using res::Alt;
using res::Ctrl;
using res::NoModifier;
using res::Shift;
namespace chart = ids::chart;

constexpr AcceleratorEntry mainWindowKeys[] = {
    {Enter, NoModifier, ids::kEnterAmountAndNote},
    {Newline, NoModifier, ids::kEnterAmountAndNote},
    {Enter, Shift, ids::kEnterAmount},
    {Newline, Shift, ids::kEnterAmount},
    {Left, NoModifier, ids::kCursorLeft},
    {Right, NoModifier, ids::kCursorRight},
    {Down, NoModifier, ids::kCursorDown},
    {Up, NoModifier, ids::kCursorUp},
    {PageUp, NoModifier, ids::kPageUp},
    {PageDown, NoModifier, ids::kPageDown},
    {Home, NoModifier, ids::kPageLeft},
    {End, NoModifier, ids::kPageRight},
    {F2, NoModifier, ids::kSaveTable},
    {F2, Alt, ids::kSaveTableAs},
    {F3, NoModifier, ids::kOpenTable},
    {F4, NoModifier, ids::kPrintTable},
    {F4, Alt, ids::kExit},
    {F5, NoModifier, ids::kShowNotes},
    {F5, Alt, ids::kAltF5},  // taken, so the key does nothing
    {F6, NoModifier, ids::kClearField},
    {F7, NoModifier, ids::kShowChart},
    {F9, NoModifier, ids::kRecomputeTotals},
};

// Enter and Return give OK, Esc gives Cancel.
constexpr AcceleratorEntry okCancelKeys[] = {
    {Enter, NoModifier, ids::kOk},
    {Newline, NoModifier, ids::kOk},
    {Esc, NoModifier, ids::kCancel},
};

// The product information has only OK, so Esc closes it too.
constexpr AcceleratorEntry okOnlyKeys[] = {
    {Enter, NoModifier, ids::kOk},
    {Newline, NoModifier, ids::kOk},
    {Esc, NoModifier, ids::kOk},
};

// Only Esc: Return belongs to the remark field.
constexpr AcceleratorEntry noteEntryKeys[] = {
    {Esc, NoModifier, ids::kCancel},
};

constexpr AcceleratorEntry notesWindowKeys[] = {
    {Esc, NoModifier, ids::kCloseNotes}, {F4, Alt, ids::kCloseNotes},
    {F4, NoModifier, ids::kPrintNotes},  {F10, NoModifier, ids::kCloseNotesAndSave},
    {Insert, Ctrl, ids::kNewNote},       {Delete, Ctrl, ids::kDeleteNote},
};

// F4 and F7 are the chart window's own, so they never reach the main window
// behind it.
constexpr AcceleratorEntry chartKeys[] = {
    {Esc, NoModifier, chart::kClose},
    {F4, NoModifier, chart::kPrintKey},
    {F7, NoModifier, chart::kDrawKey},
    {F10, NoModifier, chart::kClose},
};

constexpr AcceleratorTable acceleratorTables[] = {
    {ids::kMainWindow, mainWindowKeys},         {ids::kNewNameDialog, okCancelKeys},
    {ids::kProductInfoDialog, okOnlyKeys},      {ids::kPasswordPromptDialog, okCancelKeys},
    {ids::kNotesWindow, notesWindowKeys},       {ids::kAmountDialog, okCancelKeys},
    {ids::kNoteEntryDialog, noteEntryKeys},     {ids::kSettingsDialog, okCancelKeys},
    {ids::kChangePasswordDialog, okCancelKeys}, {ids::kTemplateChoiceDialog, okCancelKeys},
    {ids::kNewPasswordDialog, okCancelKeys},    {ids::chart::kWindow, chartKeys},
};

}  // namespace

std::span<const res::AcceleratorTable> AcceleratorTables() {
    return acceleratorTables;
}

}  // namespace resources
