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

constexpr int ok = 405;
constexpr int cancel = 607;

constexpr AcceleratorEntry mainWindowKeys[] = {
    {Enter, NoModifier, 1127},
    {Newline, NoModifier, 1127},
    {Enter, Shift, 1126},
    {Newline, Shift, 1126},
    {Left, NoModifier, 1001},
    {Right, NoModifier, 1002},
    {Down, NoModifier, 1003},
    {Up, NoModifier, 1004},
    {PageUp, NoModifier, 1008},
    {PageDown, NoModifier, 1007},
    {Home, NoModifier, 1005},
    {End, NoModifier, 1006},
    {F2, NoModifier, 1110},
    {F2, Alt, 1115},
    {F3, NoModifier, 1105},
    {F4, NoModifier, 1135},
    {F4, Alt, 1125},
    {F5, NoModifier, 1145},
    {F5, Alt, 1150},  // taken, so the key does nothing
    {F6, NoModifier, 1552},
    {F7, NoModifier, 1144},
    {F9, NoModifier, 1129},
};

// Enter and Return give OK, Esc gives Cancel.
constexpr AcceleratorEntry okCancelKeys[] = {
    {Enter, NoModifier, ok},
    {Newline, NoModifier, ok},
    {Esc, NoModifier, cancel},
};

// The product information has only OK, so Esc closes it too.
constexpr AcceleratorEntry okOnlyKeys[] = {
    {Enter, NoModifier, ok},
    {Newline, NoModifier, ok},
    {Esc, NoModifier, ok},
};

// Only Esc: Return belongs to the remark field.
constexpr AcceleratorEntry noteEntryKeys[] = {
    {Esc, NoModifier, cancel},
};

constexpr AcceleratorEntry notesWindowKeys[] = {
    {Esc, NoModifier, 705}, {F4, Alt, 705},      {F4, NoModifier, 704},
    {F10, NoModifier, 706}, {Insert, Ctrl, 702}, {Delete, Ctrl, 608},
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
    {250, mainWindowKeys},  {200, okCancelKeys},  {400, okOnlyKeys},    {500, okCancelKeys},
    {700, notesWindowKeys}, {800, okCancelKeys},  {900, noteEntryKeys}, {1300, okCancelKeys},
    {1500, okCancelKeys},   {1700, okCancelKeys}, {1900, okCancelKeys}, {chart::kWindow, chartKeys},
};

}  // namespace

std::span<const res::AcceleratorTable> AcceleratorTables() {
    return acceleratorTables;
}

}  // namespace resources
