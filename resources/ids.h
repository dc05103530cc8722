#pragma once

// The program's ids and names in one place: the resource tables and the code
// that answers them both take them from here, so a dialog, a control or a
// command is renamed or renumbered once. The numbers are those of the original
// resources and stay as they are.

namespace ids {

// Buttons every dialog shares; a dialog ends with the id of the one pressed.
inline constexpr int kOk = 405;
inline constexpr int kCancel = 607;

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
