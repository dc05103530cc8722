#pragma once

// The program's ids and names in one place: the resource tables and the code
// that answers them both take them from here, so a dialog, a control or a
// command is renamed or renumbered once. The numbers are those of the original
// resources and stay as they are.

namespace ids {

// Buttons every dialog shares; a dialog ends with the id of the one pressed.
inline constexpr int kOk = 405;
inline constexpr int kCancel = 607;

// Table editor "Tabelle Editieren" and its move-target dialog "Verschiebe
// nach...", opened by the main window's "Tabelle ~Editieren...".
inline constexpr int kTableEditDialog = 600;
inline constexpr int kTableEditRowList = 601;
inline constexpr int kTableEditInsert = 603;
inline constexpr int kTableEditRename = 604;
inline constexpr int kTableEditMove = 605;
inline constexpr int kTableEditGroup = 606;
inline constexpr int kTableEditDelete = 608;
inline constexpr int kMoveTargetDialog = 1000;
inline constexpr int kMoveTargetList = 1009;

// Template editor "Vorlagen" and its move dialog, opened by the main window's
// "Vorlagen...".
inline constexpr int kTemplateEditDialog = 1400;
inline constexpr int kTemplateEditTemplateList = 1402;
inline constexpr int kTemplateEditItemList = 1403;
inline constexpr int kTemplateEditNew = 1404;
inline constexpr int kTemplateEditTemplateGroup = 1405;
inline constexpr int kTemplateEditDeleteTemplate = 1406;
inline constexpr int kTemplateEditInsertItem = 1407;
inline constexpr int kTemplateEditRenameItem = 1408;
inline constexpr int kTemplateEditMoveItem = 1409;
inline constexpr int kTemplateEditDeleteItem = 1410;
inline constexpr int kTemplateEditCopy = 1411;
inline constexpr int kTemplateEditItemGroup = 1412;
inline constexpr int kTemplateMoveDialog = 1800;
inline constexpr int kTemplateMoveList = 1801;

// Printing: the printer selection dialog, which ends with 1 and 2 instead
// of the shared OK and Cancel, and the commands that print.
inline constexpr int kPrinterSelectionDialog = 22000;
inline constexpr int kPrinterQueueList = 22001;
inline constexpr int kPrinterSettings = 22002;
inline constexpr int kPrintFileField = 22003;
inline constexpr int kPrintFileBox = 22004;
inline constexpr int kPrinterOk = 1;
inline constexpr int kPrinterCancel = 2;
inline constexpr int kPrintTable = 1135;
inline constexpr int kPrinterSetup = 1157;
inline constexpr int kPrintNotes = 704;

// The chart window: frame, accelerator table and help entry 251, its canvas,
// pop-up menu 5002 with its commands, and the two title texts in the string
// table.
namespace chart {
inline constexpr int kWindow = 251;
inline constexpr int kCanvas = 252;
inline constexpr int kMenu = 5002;
inline constexpr int kTypeSubmenu = 22490;
inline constexpr int kFromSubmenu = 22500;
inline constexpr int kToSubmenu = 22501;
inline constexpr int kIncomeExpense = 22502;  // "Ein-Ausgaben"
inline constexpr int kAsset = 22503;          // "Verlauf..."
inline constexpr int kPrint = 22505;          // "Drucken"
inline constexpr int kFromJanuary = 22600;    // "...von": 22600 + month - 1
inline constexpr int kToJanuary = 22620;      // "...bis": 22620 + month - 1
inline constexpr int kClose = 705;            // "Schließen", Esc, F10
inline constexpr int kPrintKey = 704;         // F4
inline constexpr int kDrawKey = 720;          // F7
inline constexpr int kIncomeExpenseTitle = 320;
inline constexpr int kAssetTitle = 321;
}  // namespace chart

}  // namespace ids

namespace names {

// Files the program keeps in its working directory.
inline constexpr const char* kProfileFile = "KELBA3.INI";
inline constexpr const char* kTemplateFile = "KELBA3.TPL";
inline constexpr const char* kDefaultTable = "NONAME.TAB";

}  // namespace names
