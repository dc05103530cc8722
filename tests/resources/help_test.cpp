/*
 * Checks two halves of the help that must agree: the help table among the resources, and the help
 * library, a text file with the panels which the table refers to by number. The file is parsed
 * once for the suite into a shared structure that records slips instead of stopping at them, so
 * that a test can report them later. Some tests compare window ids and panel numbers, others look
 * at the text, and one joins the two. The last ones hold the wording of single panels against
 * settings and accelerator keys.
 */
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "resource_fixture.h"
#include "resources/ids.h"

namespace {

struct Panel {
    std::string title;
    std::string body;
};

// Reads the help library as the help window does: "#" comments, ".panel N
// Title" headers, everything else body text. Numbers seen twice are kept in
// `repeated`, since a later panel silently replacing an earlier one is a slip.
struct HelpLibrary {
    std::map<int, Panel> panels;
    std::set<int> repeated;
    // Header lines as read whose number is missing, unreadable or negative.
    std::vector<std::string> badHeaders;
};

HelpLibrary readHelpLibrary(const std::string& path) {
    HelpLibrary lib;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::string line;
    Panel* current = nullptr;
    while (std::getline(in, line)) {
        // The file is opened in binary, so a CRLF ending leaves its '\r' here; without this step
        // it would end up in titles and bodies.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Tested in the first column, so an indented "#" is body text.
        if (line.starts_with("#")) continue;
        // ".panel" has six characters: ".panel 200 Druck" leaves " 200 Druck", from which 200 and
        // then "Druck" are read.
        if (line.starts_with(".panel")) {
            std::istringstream header(line.substr(6));
            int number = -1;
            std::string title;
            if (!(header >> number) || number < 0) {
                lib.badHeaders.push_back(line);
                // The text under a bad header is dropped up to the next good one; otherwise it
                // would be added to the panel before it.
                current = nullptr;
                continue;
            }
            // A header without a title leaves the title empty, which LibraryIsWellFormed then
            // reports.
            std::getline(header >> std::ws, title);
            // Must come before the [] below, which creates the entry and would make every number
            // look repeated.
            if (lib.panels.count(number)) lib.repeated.insert(number);
            // The pointer stays good while more panels are added, since a std::map does not move
            // its elements.
            current = &lib.panels[number];
            *current = {title, ""};
            continue;
        }
        // Text ahead of the first header belongs to no panel and is dropped.
        if (current) current->body += line + "\n";
    }
    return lib;
}

// Walks from lead byte to lead byte. "ä" is C3 A4: C3 asks for one more byte, A4 has the top bits
// 10, and i goes on by 2. An empty string is valid.
bool validUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80             ? 0
                    : (c & 0xE0) == 0xC0 ? 1
                    : (c & 0xF0) == 0xE0 ? 2
                    : (c & 0xF8) == 0xF0 ? 3
                                         : -1;
        // A negative count has to be ruled out first, as adding it to the unsigned i would wrap. A
        // sequence must end inside the string: a lone C3 at the end of a one-byte string gives 0 +
        // 1 >= 1 and fails. For ASCII the bound is one higher, so it never rejects.
        if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace

// Holds the parsed library for the whole suite; the tests just read it, so their order does not
// matter.
class HelpTable : public ResourceTest {
  protected:
    static void SetUpTestSuite() {
        // This static function hides the one of the base class, whose set-up therefore has to be
        // called by name.
        ResourceTest::SetUpTestSuite();
        library_ = new HelpLibrary(readHelpLibrary(VORELANDIX_HELP_FILE));
    }
    static void TearDownTestSuite() {
        delete library_;
        // A repeated run of the suite in the same process sets the pointer anew; until then it
        // must not point to freed memory.
        library_ = nullptr;
    }
    // Needs the table to exist, as the result of the lookup is dereferenced directly.
    static const res::HelpTable& table() { return *res::findHelpTable(ids::kHelpTable); }
    static HelpLibrary* library_;
};
HelpLibrary* HelpTable::library_ = nullptr;

TEST_F(HelpTable, GivesEachWindowItsSubTableAndExtendedPanel) {
    // Stops the test here when there is no table, before table() would dereference null.
    ASSERT_NE(res::findHelpTable(ids::kHelpTable), nullptr);
    // Keyed by window id, so the order in the table is free; emplace() refuses a second entry for
    // the same window, which is the failure reported below.
    std::map<int, std::pair<int, int>> windows;
    for (const auto& w : table().windows)
        EXPECT_TRUE(
            windows.emplace(w.windowId, std::pair{w.subTableId, w.extendedHelpPanel}).second)
            << "window twice: " << w.windowId;
    // Window id to sub-table and extended panel. The maps are compared whole, so a window added to
    // the table needs its row here too.
    const std::map<int, std::pair<int, int>> want = {
        {ids::kMainWindow, {25001, 100}},
        {ids::kPrinterSelectionDialog, {25002, 200}},
        {ids::kTemplateEditDialog, {25003, 300}},
        {ids::kTemplateMoveDialog, {25004, 400}},
        {ids::kTemplateChoiceDialog, {25006, 500}},
        {ids::kMoveTargetDialog, {25007, 600}},
        {ids::kTableEditDialog, {25008, 700}},
        {ids::kNotesWindow, {25009, 800}},
        {ids::kNewNameDialog, {25010, 900}},
        {ids::kSettingsDialog, {25011, 1000}},
        {ids::kPasswordPromptDialog, {25013, 1200}},
        {ids::kChangePasswordDialog, {25014, 1300}},
        {ids::kNewPasswordDialog, {25015, 1400}},
        {ids::kProductInfoDialog, {25017, 1600}},
        {ids::kNoteEntryDialog, {25018, 1700}},
        {ids::kAmountDialog, {25019, 1800}},
        {ids::chart::kWindow, {25020, 1900}},
    };
    EXPECT_EQ(windows, want);
}

TEST_F(HelpTable, EverySubTableIsUsedAndAllButTheMainOnePointBackToTheOverview) {
    std::set<int> used;
    for (const auto& w : table().windows) used.insert(w.subTableId);
    std::set<int> present;
    for (const auto& s : table().subTables) {
        EXPECT_TRUE(present.insert(s.id).second) << "sub-table twice: " << s.id;
        EXPECT_TRUE(used.count(s.id)) << "sub-table " << s.id << " belongs to no window";
        // The main window's own sub-table may hold other items; the rest must have just the one
        // leading to panel 100.
        if (s.id == 25001) continue;
        ASSERT_EQ(s.items.size(), 1u) << s.id;
        EXPECT_EQ(s.items[0].id, ids::kMainWindow);
        EXPECT_EQ(s.items[0].panel, 100);
    }
    // The loop finds sub-tables without a window; this also finds windows naming a sub-table that
    // does not exist.
    EXPECT_EQ(present, used);
}

// Goes one way: a dialog without an entry fails, an entry for some other window does not.
TEST_F(HelpTable, EveryDialogOfTheProgramHasAHelpEntry) {
    std::set<int> windows;
    for (const auto& w : table().windows) windows.insert(w.windowId);
    for (const auto* d : allDialogs()) EXPECT_TRUE(windows.count(d->id)) << d->id;
    EXPECT_TRUE(windows.count(ids::kNotesWindow)) << "notes window";
}

TEST_F(HelpTable, LibraryIsWellFormed) {
    // The message is evaluated on failure alone, so front() is not called on an empty vector.
    EXPECT_TRUE(library_->badHeaders.empty()) << library_->badHeaders.front();
    EXPECT_TRUE(library_->repeated.empty()) << "panel twice: " << *library_->repeated.begin();
    // Read again as raw bytes, because the parsed library has lost the comments, and these must be
    // valid UTF-8 as well.
    std::ifstream in(VORELANDIX_HELP_FILE, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    EXPECT_TRUE(validUtf8(all));
    for (const auto& [number, panel] : library_->panels) {
        EXPECT_FALSE(panel.title.empty()) << number;
        // Every panel says something; a heading alone helps nobody.
        std::size_t letters = 0;
        // The cast keeps bytes above 0x7F from reaching isalpha() as negative values, which is
        // undefined.
        for (char c : panel.body) letters += std::isalpha(static_cast<unsigned char>(c)) ? 1 : 0;
        EXPECT_GE(letters, 40u) << "panel " << number << " is nearly empty";
    }
}

// Panels that no table names are allowed, so the check runs from the tables to the library and not
// back.
TEST_F(HelpTable, EveryPanelTheTablesNameIsInTheLibrary) {
    std::set<int> named;
    for (const auto& w : table().windows) named.insert(w.extendedHelpPanel);
    for (const auto& s : table().subTables)
        for (const auto& item : s.items) named.insert(item.panel);
    for (int panel : named) EXPECT_TRUE(library_->panels.count(panel)) << "panel " << panel;
}

// The printer selection's help says what "Einstellungen..." really sets:
// paper and orientation, not margins, which the jobs keep their own.
TEST_F(HelpTable, PrinterSelectionPanelPromisesOnlyWhatItSets) {
    ASSERT_TRUE(library_->panels.count(200));
    const std::string& text = library_->panels.at(200).body;
    const std::size_t settings = text.find("\"Einstellungen...\":");
    // With npos the substr() below would throw instead of failing cleanly.
    ASSERT_NE(settings, std::string::npos);
    // Cuts out that one line without its newline, so the wording must stand on the line itself and
    // not on a following one.
    const std::string item = text.substr(settings, text.find('\n', settings) - settings);
    EXPECT_NE(item.find("Papierformat und Ausrichtung"), std::string::npos) << item;
    EXPECT_NE(item.find("Ränder legt das Programm selbst fest"), std::string::npos) << item;
    EXPECT_EQ(item.find("und Ränder"), std::string::npos) << item;
}

// The keys panel lists every key the accelerator tables give, by the names
// printed on a German keyboard.
TEST_F(HelpTable, KeysPanelNamesEveryKey) {
    ASSERT_TRUE(library_->panels.count(ids::kKeysHelpPanel));
    const std::string& text = library_->panels.at(ids::kKeysHelpPanel).body;
    // Gives the spelling the panel must use, modifiers in the order Strg, Alt, Shift: Ctrl and
    // Shift with F5 become "Strg+Shift+F5".
    auto name = [](const res::AcceleratorEntry& e) -> std::string {
        using enum res::VirtualKey;
        std::string prefix;
        if (e.modifiers & res::Ctrl) prefix += "Strg+";
        if (e.modifiers & res::Alt) prefix += "Alt+";
        if (e.modifiers & res::Shift) prefix += "Shift+";
        switch (e.key) {
            case Enter:
            case Newline:
                return prefix + "Eingabe";
            case Esc:
                return prefix + "Esc";
            // The four arrows share one word, so the panel need not name them singly.
            case Left:
            case Right:
            case Up:
            case Down:
                return prefix + "Pfeiltasten";
            case PageUp:
                return prefix + "Bild auf";
            case PageDown:
                return prefix + "Bild ab";
            case Home:
                return prefix + "Pos1";
            case End:
                return prefix + "Ende";
            case Insert:
                return prefix + "Einfg";
            case Delete:
                return prefix + "Entf";
            case Tab:
                return prefix + "Tabulator";
            // Any key without a case above is taken for a function key, counted from F1: four
            // places after F1 gives "F5". A key of another kind needs its own case.
            default:
                return prefix + "F" +
                       std::to_string(static_cast<int>(e.key) - static_cast<int>(F1) + 1);
        }
    };
    // Each id listed must have an accelerator table, as the result is dereferenced; a window that
    // gains one has to be added here.
    for (int id :
         {ids::kMainWindow, ids::kNewNameDialog, ids::kProductInfoDialog,
          ids::kPasswordPromptDialog, ids::kTableEditDialog, ids::kNotesWindow, ids::kAmountDialog,
          ids::kNoteEntryDialog, ids::kMoveTargetDialog, ids::kSettingsDialog,
          ids::kTemplateEditDialog, ids::kChangePasswordDialog, ids::kTemplateChoiceDialog,
          ids::kTemplateMoveDialog, ids::kNewPasswordDialog, ids::chart::kWindow}) {
        for (const auto& e : res::findAccelerators(id)->entries) {
            if (e.command == ids::kAltF5) continue;  // taken so that it does nothing
            EXPECT_NE(text.find(name(e)), std::string::npos)
                << "table " << id << ": " << name(e) << " is not explained";
        }
    }
}
