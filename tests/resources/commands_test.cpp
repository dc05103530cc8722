/*
 * Checks the program's menus, accelerator tables and help panel table against expectations written
 * out by hand. One expected table of the main window's commands feeds several tests, which compare
 * it in turn with the menu bar, the pop-up menu, the keys and the help panels, so a new command or
 * key needs its row there as well as in the resources. Small lookup helpers flatten a menu tree or
 * turn an accelerator table into a map. The remaining tests carry their own expectations for menu
 * structure, mnemonics, the notes and chart menus and the dialogs' keys.
 */
#include <cctype>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "platform/window/iwindow.h"
#include "resource_fixture.h"
#include "resources/ids.h"

using res::MenuItem;
using res::MenuItemKind;
using res::VirtualKey;

namespace {

// A key together with its modifier bits, usable as a map key. The defaulted comparison orders by
// key first and then by modifiers, so F4 and Alt-F4 are two separate entries; it also supplies the
// equality that comparing whole maps needs.
struct Key {
    VirtualKey key;
    std::uint32_t modifiers;
    friend auto operator<=>(const Key&, const Key&) = default;
};

// The main window's commands: menu bar text, pop-up text, keys, help panel.
struct Command {
    int id;
    const char* menuText;   // nullptr: not in the menu bar
    const char* popupText;  // nullptr: not in the grid's pop-up menu
    // Empty when no accelerator sends the command. A command may have several keys, as the Enter
    // commands do with Enter and Newline.
    std::vector<Key> keys;
    int helpPanel;  // 0: none
};

// The expected commands, built on the first call and shared by reference afterwards. A nullptr
// text is an expectation too: the tests then demand that the command is absent from that menu.
const std::vector<Command>& commandTable() {
    using enum VirtualKey;
    // The two texts of a row are independent: kEnterAmountAndNote reads "Betrag/Notiz Eingeben..."
    // in the menu bar but "Betrag Eingeben" in the pop-up. Help panels may repeat, as 144 does for
    // the three password commands. Rows with neither text nor keys, such as kHelpContents, still
    // count as known commands and still need their panel.
    static const std::vector<Command> table = {
        {ids::kCursorLeft, nullptr, nullptr, {{Left, 0}}, 0},
        {ids::kCursorRight, nullptr, nullptr, {{Right, 0}}, 0},
        {ids::kCursorDown, nullptr, nullptr, {{Down, 0}}, 0},
        {ids::kCursorUp, nullptr, nullptr, {{Up, 0}}, 0},
        {ids::kPageLeft, nullptr, nullptr, {{Home, 0}}, 0},
        {ids::kPageRight, nullptr, nullptr, {{End, 0}}, 0},
        {ids::kPageDown, nullptr, nullptr, {{PageDown, 0}}, 0},
        {ids::kPageUp, nullptr, nullptr, {{PageUp, 0}}, 0},
        {ids::kNewTable, "Tabelle ~neu anlegen...", nullptr, {}, 111},
        {ids::kNewTableFromTemplate, "Tabelle nach Vorlage...", nullptr, {}, 112},
        {ids::kOpenTable, "Tabelle ~Laden...", "Laden", {{F3, 0}}, 113},
        {ids::kSaveTable, "Tabelle ~Speichern", "Speichern", {{F2, 0}}, 114},
        {ids::kSaveTableAs, "Speichern ~unter...", "Speichern unter", {{F2, res::Alt}}, 115},
        {ids::kExit, "Programm ~Ende", "Programm Ende", {{F4, res::Alt}}, 116},
        {ids::kClearField, "Feld leeren...", "Feld leeren", {{F6, 0}}, 121},
        {ids::kClearRow, "Zeile leeren...", "Zeile leeren", {}, 122},
        {ids::kClearColumn, "Spalte leeren...", "Spalte leeren", {}, 123},
        {ids::kEnterAmount,
         "Betrag Eingeben...",
         nullptr,
         {{Enter, res::Shift}, {Newline, res::Shift}},
         124},
        {ids::kEnterAmountAndNote,
         "Betrag/Notiz Eingeben...",
         "Betrag Eingeben",
         {{Enter, 0}, {Newline, 0}},
         125},
        {ids::kRecomputeTotals, "Neu ~Berechnen", "Neu Berechnen", {{F9, 0}}, 126},
        {ids::kEditTable, "Tabelle ~Editieren...", nullptr, {}, 131},
        {ids::kPrintTable, "Tabelle ~Drucken...", "Tabelle Drucken", {{F4, 0}}, 132},
        {ids::kClearTable, "Tabelle ~Leeren...", nullptr, {}, 133},
        {ids::kDestroyTable, "Tabelle ~Vernichten...", nullptr, {}, 134},
        {ids::kShowChart, "Chart zeichnen...", "Chart zeichnen", {{F7, 0}}, 136},
        {ids::kShowNotes, "~Notizfunktion aufrufen...", "Notizfunktion", {{F5, 0}}, 135},
        {ids::kEditSettings, "~Einstellungen...", nullptr, {}, 141},
        {ids::kEditTemplates, "~Vorlagen...", nullptr, {}, 142},
        {ids::kPrinterSetup, "~Drucker...", nullptr, {}, 143},
        {ids::kSetPassword, "Eingeben...", nullptr, {}, 144},
        {ids::kChangePassword, "Ändern...", nullptr, {}, 144},
        {ids::kRemovePassword, "Löschen...", nullptr, {}, 144},
        {ids::kHelpContents, nullptr, nullptr, {}, 151},
        {ids::kHelpUsingHelp, "Hilfe zu ~Hilfe", nullptr, {}, 154},
        {ids::kShowProductInfo, "~Produkt Information", "Produkt Information", {}, 155},
        {ids::kAltF5, nullptr, nullptr, {{F5, res::Alt}}, 0},
    };
    return table;
}

// Every item of a menu tree, depth first.
void collect(std::span<const MenuItem> items, std::vector<const MenuItem*>& out) {
    for (const auto& item : items) {
        // The submenu entry goes in before its children, so lookups find submenus as well as their
        // items. Separators are collected too, and callers filter by kind. The pointers refer to
        // the menu's own items, not to copies, so they are good only as long as that menu data
        // exists.
        out.push_back(&item);
        if (item.kind == MenuItemKind::Submenu) collect(item.submenu, out);
    }
}
std::vector<const MenuItem*> itemsOf(int menuId) {
    std::vector<const MenuItem*> out;
    // An unknown menu id gives an empty list, which findItem turns into nullptr.
    if (const auto* m = res::findMenu(menuId)) collect(m->items, out);
    return out;
}
// Returns the first match in depth-first order, at whatever depth it stands, or nullptr.
// Separators are passed over so that the id of one can't be taken for a command or submenu.
const MenuItem* findItem(int menuId, int id) {
    for (const auto* item : itemsOf(menuId))
        if (item->id == id && item->kind != MenuItemKind::Separator) return item;
    return nullptr;
}

// The accelerator table as a map from key to command, empty if there is no such table. A key
// listed twice collapses into one entry holding the later command, which is why the tests compare
// the number of raw entries as well as the map.
std::map<Key, int> keysOf(int tableId) {
    std::map<Key, int> out;
    const auto* t = res::findAccelerators(tableId);
    if (!t) return out;
    for (const auto& e : t->entries) out[{e.key, e.modifiers}] = e.command;
    return out;
}

// "F3", "Alt-F2", "Shift-RET", "RET" as the accelerator keys they stand for;
// Return means both Enter keys.
std::vector<Key> parseLabel(std::string label) {
    std::uint32_t modifiers = 0;
    // Strips one prefix per round and collects its bit, so prefixes may be combined in either
    // order. "Alt-F2" becomes the Alt bit and the rest "F2"; the loop ends at the first text
    // without a known prefix.
    for (;;) {
        if (label.starts_with("Alt-")) {
            modifiers |= res::Alt;
            label.erase(0, 4);
        } else if (label.starts_with("Shift-")) {
            modifiers |= res::Shift;
            label.erase(0, 6);
        } else if (label.starts_with("Ctrl-")) {
            modifiers |= res::Ctrl;
            label.erase(0, 5);
        } else {
            break;
        }
    }
    if (label == "RET") return {{VirtualKey::Enter, modifiers}, {VirtualKey::Newline, modifiers}};
    // The length test keeps a lone "F" away from stoi, which throws when it finds no digits.
    if (label.size() >= 2 && label[0] == 'F') {
        int n = std::stoi(label.substr(1));
        // Relies on F1 to F12 being consecutive enumerators: "F3" gives n = 3 and so F1 + 2. A
        // number outside 1 to 12 falls through to the empty result.
        if (n >= 1 && n <= 12)
            return {{static_cast<VirtualKey>(static_cast<int>(VirtualKey::F1) + n - 1), modifiers}};
    }
    // Empty means the label names no key known here; KeyLabelsNameKeysThatSendTheirCommand treats
    // that as a failure.
    return {};
}

}  // namespace

class CommandTable : public ResourceTest {};

TEST_F(CommandTable, MenuBarCarriesEachCommandWithItsText) {
    for (const auto& c : commandTable()) {
        const auto* item = findItem(ids::kMainWindow, c.id);
        if (!c.menuText) {
            EXPECT_EQ(item, nullptr) << c.id;
            continue;
        }
        // Has to be an ASSERT, since the next checks dereference the item. It ends the whole test,
        // so rows after a missing command are not compared in that run.
        ASSERT_NE(item, nullptr) << c.id;
        EXPECT_EQ(item->kind, MenuItemKind::Command) << c.id;
        EXPECT_EQ(utf8(item->text), c.menuText) << c.id;
    }
}

TEST_F(CommandTable, PopupMenuCarriesItsCommands) {
    for (const auto& c : commandTable()) {
        const auto* item = findItem(ids::kGridPopupMenu, c.id);
        if (!c.popupText) {
            EXPECT_EQ(item, nullptr) << c.id;
            continue;
        }
        ASSERT_NE(item, nullptr) << c.id;
        EXPECT_EQ(utf8(item->text), c.popupText) << c.id;
    }
}

// Compares whole maps, so a missing key, an extra key and a key sent to the wrong command all
// fail.
TEST_F(CommandTable, AcceleratorTableHoldsEachKeyAndNoOther) {
    std::map<Key, int> want;
    for (const auto& c : commandTable())
        for (const auto& k : c.keys) want[k] = c.id;
    EXPECT_EQ(keysOf(ids::kMainWindow), want);
    // The map has already merged repeated keys, so only the raw entry count can show a duplicate:
    // two entries for F3 would still make one map entry.
    EXPECT_EQ(res::findAccelerators(ids::kMainWindow)->entries.size(), want.size())
        << "a key listed twice";
    for (const auto& e : res::findAccelerators(ids::kMainWindow)->entries)
        EXPECT_FALSE(e.systemCommand);
}

// The reverse of the two menu tests: those start from the expected table, this one starts from the
// menus and finds items the table doesn't list. Submenus, separators and system commands are left
// out, as the help items of that last kind have no row in the table.
TEST_F(CommandTable, EveryMenuCommandIsAKnownCommand) {
    std::set<int> known;
    for (const auto& c : commandTable()) known.insert(c.id);
    for (int menu : {ids::kMainWindow, ids::kGridPopupMenu}) {
        for (const auto* item : itemsOf(menu)) {
            if (item->kind == MenuItemKind::Command) {
                EXPECT_TRUE(known.count(item->id)) << "menu " << menu << " item " << item->id;
            }
        }
    }
}

// Follows each label in the menu bar to its key and from there to the command, which must be the
// item's own. For "RET" both Enter and Newline have to lead there.
TEST_F(CommandTable, KeyLabelsNameKeysThatSendTheirCommand) {
    const auto keys = keysOf(ids::kMainWindow);
    int labelled = 0;
    for (const auto* item : itemsOf(ids::kMainWindow)) {
        if (!item->keyLabel) continue;
        ++labelled;
        const auto parsed = parseLabel(item->keyLabel);
        ASSERT_FALSE(parsed.empty()) << "label " << item->keyLabel;
        for (const auto& k : parsed) {
            auto it = keys.find(k);
            ASSERT_NE(it, keys.end()) << item->keyLabel;
            EXPECT_EQ(it->second, item->id) << item->keyLabel;
        }
    }
    // Eleven rows of commandTable have both a menu bar text and keys, from kOpenTable with F3 to
    // kShowNotes with F5. The count catches a label that was dropped, which the loop would pass
    // over; a new command with a menu text and a key raises it by one.
    EXPECT_EQ(labelled, 11);
}

TEST_F(CommandTable, HelpSubTableGivesEachCommandItsPanel) {
    const auto* help = res::findHelpTable(ids::kHelpTable);
    ASSERT_NE(help, nullptr);
    const res::HelpSubTable* main = nullptr;
    // 25001 is the sub-table compared with the main window's commands.
    for (const auto& s : help->subTables)
        if (s.id == 25001) main = &s;
    ASSERT_NE(main, nullptr);
    std::map<int, int> panels;
    for (const auto& item : main->items) {
        // emplace refuses an id that is already there, so a repeated item is reported here instead
        // of vanishing in the map.
        EXPECT_TRUE(panels.emplace(item.id, item.panel).second) << "twice: " << item.id;
    }
    // Starts with the entries that have no row in commandTable, mainly the submenus, and then adds
    // the commands with a panel. As the maps must be equal, a command with panel 0, such as a
    // cursor key, must not appear in the help table at all.
    std::map<int, int> want = {
        {ids::kMainWindow, 100}, {ids::kFileMenu, 110},      {ids::kEditMenu, 120},
        {ids::kTableMenu, 130},  {ids::kSettingsMenu, 140},  {ids::kPasswordMenu, 144},
        {ids::kHelpMenu, 150},   {ids::kHelpFunctions, 152}, {ids::kKeysHelp, 153}};
    for (const auto& c : commandTable())
        if (c.helpPanel) want[c.id] = c.helpPanel;
    EXPECT_EQ(panels, want);
}

class Menus : public ResourceTest {};

TEST_F(Menus, MenuBarHasItsFiveSubmenusInOrder) {
    const auto* bar = res::findMenu(ids::kMainWindow);
    ASSERT_NE(bar, nullptr);
    // A vector rather than a map, because the order of the submenus is part of what is checked.
    std::vector<std::pair<int, std::string>> top;
    for (const auto& item : bar->items) {
        EXPECT_EQ(item.kind, MenuItemKind::Submenu);
        top.emplace_back(item.id, utf8(item.text));
    }
    EXPECT_EQ(top, (std::vector<std::pair<int, std::string>>{{ids::kFileMenu, "~Datei"},
                                                             {ids::kEditMenu, "~Bearbeiten"},
                                                             {ids::kTableMenu, "~Tabelle"},
                                                             {ids::kSettingsMenu, "~Einstellungen"},
                                                             {ids::kHelpMenu, "~Hilfe"}}));
    // The password menu is not one of the five top entries; findItem reaches it further down the
    // tree.
    const auto* password = findItem(ids::kMainWindow, ids::kPasswordMenu);
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->kind, MenuItemKind::Submenu);
    std::vector<int> itemIds;
    // Takes the ids without filtering, so a separator between the three commands would fail the
    // comparison.
    for (const auto& item : password->submenu) itemIds.push_back(item.id);
    EXPECT_EQ(itemIds,
              (std::vector<int>{ids::kSetPassword, ids::kChangePassword, ids::kRemovePassword}));
}

TEST_F(Menus, HelpItemsAreSystemCommandsAndNothingElseIs) {
    const std::set<int> system = {SC_HELPKEYS, SC_HELPINDEX, SC_HELPEXTENDED};
    for (int menu :
         {ids::kMainWindow, ids::kGridPopupMenu, ids::kNotesPopupMenu, ids::chart::kMenu}) {
        for (const auto* item : itemsOf(menu)) {
            // Checks both directions: the three help ids must be system commands, and any other
            // item, submenus and separators included, must not be.
            if (system.count(item->id)) {
                EXPECT_EQ(item->kind, MenuItemKind::SystemCommand) << item->id;
            } else {
                EXPECT_NE(item->kind, MenuItemKind::SystemCommand) << item->id;
            }
        }
    }
    EXPECT_EQ(utf8(findItem(ids::kMainWindow, SC_HELPINDEX)->text), "Hilfe ~Index");
    EXPECT_EQ(utf8(findItem(ids::kMainWindow, SC_HELPEXTENDED)->text), "A~llgemeine Hilfe");
    EXPECT_EQ(utf8(findItem(ids::kMainWindow, SC_HELPKEYS)->text), "Hilfe für ~Kurztasten");
    // The pop-up's "Hilfe" is the general help.
    EXPECT_EQ(utf8(findItem(ids::kGridPopupMenu, SC_HELPEXTENDED)->text), "Hilfe");
}

TEST_F(Menus, MnemonicsAreSingleAndUniqueWithinEachMenu) {
    // Held in a std::function because the lambda calls itself for submenus, which it can't do
    // through a variable declared with auto. The owner id serves only the failure messages.
    std::function<void(std::span<const MenuItem>, int)> check = [&](auto items, int owner) {
        // A fresh set for each menu level, since a letter has to be unique only among its
        // neighbours: "~Datei" in the bar and "Tabelle ~Drucken..." in a submenu may both use d.
        std::set<char> letters;
        for (const auto& item : items) {
            if (item.kind == MenuItemKind::Separator) {
                EXPECT_STREQ(item.text, "") << "separator in " << owner;
                continue;
            }
            std::string text = item.text;
            auto first = text.find('~');
            // Looks for a second tilde after the first. Without a first one the search starts at 0
            // and again finds none, so plain texts pass.
            EXPECT_EQ(text.find('~', first == std::string::npos ? 0 : first + 1), std::string::npos)
                << text;
            if (first != std::string::npos) {
                // A tilde at the very end would mark no letter. The ASSERT leaves only this call
                // of the lambda, so the menus above it are still checked.
                ASSERT_LT(first + 1, text.size()) << text;
                // Lower case makes "~S" and "~s" clash. The cast to unsigned char is needed
                // because tolower is undefined for negative char values, which bytes beyond ASCII
                // can have.
                char letter =
                    static_cast<char>(std::tolower(static_cast<unsigned char>(text[first + 1])));
                EXPECT_TRUE(letters.insert(letter).second)
                    << "mnemonic '" << letter << "' twice in menu " << owner;
            }
            if (item.kind == MenuItemKind::Submenu) {
                EXPECT_FALSE(item.submenu.empty()) << item.id;
                check(item.submenu, item.id);
            }
        }
    };
    for (int menu :
         {ids::kMainWindow, ids::kGridPopupMenu, ids::kNotesPopupMenu, ids::chart::kMenu})
        check(res::findMenu(menu)->items, menu);
}

TEST_F(Menus, NotesPopupOffersTheSortAndEveryNotesCommand) {
    const auto* sort = findItem(ids::kNotesPopupMenu, ids::kSortMenu);
    ASSERT_NE(sort, nullptr);
    EXPECT_EQ(sort->kind, MenuItemKind::Submenu);
    EXPECT_EQ(utf8(sort->text), "Sortieren");
    std::vector<std::pair<int, std::string>> sortItems;
    // Separators are dropped here, so the sort commands are checked for order and text but not for
    // how they are grouped.
    for (const auto& item : sort->submenu)
        if (item.kind != MenuItemKind::Separator) sortItems.emplace_back(item.id, utf8(item.text));
    EXPECT_EQ(sortItems,
              (std::vector<std::pair<int, std::string>>{{ids::kSortAscending, "Aufsteigend"},
                                                        {ids::kSortDescending, "Absteigend"},
                                                        {ids::kSortByAmount, "Betrag"},
                                                        {ids::kSortByDate, "Datum"},
                                                        {ids::kSortByRemark, "Bemerkung"}}));
    // Only presence and text count for these commands; their order in the pop-up is not checked.
    const std::map<int, std::string> commands = {
        {ids::kNewNote, "Neu"},        {ids::kEditNote, "Editieren"},
        {ids::kDeleteNote, "Löschen"}, {ids::kPrintNotes, "Drucken"},
        {ids::kClearNotes, "Leeren"},  {ids::kCloseNotes, "Schließen"}};
    for (const auto& [id, text] : commands) {
        const auto* item = findItem(ids::kNotesPopupMenu, id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(utf8(item->text), text);
    }
    // Every key of the notes window has a menu item, except F10, which
    // only the key gives.
    for (const auto& [key, command] : keysOf(ids::kNotesWindow)) {
        // F10 closes and saves, while Esc and Alt-F4 send kCloseNotes, so the two commands are
        // distinct and only the latter is offered in the menu.
        if (command != ids::kCloseNotesAndSave) {
            EXPECT_NE(findItem(ids::kNotesPopupMenu, command), nullptr) << command;
        }
    }
}

// The chart window's menu: the two charts, the first and the last month,
// "Drucken" and "Schließen", each item with its command.
TEST_F(Menus, ChartPopupOffersTheChartsTheMonthsPrintAndClose) {
    // The ids are written as numbers in this test, so renumbering a constant in the resources
    // shows up here.
    const auto* menu = res::findMenu(5002);
    ASSERT_NE(menu, nullptr);
    std::vector<std::pair<int, std::string>> top;
    // Separators stay in this list as id 0 with an empty text, which fixes their positions as
    // well.
    for (const auto& item : menu->items) top.emplace_back(item.id, utf8(item.text));
    EXPECT_EQ(top, (std::vector<std::pair<int, std::string>>{{22490, "Chart"},
                                                             {22500, "...von"},
                                                             {22501, "...bis"},
                                                             {0, ""},
                                                             {22505, "Drucken"},
                                                             {0, ""},
                                                             {705, "Schließen"}}));
    // Lists a submenu's ids and texts and expects each entry to be a plain command, so a separator
    // or a nested submenu fails inside the helper. The caller must have made sure that the submenu
    // exists.
    const auto texts = [](const MenuItem* submenu) {
        std::vector<std::pair<int, std::string>> out;
        for (const auto& item : submenu->submenu) {
            EXPECT_EQ(item.kind, MenuItemKind::Command) << item.id;
            out.emplace_back(item.id, utf8(item.text));
        }
        return out;
    };
    const auto* types = findItem(5002, 22490);
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->kind, MenuItemKind::Submenu);
    EXPECT_EQ(texts(types), (std::vector<std::pair<int, std::string>>{{22502, "Ein-Ausgaben"},
                                                                      {22503, "Verlauf..."}}));
    const char* months[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                            "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    // Both month menus number their items consecutively from January: "März" is 22600 + 2 = 22602
    // under "...von" and 22620 + 2 = 22622 under "...bis".
    for (auto [submenu, first] : {std::pair{22500, 22600}, std::pair{22501, 22620}}) {
        const auto* span = findItem(5002, submenu);
        ASSERT_NE(span, nullptr) << submenu;
        std::vector<std::pair<int, std::string>> want;
        for (int m = 0; m < 12; ++m) want.emplace_back(first + m, months[m]);
        EXPECT_EQ(texts(span), want) << submenu;
    }
    EXPECT_EQ(findItem(5002, 22505)->kind, MenuItemKind::Command);
    EXPECT_EQ(findItem(5002, 705)->kind, MenuItemKind::Command);
}

class Accelerators : public ResourceTest {};

TEST_F(Accelerators, DialogTablesGiveOkAndCancel) {
    using enum VirtualKey;
    // The set shared by the plain dialogs: both Enter keys confirm and Esc cancels.
    const std::map<Key, int> okCancel = {
        {{Enter, 0}, ids::kOk}, {{Newline, 0}, ids::kOk}, {{Esc, 0}, ids::kCancel}};
    // One accelerator table with its complete set of keys; a key that is not listed here makes the
    // comparison fail.
    struct Want {
        int table;
        std::map<Key, int> keys;
    };
    const Want wants[] = {
        {ids::kNewNameDialog, okCancel},
        {ids::kAmountDialog, okCancel},
        {ids::kPasswordPromptDialog, okCancel},
        {ids::kChangePasswordDialog, okCancel},
        {ids::kNewPasswordDialog, okCancel},
        {ids::kSettingsDialog, okCancel},
        {ids::kTemplateChoiceDialog, okCancel},
        {ids::kMoveTargetDialog, okCancel},
        {ids::kTemplateMoveDialog, okCancel},
        {ids::kTableEditDialog, {{{Esc, 0}, ids::kCancel}}},  // Enter is no key of the two editors
        {ids::kTemplateEditDialog, {{{Esc, 0}, ids::kCancel}}},
        {ids::kProductInfoDialog,
         {{{Enter, 0}, ids::kOk}, {{Newline, 0}, ids::kOk}, {{Esc, 0}, ids::kOk}}},
        {ids::kNoteEntryDialog,
         {{{Esc, 0}, ids::kCancel}}},  // Return starts a new line in the remark
        {ids::kNotesWindow,
         {{{Esc, 0}, ids::kCloseNotes},
          {{F4, res::Alt}, ids::kCloseNotes},
          {{F4, 0}, ids::kPrintNotes},
          {{F10, 0}, ids::kCloseNotesAndSave},
          {{Insert, res::Ctrl}, ids::kNewNote},
          {{Delete, res::Ctrl}, ids::kDeleteNote}}},
        {ids::chart::kWindow,
         {{{Esc, 0}, ids::chart::kClose},
          {{F4, 0}, ids::chart::kPrintKey},
          {{F7, 0}, ids::chart::kDrawKey},
          {{F10, 0}, ids::chart::kClose}}},
    };
    for (const auto& w : wants) {
        // Needed before the other checks: keysOf would give just an empty map for a missing table,
        // and the entry count below dereferences the result.
        ASSERT_NE(res::findAccelerators(w.table), nullptr) << w.table;
        EXPECT_EQ(keysOf(w.table), w.keys) << "table " << w.table;
        // Shows a key listed twice, which the map comparison can't see.
        EXPECT_EQ(res::findAccelerators(w.table)->entries.size(), w.keys.size()) << w.table;
    }
}

TEST_F(Accelerators, EveryDialogHasATableWhoseCommandsAreItsButtons) {
    for (const auto* d : allDialogs()) {
        const auto* table = res::findAccelerators(d->id);
        // The printer selection is the one dialog without keys of its own.
        if (d->id == 22000) {
            EXPECT_EQ(table, nullptr);
            continue;
        }
        ASSERT_NE(table, nullptr) << "dialog " << d->id << " has no keys";
        // The main window must have a table, but its keys are compared with commandTable in
        // AcceleratorTableHoldsEachKeyAndNoOther instead of with push buttons.
        if (d->id == ids::kMainWindow) continue;
        for (const auto& e : table->entries) {
            // Works from key to button only: each key must send the id of a push button in the
            // same dialog, while a button without a key is accepted.
            const auto* button = control(*d, e.command);
            ASSERT_NE(button, nullptr) << "dialog " << d->id << " key to " << e.command;
            EXPECT_EQ(button->kind, res::ControlKind::PushButton);
        }
    }
}
