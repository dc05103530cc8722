// Resources of the two list editors, the table editor with its move-target
// dialog and the template editor with its move dialog: dialog templates and
// accelerator tables. Coordinates are dialog units from the lower-left corner
// of the desktop (frames) or of the dialog (controls).

#include "platform/core/istring.h"
#include "resources/ids.h"
#include "resources/tables.h"

namespace resources {
namespace {

using enum res::ControlKind;
using namespace res;
using namespace ids;

constexpr std::uint32_t dialogFrame = DialogBorder | TitleBar | SystemMenu;
constexpr std::uint32_t buttonStyle = Visible | TabStop;
// The program draws these lists in columns of number and name.
constexpr std::uint32_t columnListStyle = Visible | TabStop | SingleSelect | OwnerDraw;

constexpr ControlTemplate tableEditControls[] = {
    {kTableEditRowList, ListBox, "", 11, 35, 100, 71, columnListStyle},
    {kTableEditInsert, PushButton, "~Einfügen"_cp, 121, 82, 64, 14, buttonStyle},
    {kTableEditRename, PushButton, "~Benennen"_cp, 121, 68, 64, 14, buttonStyle},
    {kTableEditMove, PushButton, "~Verschieben"_cp, 121, 54, 64, 14, buttonStyle},
    {kTableEditDelete, PushButton, "~Löschen"_cp, 121, 40, 64, 14, buttonStyle},
    {kOk, PushButton, "O~k"_cp, 5, 5, 42, 14, buttonStyle},
    {kCancel, PushButton, "Abbruch"_cp, 56, 5, 51, 14, buttonStyle},
    {kTableEditGroup, GroupBox, "Bezeichnung"_cp, 4, 30, 188, 83, Visible},
};

constexpr ControlTemplate moveTargetControls[] = {
    {kOk, PushButton, "O~k"_cp, 7, 5, 41, 14, buttonStyle},
    {kCancel, PushButton, "Abbruch"_cp, 51, 5, 48, 14, buttonStyle},
    {kMoveTargetList, ListBox, "", 5, 28, 153, 62, columnListStyle},
};

constexpr ControlTemplate templateEditControls[] = {
    {kTemplateEditTemplateGroup, GroupBox, "Vorlagen"_cp, 4, 24, 252, 100, Visible},
    {kTemplateEditTemplateList, ListBox, "", 11, 31, 68, 84, Visible | TabStop | SingleSelect},
    {kTemplateEditItemGroup, GroupBox, "Bezeichnung"_cp, 87, 31, 163, 84, Visible},
    {kTemplateEditItemList, ListBox, "", 94, 38, 87, 69, columnListStyle},
    {kTemplateEditInsertItem, PushButton, "Einfügen"_cp, 187, 85, 58, 14, buttonStyle},
    {kTemplateEditRenameItem, PushButton, "Benennen"_cp, 187, 71, 58, 14, buttonStyle},
    {kTemplateEditMoveItem, PushButton, "Verschieben"_cp, 187, 57, 58, 14, buttonStyle},
    {kTemplateEditDeleteItem, PushButton, "Löschen"_cp, 187, 43, 58, 14, buttonStyle},
    {kOk, PushButton, "O~k"_cp, 11, 6, 40, 14, buttonStyle},
    {kCancel, PushButton, "Abbruch"_cp, 54, 6, 46, 14, buttonStyle},
    {kTemplateEditNew, PushButton, "Neu"_cp, 103, 6, 46, 14, buttonStyle},
    {kTemplateEditCopy, PushButton, "Kopieren"_cp, 152, 6, 46, 14, buttonStyle},
    {kTemplateEditDeleteTemplate, PushButton, "Löschen"_cp, 201, 6, 45, 14, buttonStyle},
};

constexpr ControlTemplate templateMoveControls[] = {
    {kOk, PushButton, "O~k"_cp, 7, 5, 41, 14, buttonStyle},
    {kCancel, PushButton, "Abbruch"_cp, 51, 5, 48, 14, buttonStyle},
    {kTemplateMoveList, ListBox, "", 5, 28, 153, 62, columnListStyle},
};

constexpr DialogTemplate editorDialogs[] = {
    {kTableEditDialog, "Tabelle Editieren"_cp, 22, 37, 196, 119, dialogFrame, nullptr,
     tableEditControls},
    {kMoveTargetDialog, "Verschiebe nach..."_cp, 61, 28, 165, 91, dialogFrame, nullptr,
     moveTargetControls},
    {kTemplateEditDialog, "Vorlagen"_cp, 64, 32, 259, 130, dialogFrame, nullptr,
     templateEditControls},
    {kTemplateMoveDialog, "Verschiebe nach..."_cp, 61, 28, 165, 91, dialogFrame, nullptr,
     templateMoveControls},
};

// The editors take only Esc: Enter would end a whole round of changes from
// wherever the focus stands. The move dialogs take Enter and Return as OK.
constexpr res::AcceleratorEntry editorKeys[] = {
    {VirtualKey::Esc, NoModifier, kCancel},
};
constexpr res::AcceleratorEntry moveKeys[] = {
    {VirtualKey::Enter, NoModifier, kOk},
    {VirtualKey::Newline, NoModifier, kOk},
    {VirtualKey::Esc, NoModifier, kCancel},
};

constexpr AcceleratorTable editorAccelerators[] = {
    {kTableEditDialog, editorKeys},
    {kMoveTargetDialog, moveKeys},
    {kTemplateEditDialog, editorKeys},
    {kTemplateMoveDialog, moveKeys},
};

}  // namespace

std::span<const res::DialogTemplate> EditorDialogs() {
    return editorDialogs;
}

std::span<const res::AcceleratorTable> EditorAccelerators() {
    return editorAccelerators;
}

}  // namespace resources
