#pragma once

// Resource tables: dialog templates, menus, accelerator tables, string tables
// and the help table, as plain data the program compiles in. Texts are code
// page 850 (write them with the _cp literal); "~" marks a mnemonic.
// Coordinates are dialog units from the lower-left corner of the parent.

#include <cstdint>
#include <span>

namespace res {

enum class ControlKind {
    StaticText,
    EntryField,
    MultiLineEntryField,
    CheckBox,
    PushButton,
    GroupBox,
    ListBox,
    VerticalScrollBar,
    HorizontalScrollBar,
    Icon,  // text holds nothing; `iconId` names the icon resource
};

// Control style flags.
enum ControlStyle : std::uint32_t {
    Visible = 1u << 0,
    TabStop = 1u << 1,
    AlignLeft = 1u << 2,
    AlignRight = 1u << 3,
    AlignCenter = 1u << 4,
    AlignTop = 1u << 5,
    AlignVCenter = 1u << 6,
    Margin = 1u << 7,      // entry field with a margin
    AutoScroll = 1u << 8,  // entry field scrolls horizontally
    WordWrap = 1u << 9,    // multi-line field wraps words
    HScroll = 1u << 10,
    VScroll = 1u << 11,
    Border = 1u << 12,
    AutoCheck = 1u << 13,     // check box toggles itself on a click
    SingleSelect = 1u << 14,  // list box
    OwnerDraw = 1u << 15,     // list box drawn by the program
    Group = 1u << 16,         // first control of a group
    Default = 1u << 17,       // the push button that Enter presses
};

// Frame style flags.
enum FrameStyle : std::uint32_t {
    DialogBorder = 1u << 0,  // not resizable
    SizingBorder = 1u << 1,
    TitleBar = 1u << 2,
    SystemMenu = 1u << 3,
    MinimizeButton = 1u << 4,
    MaximizeButton = 1u << 5,
    FrameVisible = 1u << 6,
    AlignToPointer = 1u << 7,  // placed near the mouse pointer when shown
};

struct ControlTemplate {
    int id;
    ControlKind kind;
    const char* text;  // code page 850
    int x, y, cx, cy;  // dialog units, lower-left origin
    std::uint32_t style;
    int iconId = 0;  // for ControlKind::Icon
};

struct DialogTemplate {
    int id;
    const char* title;  // code page 850; "" for none
    int x, y, cx, cy;   // dialog units, lower-left origin of the desktop or owner
    std::uint32_t frameStyle;
    const char* font;  // presentation font such as "8.SYSTEM"; nullptr for the default
    std::span<const ControlTemplate> controls;
};

enum class MenuItemKind {
    Command,        // sends a command with its id
    SystemCommand,  // sends a system command with its id (help items)
    Separator,
    Submenu,
};

struct MenuItem {
    int id;
    MenuItemKind kind;
    const char* text;      // code page 850, "~" marks the mnemonic
    const char* keyLabel;  // shown after the text, or nullptr
    std::span<const MenuItem> submenu = {};
};

struct MenuTemplate {
    int id;
    std::span<const MenuItem> items;
};

enum class VirtualKey {
    Enter,    // the keypad's Enter
    Newline,  // the main keyboard's Return
    Esc,
    Tab,
    Left,
    Right,
    Up,
    Down,
    PageUp,
    PageDown,
    Home,
    End,
    Insert,
    Delete,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

enum KeyModifier : std::uint32_t {
    NoModifier = 0,
    Shift = 1u << 0,
    Ctrl = 1u << 1,
    Alt = 1u << 2,
};

struct AcceleratorEntry {
    VirtualKey key;
    std::uint32_t modifiers;
    int command;
    bool systemCommand = false;
};

struct AcceleratorTable {
    int id;
    std::span<const AcceleratorEntry> entries;
};

struct StringEntry {
    int id;
    const char* text;  // code page 850
};

struct HelpSubItem {
    int id;     // window, menu or command id
    int panel;  // help panel number
};

struct HelpSubTable {
    int id;
    std::span<const HelpSubItem> items;
};

struct HelpWindowEntry {
    int windowId;
    int subTableId;
    int extendedHelpPanel;
};

struct HelpTable {
    int id;
    std::span<const HelpWindowEntry> windows;
    std::span<const HelpSubTable> subTables;
};

// The program hands its tables to the layer once at start; the layer looks
// them up by id. Adding a table with an id that is already known replaces it.
void addDialogs(std::span<const DialogTemplate> dialogs);
void addMenus(std::span<const MenuTemplate> menus);
void addAccelerators(std::span<const AcceleratorTable> tables);
void addStrings(std::span<const StringEntry> strings);
void addHelpTables(std::span<const HelpTable> tables);

const DialogTemplate* findDialog(int id);
const MenuTemplate* findMenu(int id);
const AcceleratorTable* findAccelerators(int id);
const char* findString(int id);  // nullptr when unknown
const HelpTable* findHelpTable(int id);

// Bitmaps (tool-bar buttons, by command id) and icons are image files in the
// program's compiled-in image collection, at ":/bitmaps/<id>.png" and
// ":/icons/<id>.png".

}  // namespace res

// Makes the compiled-in image collection `name` (a .qrc of a static library)
// known; call it once, outside any namespace, before the first window is built.
#define IRESOURCE_INIT_IMAGES(name)         \
    do {                                    \
        extern int qInitResources_##name(); \
        qInitResources_##name();            \
    } while (false)
