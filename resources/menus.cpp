// The main window's menu bar and its grid pop-up menu, the notes window's
// pop-up menu and the chart window's. "~" marks the mnemonic; the key label is
// shown after the text.

#include "platform/core/istring.h"
#include "platform/window/iwindow.h"
#include "resources/ids.h"
#include "resources/tables.h"

namespace resources {
namespace {

using enum res::MenuItemKind;
using res::MenuItem;
using res::MenuTemplate;

// Each row gives id, kind, text and key label; separators carry id 0 and empty text. "F3" and the
// other key labels are only text: accelerators are registered separately by LoadProgramResources,
// so a label changed here rebinds no key.
constexpr MenuItem fileMenu[] = {
    {ids::kNewTable, Command, "Tabelle ~neu anlegen..."_cp, nullptr},
    {ids::kNewTableFromTemplate, Command, "Tabelle nach Vorlage..."_cp, nullptr},
    {0, Separator, "", nullptr},
    {ids::kOpenTable, Command, "Tabelle ~Laden..."_cp, "F3"},
    {ids::kSaveTable, Command, "Tabelle ~Speichern"_cp, "F2"},
    {ids::kSaveTableAs, Command, "Speichern ~unter..."_cp, "Alt-F2"},
    {0, Separator, "", nullptr},
    {ids::kExit, Command, "Programm ~Ende"_cp, "Alt-F4"},
};

// Plain Enter is labelled for the amount with a note, Shift with Enter for the amount alone. The
// clear and recompute ids come back in gridEditPopup, so one command id serves both menus.
constexpr MenuItem editMenu[] = {
    {ids::kClearField, Command, "Feld leeren..."_cp, "F6"},
    {ids::kClearRow, Command, "Zeile leeren..."_cp, nullptr},
    {ids::kClearColumn, Command, "Spalte leeren..."_cp, nullptr},
    {0, Separator, "", nullptr},
    {ids::kEnterAmount, Command, "Betrag Eingeben..."_cp, "Shift-RET"},
    {ids::kEnterAmountAndNote, Command, "Betrag/Notiz Eingeben..."_cp, "RET"},
    {0, Separator, "", nullptr},
    {ids::kRecomputeTotals, Command, "Neu ~Berechnen"_cp, "F9"},
};

// Emptying and destroying a table are two commands with separate ids, and neither is offered in
// the grid pop-up. Printing, chart and notes are, under these same ids but without the key labels.
// "Chart zeichnen..." has no "~" and so no mnemonic.
constexpr MenuItem tableMenu[] = {
    {ids::kEditTable, Command, "Tabelle ~Editieren..."_cp, nullptr},
    {ids::kPrintTable, Command, "Tabelle ~Drucken..."_cp, "F4"},
    {ids::kClearTable, Command, "Tabelle ~Leeren..."_cp, nullptr},
    {ids::kDestroyTable, Command, "Tabelle ~Vernichten..."_cp, nullptr},
    {0, Separator, "", nullptr},
    {ids::kShowChart, Command, "Chart zeichnen..."_cp, "F7"},
    {0, Separator, "", nullptr},
    {ids::kShowNotes, Command, "~Notizfunktion aufrufen..."_cp, "F5"},
};

// Enabled here; the main window switches them with the table's protection.
constexpr MenuItem passwordMenu[] = {
    {ids::kSetPassword, Command, "Eingeben..."_cp, nullptr},
    {ids::kChangePassword, Command, "Ändern..."_cp, nullptr},
    {ids::kRemovePassword, Command, "Löschen..."_cp, nullptr},
};

// The fifth field of a Submenu row names its child items, which makes the password entries a third
// level below the menu bar. passwordMenu has to stand above this array because the initialiser
// refers to it.
constexpr MenuItem settingsMenu[] = {
    {ids::kEditSettings, Command, "~Einstellungen..."_cp, nullptr},
    {ids::kEditTemplates, Command, "~Vorlagen..."_cp, nullptr},
    {ids::kPrinterSetup, Command, "~Drucker..."_cp, nullptr},
    {0, Separator, "", nullptr},
    {ids::kPasswordMenu, Submenu, "~Password"_cp, nullptr, passwordMenu},
};

// The first three go to the help system as system commands.
constexpr MenuItem helpMenu[] = {
    {SC_HELPINDEX, SystemCommand, "Hilfe ~Index"_cp, nullptr},
    {SC_HELPEXTENDED, SystemCommand, "A~llgemeine Hilfe"_cp, nullptr},
    {SC_HELPKEYS, SystemCommand, "Hilfe für ~Kurztasten"_cp, nullptr},
    {ids::kHelpUsingHelp, Command, "Hilfe zu ~Hilfe"_cp, nullptr},
    {0, Separator, "", nullptr},
    {ids::kShowProductInfo, Command, "~Produkt Information"_cp, nullptr},
};

// kFileMenu and kEditMenu also head submenus in gridPopup, with different items there. Such an id
// therefore identifies a submenu only together with the menu it is looked up in. The settings
// title and the first item below it share a text but have different ids.
constexpr MenuItem menuBar[] = {
    {ids::kFileMenu, Submenu, "~Datei"_cp, nullptr, fileMenu},
    {ids::kEditMenu, Submenu, "~Bearbeiten"_cp, nullptr, editMenu},
    {ids::kTableMenu, Submenu, "~Tabelle"_cp, nullptr, tableMenu},
    {ids::kSettingsMenu, Submenu, "~Einstellungen"_cp, nullptr, settingsMenu},
    {ids::kHelpMenu, Submenu, "~Hilfe"_cp, nullptr, helpMenu},
};

// A subset of fileMenu under the same command ids. Creating a table is left out, and the exit
// command stands directly in gridPopup instead of here.
constexpr MenuItem gridFilePopup[] = {
    {ids::kOpenTable, Command, "Laden"_cp, nullptr},
    {ids::kSaveTable, Command, "Speichern"_cp, nullptr},
    {ids::kSaveTableAs, Command, "Speichern unter"_cp, nullptr},
};

// The two amount commands of editMenu are missing here: gridPopup offers the one with a note at
// its top level, and the one without a note is not in the pop-up at all.
constexpr MenuItem gridEditPopup[] = {
    {ids::kClearField, Command, "Feld leeren"_cp, nullptr},
    {ids::kClearRow, Command, "Zeile leeren"_cp, nullptr},
    {ids::kClearColumn, Command, "Spalte leeren"_cp, nullptr},
    {0, Separator, "", nullptr},
    {ids::kRecomputeTotals, Command, "Neu Berechnen"_cp, nullptr},
};

// "Betrag Eingeben" here enters the amount with a note, as Enter does.
constexpr MenuItem gridPopup[] = {
    {ids::kFileMenu, Submenu, "Datei"_cp, nullptr, gridFilePopup},
    {ids::kEditMenu, Submenu, "Bearbeiten"_cp, nullptr, gridEditPopup},
    {0, Separator, "", nullptr},
    {ids::kEnterAmountAndNote, Command, "Betrag Eingeben"_cp, nullptr},
    {ids::kShowNotes, Command, "Notizfunktion"_cp, nullptr},
    {ids::kShowChart, Command, "Chart zeichnen"_cp, nullptr},
    {ids::kPrintTable, Command, "Tabelle Drucken"_cp, nullptr},
    {0, Separator, "", nullptr},
    {ids::kShowProductInfo, Command, "Produkt Information"_cp, nullptr},
    {SC_HELPEXTENDED, SystemCommand, "Hilfe"_cp, nullptr},
    {0, Separator, "", nullptr},
    {ids::kExit, Command, "Programm Ende"_cp, nullptr},
};

// Two independent choices share this list: the direction above the separator and the sort field
// below it. No row states which choice is current.
constexpr MenuItem notesSortPopup[] = {
    {ids::kSortAscending, Command, "Aufsteigend"_cp, nullptr},
    {ids::kSortDescending, Command, "Absteigend"_cp, nullptr},
    {0, Separator, "", nullptr},
    {ids::kSortByAmount, Command, "Betrag"_cp, nullptr},
    {ids::kSortByDate, Command, "Datum"_cp, nullptr},
    {ids::kSortByRemark, Command, "Bemerkung"_cp, nullptr},
};

// The sort submenu sends no command itself; its id sits just below its items.
constexpr MenuItem notesPopup[] = {
    {ids::kSortMenu, Submenu, "Sortieren"_cp, nullptr, notesSortPopup},
    {0, Separator, "", nullptr},
    {ids::kNewNote, Command, "Neu"_cp, nullptr},
    {ids::kEditNote, Command, "Editieren"_cp, nullptr},
    {ids::kDeleteNote, Command, "Löschen"_cp, nullptr},
    {ids::kPrintNotes, Command, "Drucken"_cp, nullptr},
    {ids::kClearNotes, Command, "Leeren"_cp, nullptr},
    {0, Separator, "", nullptr},
    {ids::kCloseNotes, Command, "Schließen"_cp, nullptr},
};

// These items only choose what is charted; the titles for the two kinds come from the string table
// under separate ids, so "Verlauf..." here goes with "Vermögensverlauf" there.
constexpr MenuItem chartTypePopup[] = {
    {ids::chart::kIncomeExpense, Command, "Ein-Ausgaben"_cp, nullptr},
    {ids::chart::kAsset, Command, "Verlauf..."_cp, nullptr},
};

// The month items of "...von" and "...bis", January to December.
template <int first>
constexpr MenuItem monthItems[] = {
    {first + 0, Command, "Januar"_cp, nullptr},    {first + 1, Command, "Februar"_cp, nullptr},
    {first + 2, Command, "März"_cp, nullptr},      {first + 3, Command, "April"_cp, nullptr},
    {first + 4, Command, "Mai"_cp, nullptr},       {first + 5, Command, "Juni"_cp, nullptr},
    {first + 6, Command, "Juli"_cp, nullptr},      {first + 7, Command, "August"_cp, nullptr},
    {first + 8, Command, "September"_cp, nullptr}, {first + 9, Command, "Oktober"_cp, nullptr},
    {first + 10, Command, "November"_cp, nullptr}, {first + 11, Command, "Dezember"_cp, nullptr},
};

// monthItems is instantiated once for each end of the span, and month m gets the id first + m - 1,
// so March in "...von" is kFromJanuary + 2. Both January ids need eleven free ids after them, and
// the two ranges must not overlap, or two items would send the same command.
constexpr MenuItem chartPopup[] = {
    {ids::chart::kTypeSubmenu, Submenu, "Chart"_cp, nullptr, chartTypePopup},
    {ids::chart::kFromSubmenu, Submenu, "...von"_cp, nullptr, monthItems<ids::chart::kFromJanuary>},
    {ids::chart::kToSubmenu, Submenu, "...bis"_cp, nullptr, monthItems<ids::chart::kToJanuary>},
    {0, Separator, "", nullptr},
    {ids::chart::kPrint, Command, "Drucken"_cp, nullptr},
    {0, Separator, "", nullptr},
    {ids::chart::kClose, Command, "Schließen"_cp, nullptr},
};

// Only top-level menus are entered here, each under the id it is registered with; submenus are
// reached through the item rows that name them. A new pop-up needs a row of its own in this array.
constexpr MenuTemplate menus[] = {
    {ids::kMainWindow, menuBar},
    {ids::kGridPopupMenu, gridPopup},
    {ids::kNotesPopupMenu, notesPopup},
    {ids::chart::kMenu, chartPopup},
};

}  // namespace

// The span takes its length from the array, so an added row is handed over without further change.
// The array has static storage, which keeps the span valid after the return.
std::span<const res::MenuTemplate> Menus() {
    return menus;
}

}  // namespace resources
