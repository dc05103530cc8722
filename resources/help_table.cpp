// The help table: for every window its help sub-table and the panel of its
// extended help. Panel numbers are those of help/kelba3.hlp.

#include "resources/ids.h"
#include "resources/tables.h"

namespace resources {
namespace {

using res::HelpSubItem;
using res::HelpSubTable;
using res::HelpWindowEntry;

// The main window's menus and commands. The help functions and the keys help
// are carried by no menu item; the keys help is the panel the main window's
// help handler answers.
constexpr HelpSubItem mainWindowHelp[] = {
    {ids::kMainWindow, 100},
    // Datei
    {ids::kFileMenu, 110},
    {ids::kNewTable, 111},
    {ids::kNewTableFromTemplate, 112},
    {ids::kOpenTable, 113},
    {ids::kSaveTable, 114},
    {ids::kSaveTableAs, 115},
    {ids::kExit, 116},
    // Bearbeiten
    {ids::kEditMenu, 120},
    {ids::kClearField, 121},
    {ids::kClearRow, 122},
    {ids::kClearColumn, 123},
    {ids::kEnterAmount, 124},
    {ids::kEnterAmountAndNote, 125},
    {ids::kRecomputeTotals, 126},
    // Tabelle
    {ids::kTableMenu, 130},
    {ids::kEditTable, 131},
    {ids::kPrintTable, 132},
    {ids::kClearTable, 133},
    {ids::kDestroyTable, 134},
    {ids::kShowNotes, 135},
    {ids::kShowChart, 136},
    // Einstellungen
    {ids::kSettingsMenu, 140},
    {ids::kEditSettings, 141},
    {ids::kEditTemplates, 142},
    {ids::kPrinterSetup, 143},
    {ids::kPasswordMenu, 144},
    {ids::kSetPassword, 144},
    {ids::kChangePassword, 144},
    {ids::kRemovePassword, 144},
    // Hilfe
    {ids::kHelpMenu, 150},
    {ids::kHelpContents, 151},
    {ids::kHelpFunctions, 152},
    {ids::kKeysHelp, ids::kKeysHelpPanel},
    {ids::kHelpUsingHelp, 154},
    {ids::kShowProductInfo, 155},
};

// Every other window refers back to the main window's overview.
constexpr HelpSubItem overviewOnly[] = {
    {ids::kMainWindow, 100},
};

constexpr HelpSubTable subTables[] = {
    {25001, mainWindowHelp}, {25002, overviewOnly}, {25003, overviewOnly}, {25004, overviewOnly},
    {25006, overviewOnly},   {25007, overviewOnly}, {25008, overviewOnly}, {25009, overviewOnly},
    {25010, overviewOnly},   {25011, overviewOnly}, {25013, overviewOnly}, {25014, overviewOnly},
    {25015, overviewOnly},   {25017, overviewOnly}, {25018, overviewOnly}, {25019, overviewOnly},
    {25020, overviewOnly},
};

constexpr HelpWindowEntry windows[] = {
    {ids::kMainWindow, 25001, 100},
    {ids::kPrinterSelectionDialog, 25002, 200},
    {ids::kTemplateEditDialog, 25003, 300},
    {ids::kTemplateMoveDialog, 25004, 400},
    {ids::kTemplateChoiceDialog, 25006, 500},
    {ids::kMoveTargetDialog, 25007, 600},
    {ids::kTableEditDialog, 25008, 700},
    {ids::kNotesWindow, 25009, 800},
    {ids::kNewNameDialog, 25010, 900},
    {ids::kSettingsDialog, 25011, 1000},
    {ids::kPasswordPromptDialog, 25013, 1200},
    {ids::kChangePasswordDialog, 25014, 1300},
    {ids::kNewPasswordDialog, 25015, 1400},
    {ids::kProductInfoDialog, 25017, 1600},
    {ids::kNoteEntryDialog, 25018, 1700},
    {ids::kAmountDialog, 25019, 1800},
    {ids::chart::kWindow, 25020, 1900},
};

constexpr res::HelpTable helpTables[] = {
    {ids::kHelpTable, windows, subTables},
};

}  // namespace

std::span<const res::HelpTable> HelpTables() {
    return helpTables;
}

}  // namespace resources
