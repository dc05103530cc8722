#pragma once

// The program's ids and names in one place: the resource tables and the code
// that answers them both take them from here, so a dialog, a control or a
// command is renamed or renumbered once. The numbers stay as they are;
// tests/resources pins each one.
//
// Plain constants with no includes, so every folder may use this header, the
// data library too. A window's ids stand in a section of their own; a window
// that comes later adds its section.

namespace ids {

// ------------------------------------------------------------ every dialog

// Buttons every dialog shares; a dialog ends with the id of the one pressed.
inline constexpr int kOk = 405;
inline constexpr int kCancel = 607;

// ------------------------------------------------------------ main window

// The frame, with its menu bar, accelerator table and tool bar of the same id.
inline constexpr int kMainWindow = 250;
inline constexpr int kProgramIcon = 260;

// The grid: 13 screen rows by 4 screen columns, both counted from 1. The
// controls are numbered row by row, so these are the only places that know
// the arithmetic.
inline constexpr int kGridRows = 13;
inline constexpr int kGridColumns = 4;

// The amount cell of a screen row and column: 101 to 152.
constexpr int GridCell(int screenRow, int screenColumn) {
    return 101 + (screenRow - 1) * kGridColumns + (screenColumn - 1);
}

// The screen place of an amount cell; {0, 0} for any other id.
struct GridPlace {
    int row = 0;
    int column = 0;
};
constexpr GridPlace GridCellPlace(int id) {
    if (id < GridCell(1, 1) || id > GridCell(kGridRows, kGridColumns)) return {};
    return {(id - GridCell(1, 1)) / kGridColumns + 1, (id - GridCell(1, 1)) % kGridColumns + 1};
}

constexpr int RowName(int screenRow) {  // 153 to 165
    return 152 + screenRow;
}
constexpr int RowTotal(int screenRow) {  // 166 to 178
    return 165 + screenRow;
}
constexpr int MonthHeader(int screenColumn) {  // 179 to 182
    return 178 + screenColumn;
}
constexpr int MonthSum(int screenColumn) {  // 183 to 186
    return 182 + screenColumn;
}
inline constexpr int kGrandTotal = 187;
inline constexpr int kTotalHeading = 204;  // "Gesamt"
inline constexpr int kMonthScrollBar = 251;
inline constexpr int kRowScrollBar = 253;

// Grid cursor commands (keys and scroll-bar arrows).
inline constexpr int kCursorLeft = 1001;
inline constexpr int kCursorRight = 1002;
inline constexpr int kCursorDown = 1003;
inline constexpr int kCursorUp = 1004;
inline constexpr int kPageLeft = 1005;   // Home
inline constexpr int kPageRight = 1006;  // End
inline constexpr int kPageDown = 1007;
inline constexpr int kPageUp = 1008;

// Menu "Datei".
inline constexpr int kFileMenu = 1100;
inline constexpr int kNewTable = 1102;
inline constexpr int kNewTableFromTemplate = 1103;
inline constexpr int kOpenTable = 1105;
inline constexpr int kSaveTable = 1110;
inline constexpr int kSaveTableAs = 1115;
// Sent by the title bar's or the window manager's close, so that a modified
// table can be saved before the exit question.
inline constexpr int kCloseFromTitleBar = 1124;
inline constexpr int kExit = 1125;

// Menu "Bearbeiten".
inline constexpr int kEditMenu = 1151;
inline constexpr int kClearField = 1552;
inline constexpr int kClearRow = 1153;
inline constexpr int kClearColumn = 1154;
inline constexpr int kEnterAmount = 1126;
inline constexpr int kEnterAmountAndNote = 1127;
inline constexpr int kRecomputeTotals = 1129;

// Menu "Tabelle".
inline constexpr int kTableMenu = 1132;
inline constexpr int kEditTable = 1133;
inline constexpr int kPrintTable = 1135;
inline constexpr int kClearTable = 1140;
inline constexpr int kDestroyTable = 1142;
inline constexpr int kShowChart = 1144;
inline constexpr int kShowNotes = 1145;
// Alt+F5 sends it; it runs nothing.
inline constexpr int kAltF5 = 1150;

// Menu "Einstellungen" with its "Password" submenu.
inline constexpr int kSettingsMenu = 1155;
inline constexpr int kEditSettings = 1156;
inline constexpr int kPrinterSetup = 1157;
inline constexpr int kPasswordMenu = 1158;
inline constexpr int kSetPassword = 1160;
inline constexpr int kChangePassword = 1161;
inline constexpr int kRemovePassword = 1162;
inline constexpr int kEditTemplates = 1165;

// Menu "Hilfe". Help index, general help and keys help are the layer's
// system commands SC_HELPINDEX, SC_HELPEXTENDED and SC_HELPKEYS.
inline constexpr int kHelpMenu = 1167;
inline constexpr int kHelpContents = 1168;   // the tool bar's "Hilfe"
inline constexpr int kHelpFunctions = 1169;  // in the help table only
inline constexpr int kKeysHelp = 1170;       // in the help table only
inline constexpr int kHelpUsingHelp = 1175;
inline constexpr int kShowProductInfo = 1180;

// The grid's pop-up menu (right button).
inline constexpr int kGridPopupMenu = 5000;

// String table: the month names, January first.
constexpr int MonthName(int month) {  // 300 to 311
    return 299 + month;
}

// Help table of the main window and its panel of the keys help.
inline constexpr int kHelpTable = 25000;
inline constexpr int kKeysHelpPanel = 153;

// ------------------------------------------------------------ small dialogs

inline constexpr int kNewNameDialog = 200;
inline constexpr int kNameField = 201;

inline constexpr int kProductInfoDialog = 400;
inline constexpr int kProductName = 401;
inline constexpr int kProductFrame = 411;
inline constexpr int kVersionText = 412;
inline constexpr int kProductIcon = 261;  // control and icon

inline constexpr int kPasswordPromptDialog = 500;
inline constexpr int kPasswordPromptField = 501;

inline constexpr int kAmountDialog = 800;
inline constexpr int kAmountField = 801;

inline constexpr int kSettingsDialog = 1300;
inline constexpr int kStartWithLastTableBox = 1301;
inline constexpr int kProtectBox = 1306;
inline constexpr int kSecurityGroup = 1308;
inline constexpr int kEncryptBox = 1309;
inline constexpr int kStartAtCurrentMonthBox = 1310;
inline constexpr int kTableGroup = 1311;

// The new-password dialog has the change dialog's two new-password fields
// and their group box.
inline constexpr int kChangePasswordDialog = 1500;
inline constexpr int kNewPasswordDialog = 1900;
inline constexpr int kOldPasswordField = 1501;
inline constexpr int kNewPasswordField = 1502;
inline constexpr int kRepeatPasswordField = 1503;
inline constexpr int kOldPasswordGroup = 1504;
inline constexpr int kNewPasswordGroup = 1505;

inline constexpr int kTemplateChoiceDialog = 1700;
inline constexpr int kTemplateList = 1601;

// ------------------------------------------------------------ editors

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

// ------------------------------------------------------------ notes

// The note entry dialog.
inline constexpr int kNoteEntryDialog = 900;
inline constexpr int kNoteAmountField = 901;
inline constexpr int kNoteDateField = 902;
inline constexpr int kNoteRemarkField = 903;
inline constexpr int kNoteAmountLabel = 904;
inline constexpr int kNoteDateLabel = 905;
inline constexpr int kNoteGroup = 906;

// The notes window: its canvases, the list and the buttons, whose ids are
// also the commands of its keys and pop-up menu.
inline constexpr int kNotesWindow = 700;
inline constexpr int kNotesCanvas = 23000;
inline constexpr int kNotesButtonCanvas = 23002;
inline constexpr int kNotesList = 708;
inline constexpr int kNewNote = 702;
inline constexpr int kEditNote = 703;
inline constexpr int kDeleteNote = 608;
inline constexpr int kPrintNotes = 704;
inline constexpr int kClearNotes = 709;
inline constexpr int kCloseNotes = 705;         // "Schließen": asks before saving
inline constexpr int kCloseNotesAndSave = 706;  // F10: saves without asking

// The pop-up menu of the list; the sort submenu sends no command itself.
inline constexpr int kNotesPopupMenu = 5001;
inline constexpr int kSortMenu = 22100;
inline constexpr int kSortAscending = 22101;
inline constexpr int kSortDescending = 22102;
inline constexpr int kSortByAmount = 22103;
inline constexpr int kSortByDate = 22104;
inline constexpr int kSortByRemark = 22105;

// ------------------------------------------------------------ printing

// The printer selection dialog, which ends with 1 and 2 instead of the shared
// OK and Cancel. The commands that print are with their menus and windows.
inline constexpr int kPrinterSelectionDialog = 22000;
inline constexpr int kPrinterQueueList = 22001;
inline constexpr int kPrinterSettings = 22002;
inline constexpr int kPrintFileField = 22003;
inline constexpr int kPrintFileBox = 22004;
inline constexpr int kPrinterOk = 1;
inline constexpr int kPrinterCancel = 2;

// ------------------------------------------------------------ chart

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
// The profile application under which the notes and the chart window keep
// their places and settings.
inline constexpr const char* kClientWin = "ClientWin";
// The help library, looked for in the working directory and beside the
// program.
inline constexpr const char* kHelpLibrary = "kelba3.hlp";

}  // namespace names
