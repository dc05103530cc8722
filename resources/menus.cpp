// Menu bar 250 of the main window, its grid pop-up menu 5000, the pop-up
// menu 5001 of the notes window and the pop-up menu 5002 of the chart
// window. "~" marks the mnemonic; the key label is shown after the text.

#include "platform/core/istring.h"
#include "resources/ids.h"
#include "resources/tables.h"

namespace resources {
namespace {

using enum res::MenuItemKind;
using res::MenuItem;
using res::MenuTemplate;

constexpr MenuItem fileMenu[] = {
    {1102, Command, "Tabelle ~neu anlegen..."_cp, nullptr},
    {1103, Command, "Tabelle nach Vorlage..."_cp, nullptr},
    {0, Separator, "", nullptr},
    {1105, Command, "Tabelle ~Laden..."_cp, "F3"},
    {1110, Command, "Tabelle ~Speichern"_cp, "F2"},
    {1115, Command, "Speichern ~unter..."_cp, "Alt-F2"},
    {0, Separator, "", nullptr},
    {1125, Command, "Programm ~Ende"_cp, "Alt-F4"},
};

constexpr MenuItem editMenu[] = {
    {1552, Command, "Feld leeren..."_cp, "F6"},
    {1153, Command, "Zeile leeren..."_cp, nullptr},
    {1154, Command, "Spalte leeren..."_cp, nullptr},
    {0, Separator, "", nullptr},
    {1126, Command, "Betrag Eingeben..."_cp, "Shift-RET"},
    {1127, Command, "Betrag/Notiz Eingeben..."_cp, "RET"},
    {0, Separator, "", nullptr},
    {1129, Command, "Neu ~Berechnen"_cp, "F9"},
};

constexpr MenuItem tableMenu[] = {
    {1133, Command, "Tabelle ~Editieren..."_cp, nullptr},
    {1135, Command, "Tabelle ~Drucken..."_cp, "F4"},
    {1140, Command, "Tabelle ~Leeren..."_cp, nullptr},
    {1142, Command, "Tabelle ~Vernichten..."_cp, nullptr},
    {0, Separator, "", nullptr},
    {1144, Command, "Chart zeichnen..."_cp, "F7"},
    {0, Separator, "", nullptr},
    {1145, Command, "~Notizfunktion aufrufen..."_cp, "F5"},
};

// Enabled here; the main window switches them with the table's protection.
constexpr MenuItem passwordMenu[] = {
    {1160, Command, "Eingeben..."_cp, nullptr},
    {1161, Command, "Ändern..."_cp, nullptr},
    {1162, Command, "Löschen..."_cp, nullptr},
};

constexpr MenuItem settingsMenu[] = {
    {1156, Command, "~Einstellungen..."_cp, nullptr},
    {1165, Command, "~Vorlagen..."_cp, nullptr},
    {1157, Command, "~Drucker..."_cp, nullptr},
    {0, Separator, "", nullptr},
    {1158, Submenu, "~Password"_cp, nullptr, passwordMenu},
};

// The first three go to the help system as system commands.
constexpr MenuItem helpMenu[] = {
    {32787, SystemCommand, "Hilfe ~Index"_cp, nullptr},
    {32788, SystemCommand, "A~llgemeine Hilfe"_cp, nullptr},
    {32786, SystemCommand, "Hilfe für ~Kurztasten"_cp, nullptr},
    {1175, Command, "Hilfe zu ~Hilfe"_cp, nullptr},
    {0, Separator, "", nullptr},
    {1180, Command, "~Produkt Information"_cp, nullptr},
};

constexpr MenuItem menuBar[] = {
    {1100, Submenu, "~Datei"_cp, nullptr, fileMenu},
    {1151, Submenu, "~Bearbeiten"_cp, nullptr, editMenu},
    {1132, Submenu, "~Tabelle"_cp, nullptr, tableMenu},
    {1155, Submenu, "~Einstellungen"_cp, nullptr, settingsMenu},
    {1167, Submenu, "~Hilfe"_cp, nullptr, helpMenu},
};

constexpr MenuItem gridFilePopup[] = {
    {1105, Command, "Laden"_cp, nullptr},
    {1110, Command, "Speichern"_cp, nullptr},
    {1115, Command, "Speichern unter"_cp, nullptr},
};

constexpr MenuItem gridEditPopup[] = {
    {1552, Command, "Feld leeren"_cp, nullptr},   {1153, Command, "Zeile leeren"_cp, nullptr},
    {1154, Command, "Spalte leeren"_cp, nullptr}, {0, Separator, "", nullptr},
    {1129, Command, "Neu Berechnen"_cp, nullptr},
};

// "Betrag Eingeben" here sends 1127, the amount with a note, as Enter does.
constexpr MenuItem gridPopup[] = {
    {1100, Submenu, "Datei"_cp, nullptr, gridFilePopup},
    {1151, Submenu, "Bearbeiten"_cp, nullptr, gridEditPopup},
    {0, Separator, "", nullptr},
    {1127, Command, "Betrag Eingeben"_cp, nullptr},
    {1145, Command, "Notizfunktion"_cp, nullptr},
    {1144, Command, "Chart zeichnen"_cp, nullptr},
    {1135, Command, "Tabelle Drucken"_cp, nullptr},
    {0, Separator, "", nullptr},
    {1180, Command, "Produkt Information"_cp, nullptr},
    {32788, SystemCommand, "Hilfe"_cp, nullptr},
    {0, Separator, "", nullptr},
    {1125, Command, "Programm Ende"_cp, nullptr},
};

constexpr MenuItem notesSortPopup[] = {
    {22101, Command, "Aufsteigend"_cp, nullptr},
    {22102, Command, "Absteigend"_cp, nullptr},
    {0, Separator, "", nullptr},
    {22103, Command, "Betrag"_cp, nullptr},
    {22104, Command, "Datum"_cp, nullptr},
    {22105, Command, "Bemerkung"_cp, nullptr},
};

// The sort submenu sends no command itself; its id sits just below its items.
constexpr MenuItem notesPopup[] = {
    {22100, Submenu, "Sortieren"_cp, nullptr, notesSortPopup},
    {0, Separator, "", nullptr},
    {702, Command, "Neu"_cp, nullptr},
    {703, Command, "Editieren"_cp, nullptr},
    {608, Command, "Löschen"_cp, nullptr},
    {704, Command, "Drucken"_cp, nullptr},
    {709, Command, "Leeren"_cp, nullptr},
    {0, Separator, "", nullptr},
    {705, Command, "Schließen"_cp, nullptr},
};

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

constexpr MenuItem chartPopup[] = {
    {ids::chart::kTypeSubmenu, Submenu, "Chart"_cp, nullptr, chartTypePopup},
    {ids::chart::kFromSubmenu, Submenu, "...von"_cp, nullptr, monthItems<ids::chart::kFromJanuary>},
    {ids::chart::kToSubmenu, Submenu, "...bis"_cp, nullptr, monthItems<ids::chart::kToJanuary>},
    {0, Separator, "", nullptr},
    {ids::chart::kPrint, Command, "Drucken"_cp, nullptr},
    {0, Separator, "", nullptr},
    {ids::chart::kClose, Command, "Schließen"_cp, nullptr},
};

constexpr MenuTemplate menus[] = {
    {250, menuBar},
    {5000, gridPopup},
    {5001, notesPopup},
    {ids::chart::kMenu, chartPopup},
};

}  // namespace

std::span<const res::MenuTemplate> Menus() {
    return menus;
}

}  // namespace resources
