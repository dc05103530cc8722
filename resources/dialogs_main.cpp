// Dialog template 250: the main window with its grid of static texts and the
// two scroll bars. Coordinates are dialog units from the lower-left corner.

#include "platform/core/istring.h"
#include "resources/tables.h"

namespace resources {
namespace {

using enum res::ControlKind;
using namespace res;

constexpr std::uint32_t cellStyle = Visible | AlignRight;
constexpr std::uint32_t nameStyle = Visible | AlignLeft;

// Each screen row's name, cells and total stand on one line, 11 units below
// the row above.
constexpr ControlTemplate mainWindowControls[] = {
    // Amount cells, four to a screen row, top row first.
    {101, StaticText, "", 74, 155, 53, 8, cellStyle},
    {102, StaticText, "", 130, 155, 53, 8, cellStyle},
    {103, StaticText, "", 186, 155, 53, 8, cellStyle},
    {104, StaticText, "", 242, 155, 53, 8, cellStyle},
    {105, StaticText, "", 74, 144, 53, 8, cellStyle},
    {106, StaticText, "", 130, 144, 53, 8, cellStyle},
    {107, StaticText, "", 186, 144, 53, 8, cellStyle},
    {108, StaticText, "", 242, 144, 53, 8, cellStyle},
    {109, StaticText, "", 74, 133, 53, 8, cellStyle},
    {110, StaticText, "", 130, 133, 53, 8, cellStyle},
    {111, StaticText, "", 186, 133, 53, 8, cellStyle},
    {112, StaticText, "", 242, 133, 53, 8, cellStyle},
    {113, StaticText, "", 74, 122, 53, 8, cellStyle},
    {114, StaticText, "", 130, 122, 53, 8, cellStyle},
    {115, StaticText, "", 186, 122, 53, 8, cellStyle},
    {116, StaticText, "", 242, 122, 53, 8, cellStyle},
    {117, StaticText, "", 74, 111, 53, 8, cellStyle},
    {118, StaticText, "", 130, 111, 53, 8, cellStyle},
    {119, StaticText, "", 186, 111, 53, 8, cellStyle},
    {120, StaticText, "", 242, 111, 53, 8, cellStyle},
    {121, StaticText, "", 74, 100, 53, 8, cellStyle},
    {122, StaticText, "", 130, 100, 53, 8, cellStyle},
    {123, StaticText, "", 186, 100, 53, 8, cellStyle},
    {124, StaticText, "", 242, 100, 53, 8, cellStyle},
    {125, StaticText, "", 74, 89, 53, 8, cellStyle},
    {126, StaticText, "", 130, 89, 53, 8, cellStyle},
    {127, StaticText, "", 186, 89, 53, 8, cellStyle},
    {128, StaticText, "", 242, 89, 53, 8, cellStyle},
    {129, StaticText, "", 74, 78, 53, 8, cellStyle},
    {130, StaticText, "", 130, 78, 53, 8, cellStyle},
    {131, StaticText, "", 186, 78, 53, 8, cellStyle},
    {132, StaticText, "", 242, 78, 53, 8, cellStyle},
    {133, StaticText, "", 74, 67, 53, 8, cellStyle},
    {134, StaticText, "", 130, 67, 53, 8, cellStyle},
    {135, StaticText, "", 186, 67, 53, 8, cellStyle},
    {136, StaticText, "", 242, 67, 53, 8, cellStyle},
    {137, StaticText, "", 74, 56, 53, 8, cellStyle},
    {138, StaticText, "", 130, 56, 53, 8, cellStyle},
    {139, StaticText, "", 186, 56, 53, 8, cellStyle},
    {140, StaticText, "", 242, 56, 53, 8, cellStyle},
    {141, StaticText, "", 74, 45, 53, 8, cellStyle},
    {142, StaticText, "", 130, 45, 53, 8, cellStyle},
    {143, StaticText, "", 186, 45, 53, 8, cellStyle},
    {144, StaticText, "", 242, 45, 53, 8, cellStyle},
    {145, StaticText, "", 74, 34, 53, 8, cellStyle},
    {146, StaticText, "", 130, 34, 53, 8, cellStyle},
    {147, StaticText, "", 186, 34, 53, 8, cellStyle},
    {148, StaticText, "", 242, 34, 53, 8, cellStyle},
    {149, StaticText, "", 74, 23, 53, 8, cellStyle},
    {150, StaticText, "", 130, 23, 53, 8, cellStyle},
    {151, StaticText, "", 186, 23, 53, 8, cellStyle},
    {152, StaticText, "", 242, 23, 53, 8, cellStyle},
    // Row names.
    {153, StaticText, "", 4, 155, 69, 8, nameStyle},
    {154, StaticText, "", 4, 144, 69, 8, nameStyle},
    {155, StaticText, "", 4, 133, 69, 8, nameStyle},
    {156, StaticText, "", 4, 122, 69, 8, nameStyle},
    {157, StaticText, "", 4, 111, 69, 8, nameStyle},
    {158, StaticText, "", 4, 100, 69, 8, nameStyle},
    {159, StaticText, "", 4, 89, 69, 8, nameStyle},
    {160, StaticText, "", 4, 78, 69, 8, nameStyle},
    {161, StaticText, "", 4, 67, 69, 8, nameStyle},
    {162, StaticText, "", 4, 56, 69, 8, nameStyle},
    {163, StaticText, "", 4, 45, 69, 8, nameStyle},
    {164, StaticText, "", 4, 34, 69, 8, nameStyle},
    {165, StaticText, "", 4, 23, 69, 8, nameStyle},
    // Row totals.
    {166, StaticText, "", 301, 155, 54, 8, cellStyle},
    {167, StaticText, "", 301, 144, 54, 8, cellStyle},
    {168, StaticText, "", 301, 133, 54, 8, cellStyle},
    {169, StaticText, "", 301, 122, 54, 8, cellStyle},
    {170, StaticText, "", 301, 111, 54, 8, cellStyle},
    {171, StaticText, "", 301, 100, 54, 8, cellStyle},
    {172, StaticText, "", 301, 89, 54, 8, cellStyle},
    {173, StaticText, "", 301, 78, 54, 8, cellStyle},
    {174, StaticText, "", 301, 67, 54, 8, cellStyle},
    {175, StaticText, "", 301, 56, 54, 8, cellStyle},
    {176, StaticText, "", 301, 45, 54, 8, cellStyle},
    {177, StaticText, "", 301, 34, 54, 8, cellStyle},
    {178, StaticText, "", 301, 23, 54, 8, cellStyle},
    // Month headers.
    {179, StaticText, "", 74, 166, 53, 8, nameStyle},
    {180, StaticText, "", 130, 166, 53, 8, nameStyle},
    {181, StaticText, "", 186, 166, 53, 8, nameStyle},
    {182, StaticText, "", 242, 166, 53, 8, nameStyle},
    // Month sums and the grand total.
    {183, StaticText, "", 74, 13, 53, 8, cellStyle},
    {184, StaticText, "", 130, 13, 53, 8, cellStyle},
    {185, StaticText, "", 186, 13, 53, 8, cellStyle},
    {186, StaticText, "", 242, 13, 53, 8, cellStyle},
    {187, StaticText, "", 301, 13, 54, 8, cellStyle},
    {204, StaticText, "Gesamt"_cp, 300, 166, 52, 8, Visible | AlignCenter},
    {253, VerticalScrollBar, "", 360, 11, 8, 153, Visible | TabStop},
    {251, HorizontalScrollBar, "", 109, 3, 250, 7, Visible | TabStop},
};

constexpr DialogTemplate mainDialogs[] = {
    {250, "", -5, 2, 370, 214,
     DialogBorder | TitleBar | SystemMenu | MinimizeButton | FrameVisible | AlignToPointer,
     "8.SYSTEM", mainWindowControls},
};

}  // namespace

std::span<const res::DialogTemplate> MainDialogs() {
    return mainDialogs;
}

}  // namespace resources
