// Help table 25000: for every window its help sub-table and the panel of its
// extended help. Panel numbers are those of help/kelba3.hlp.

#include "resources/tables.h"

namespace resources {
namespace {

using res::HelpSubItem;
using res::HelpSubTable;
using res::HelpWindowEntry;

// The main window's menus and commands. 1169 and 1170 are carried by no menu
// item; 1170 is the keys help, which the main window's help handler answers.
constexpr HelpSubItem mainWindowHelp[] = {
    {250, 100},
    // Datei
    {1100, 110},
    {1102, 111},
    {1103, 112},
    {1105, 113},
    {1110, 114},
    {1115, 115},
    {1125, 116},
    // Bearbeiten
    {1151, 120},
    {1552, 121},
    {1153, 122},
    {1154, 123},
    {1126, 124},
    {1127, 125},
    {1129, 126},
    // Tabelle
    {1132, 130},
    {1133, 131},
    {1135, 132},
    {1140, 133},
    {1142, 134},
    {1145, 135},
    {1144, 136},
    // Einstellungen
    {1155, 140},
    {1156, 141},
    {1165, 142},
    {1157, 143},
    {1158, 144},
    {1160, 144},
    {1161, 144},
    {1162, 144},
    // Hilfe
    {1167, 150},
    {1168, 151},
    {1169, 152},
    {1170, 153},
    {1175, 154},
    {1180, 155},
};

// Every other window refers back to the main window's overview.
constexpr HelpSubItem overviewOnly[] = {
    {250, 100},
};

constexpr HelpSubTable subTables[] = {
    {25001, mainWindowHelp}, {25002, overviewOnly}, {25003, overviewOnly}, {25004, overviewOnly},
    {25006, overviewOnly},   {25007, overviewOnly}, {25008, overviewOnly}, {25009, overviewOnly},
    {25010, overviewOnly},   {25011, overviewOnly}, {25013, overviewOnly}, {25014, overviewOnly},
    {25015, overviewOnly},   {25017, overviewOnly}, {25018, overviewOnly}, {25019, overviewOnly},
    {25020, overviewOnly},
};

constexpr HelpWindowEntry windows[] = {
    {250, 25001, 100},    // main window
    {22000, 25002, 200},  // printer selection
    {1400, 25003, 300},   // templates
    {1800, 25004, 400},   // template item move
    {1700, 25006, 500},   // template choice
    {1000, 25007, 600},   // row move
    {600, 25008, 700},    // table editor
    {700, 25009, 800},    // notes window
    {200, 25010, 900},    // new name
    {1300, 25011, 1000},  // settings
    {500, 25013, 1200},   // password prompt
    {1500, 25014, 1300},  // change password
    {1900, 25015, 1400},  // new password
    {400, 25017, 1600},   // product information
    {900, 25018, 1700},   // note entry
    {800, 25019, 1800},   // amount
    {251, 25020, 1900},   // chart window
};

constexpr res::HelpTable helpTables[] = {
    {25000, windows, subTables},
};

}  // namespace

std::span<const res::HelpTable> HelpTables() {
    return helpTables;
}

}  // namespace resources
