#include <set>
#include <tuple>

#include "resource_fixture.h"

using res::ControlKind;

namespace {

struct Rect {
    int x, y, cx, cy;
};
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.cx && b.x < a.x + a.cx && a.y < b.y + b.cy && b.y < a.y + a.cy;
}
Rect rectOf(const res::ControlTemplate& c) {
    return {c.x, c.y, c.cx, c.cy};
}

// The grid of the main window: screen row r (1..13 from the top) and screen
// column c (1..4 from the left).
int cellId(int r, int c) {
    return 101 + (r - 1) * 4 + (c - 1);
}
int columnX(int c) {
    return 74 + 56 * (c - 1);
}
int rowY(int r) {
    return 155 - 11 * (r - 1);
}

}  // namespace

class MainWindowDialog : public ResourceTest {};

TEST_F(MainWindowDialog, FrameIsFixedSizeWithTitleMenuAndMinimise) {
    const auto& d = dialog(250);
    EXPECT_EQ(std::tie(d.x, d.y, d.cx, d.cy), std::make_tuple(-5, 2, 370, 214));
    const std::uint32_t want = res::DialogBorder | res::TitleBar | res::SystemMenu |
                               res::MinimizeButton | res::FrameVisible | res::AlignToPointer;
    EXPECT_EQ(d.frameStyle, want);
    ASSERT_NE(d.font, nullptr);
    EXPECT_STREQ(d.font, "8.SYSTEM");
    EXPECT_STREQ(d.title, "");
}

TEST_F(MainWindowDialog, HoldsExactlyTheNinetyGridAndScrollControls) {
    const auto& d = dialog(250);
    std::set<int> ids;
    for (const auto& c : d.controls) EXPECT_TRUE(ids.insert(c.id).second) << "twice: " << c.id;
    std::set<int> want;
    for (int id = 101; id <= 187; ++id) want.insert(id);
    want.insert({204, 251, 253});
    EXPECT_EQ(d.controls.size(), 90u);
    EXPECT_EQ(ids, want);
}

TEST_F(MainWindowDialog, CellsFollowTheGridRowByRow) {
    const auto& d = dialog(250);
    for (int r = 1; r <= 13; ++r) {
        for (int c = 1; c <= 4; ++c) {
            SCOPED_TRACE("row " + std::to_string(r) + " column " + std::to_string(c));
            const auto* cell = control(d, cellId(r, c));
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->kind, ControlKind::StaticText);
            EXPECT_EQ(std::tie(cell->x, cell->y, cell->cx, cell->cy),
                      std::make_tuple(columnX(c), rowY(r), 53, 8));
            EXPECT_TRUE(cell->style & res::AlignRight);
            EXPECT_TRUE(cell->style & res::Visible);
        }
    }
}

TEST_F(MainWindowDialog, RowNamesAndTotalsLineUpWithTheirRows) {
    const auto& d = dialog(250);
    for (int r = 1; r <= 13; ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        const auto* name = control(d, 152 + r);
        const auto* total = control(d, 165 + r);
        ASSERT_TRUE(name && total);
        EXPECT_EQ(std::tie(name->x, name->y, name->cx, name->cy),
                  std::make_tuple(4, rowY(r), 69, 8));
        EXPECT_TRUE(name->style & res::AlignLeft);
        EXPECT_EQ(std::tie(total->x, total->y, total->cx, total->cy),
                  std::make_tuple(301, rowY(r), 54, 8));
        EXPECT_TRUE(total->style & res::AlignRight);
        // On the cells' line, or the row reads crooked.
        EXPECT_EQ(name->y, control(d, cellId(r, 1))->y);
    }
}

TEST_F(MainWindowDialog, HeadersSumsAndTotalsFrameTheGrid) {
    const auto& d = dialog(250);
    for (int c = 1; c <= 4; ++c) {
        const auto* header = control(d, 178 + c);
        const auto* sum = control(d, 182 + c);
        ASSERT_TRUE(header && sum);
        EXPECT_EQ(std::tie(header->x, header->y, header->cx, header->cy),
                  std::make_tuple(columnX(c), 166, 53, 8));
        EXPECT_TRUE(header->style & res::AlignLeft);
        EXPECT_EQ(std::tie(sum->x, sum->y, sum->cx, sum->cy),
                  std::make_tuple(columnX(c), 13, 53, 8));
        EXPECT_TRUE(sum->style & res::AlignRight);
    }
    const auto* grand = control(d, 187);
    EXPECT_EQ(std::tie(grand->x, grand->y, grand->cx, grand->cy), std::make_tuple(301, 13, 54, 8));
    EXPECT_TRUE(grand->style & res::AlignRight);
    const auto* gesamt = control(d, 204);
    EXPECT_EQ(utf8(gesamt->text), "Gesamt");
    EXPECT_EQ(std::tie(gesamt->x, gesamt->y, gesamt->cx, gesamt->cy),
              std::make_tuple(300, 166, 52, 8));
    EXPECT_TRUE(gesamt->style & res::AlignCenter);
}

TEST_F(MainWindowDialog, ScrollBarsAreTabStopsBesideAndBelowTheGrid) {
    const auto& d = dialog(250);
    const auto* rows = control(d, 253);
    const auto* months = control(d, 251);
    ASSERT_TRUE(rows && months);
    EXPECT_EQ(rows->kind, ControlKind::VerticalScrollBar);
    EXPECT_EQ(std::tie(rows->x, rows->y, rows->cx, rows->cy), std::make_tuple(360, 11, 8, 153));
    EXPECT_EQ(months->kind, ControlKind::HorizontalScrollBar);
    EXPECT_EQ(std::tie(months->x, months->y, months->cx, months->cy),
              std::make_tuple(109, 3, 250, 7));
    EXPECT_TRUE(rows->style & res::TabStop);
    EXPECT_TRUE(months->style & res::TabStop);
    // Grid texts carry no tab stop: the keys move the cursor, not the focus.
    for (const auto& c : d.controls) {
        if (c.kind == ControlKind::StaticText) {
            EXPECT_FALSE(c.style & res::TabStop) << c.id;
        }
    }
}

class AllDialogs : public ResourceTest {};

TEST_F(AllDialogs, AreRegisteredUnderTheirIds) {
    std::set<int> ids;
    for (const auto* d : allDialogs()) {
        EXPECT_TRUE(ids.insert(d->id).second) << "dialog twice: " << d->id;
        EXPECT_EQ(res::findDialog(d->id), d);
    }
    EXPECT_EQ(ids, (std::set<int>{200, 250, 400, 500, 600, 800, 900, 1000, 1300, 1400, 1500, 1700,
                                  1800, 1900, 22000}));
}

TEST_F(AllDialogs, ControlsHaveUniqueIdsAndStayInsideTheirDialog) {
    for (const auto* d : allDialogs()) {
        SCOPED_TRACE("dialog " + std::to_string(d->id));
        std::set<int> ids;
        for (const auto& c : d->controls) {
            // 32767 names a control the code never asks for (group boxes).
            if (c.id != 32767) {
                EXPECT_TRUE(ids.insert(c.id).second) << "control twice: " << c.id;
            }
            EXPECT_GT(c.cx, 0) << c.id;
            EXPECT_GT(c.cy, 0) << c.id;
            EXPECT_GE(c.x, 0) << c.id;
            EXPECT_GE(c.y, 0) << c.id;
            EXPECT_LE(c.x + c.cx, d->cx) << c.id;
            EXPECT_LE(c.y + c.cy, d->cy) << c.id;
            EXPECT_TRUE(c.style & res::Visible) << c.id;
        }
    }
}

TEST_F(AllDialogs, NoTwoControlsOverlapExceptInsideGroupBoxes) {
    for (const auto* d : allDialogs()) {
        SCOPED_TRACE("dialog " + std::to_string(d->id));
        for (std::size_t i = 0; i < d->controls.size(); ++i) {
            for (std::size_t j = i + 1; j < d->controls.size(); ++j) {
                const auto& a = d->controls[i];
                const auto& b = d->controls[j];
                if (a.kind == ControlKind::GroupBox || b.kind == ControlKind::GroupBox) continue;
                EXPECT_FALSE(overlaps(rectOf(a), rectOf(b))) << a.id << " and " << b.id;
            }
        }
    }
}

TEST_F(AllDialogs, SmallDialogsHaveABorderTitleAndSystemMenuOnly) {
    for (const auto* d : allDialogs()) {
        if (d->id == 250) continue;
        // The printer selection has no system menu: its buttons are the only way out.
        const std::uint32_t style = d->id == 22000
                                        ? res::DialogBorder | res::TitleBar
                                        : res::DialogBorder | res::TitleBar | res::SystemMenu;
        EXPECT_EQ(d->frameStyle, style) << d->id;
        EXPECT_EQ(d->font, nullptr) << d->id;
    }
}

// The controls each dialog's code wraps by id, and how they must behave.
TEST_F(AllDialogs, HoldTheControlsTheirCodeWraps) {
    struct Want {
        int dialog, id;
        ControlKind kind;
        std::uint32_t style;
    };
    const std::uint32_t entry = res::TabStop | res::AlignLeft | res::Margin | res::AutoScroll;
    const std::uint32_t check = res::TabStop | res::AutoCheck;
    const std::uint32_t columnList = res::TabStop | res::SingleSelect | res::OwnerDraw;
    const Want wants[] = {
        {200, 201, ControlKind::EntryField, entry},
        {800, 801, ControlKind::EntryField, entry},
        {500, 501, ControlKind::EntryField, entry},
        {1900, 1502, ControlKind::EntryField, entry},
        {1900, 1503, ControlKind::EntryField, entry},
        {1500, 1501, ControlKind::EntryField, entry},
        {1500, 1502, ControlKind::EntryField, entry},
        {1500, 1503, ControlKind::EntryField, entry},
        {1700, 1601, ControlKind::ListBox, res::TabStop | res::SingleSelect},
        {1300, 1306, ControlKind::CheckBox, check},
        {1300, 1309, ControlKind::CheckBox, check},
        {1300, 1301, ControlKind::CheckBox, check},
        {1300, 1310, ControlKind::CheckBox, check},
        {400, 412, ControlKind::StaticText, res::AlignLeft},
        {400, 261, ControlKind::Icon, 0},
        {900, 901, ControlKind::EntryField, entry},
        {900, 902, ControlKind::EntryField, entry},
        {900, 903, ControlKind::MultiLineEntryField,
         res::TabStop | res::WordWrap | res::Border | res::HScroll | res::VScroll},
        {600, 601, ControlKind::ListBox, columnList},
        {600, 603, ControlKind::PushButton, res::TabStop},
        {600, 604, ControlKind::PushButton, res::TabStop},
        {600, 605, ControlKind::PushButton, res::TabStop},
        {600, 608, ControlKind::PushButton, res::TabStop},
        {1000, 1009, ControlKind::ListBox, columnList},
        {1400, 1402, ControlKind::ListBox, res::TabStop | res::SingleSelect},
        {1400, 1403, ControlKind::ListBox, columnList},
        {1400, 1404, ControlKind::PushButton, res::TabStop},
        {1400, 1406, ControlKind::PushButton, res::TabStop},
        {1400, 1407, ControlKind::PushButton, res::TabStop},
        {1400, 1408, ControlKind::PushButton, res::TabStop},
        {1400, 1409, ControlKind::PushButton, res::TabStop},
        {1400, 1410, ControlKind::PushButton, res::TabStop},
        {1400, 1411, ControlKind::PushButton, res::TabStop},
        {1800, 1801, ControlKind::ListBox, columnList},
        {22000, 22001, ControlKind::ListBox, res::TabStop | res::SingleSelect},
        {22000, 22003, ControlKind::EntryField, entry},
        {22000, 22004, ControlKind::CheckBox, check},
        {22000, 1, ControlKind::PushButton, res::TabStop},
        {22000, 22002, ControlKind::PushButton, 0},
        {22000, 2, ControlKind::PushButton, 0},
    };
    for (const auto& w : wants) {
        const auto* c = control(dialog(w.dialog), w.id);
        ASSERT_NE(c, nullptr) << "dialog " << w.dialog << " control " << w.id;
        EXPECT_EQ(c->kind, w.kind) << w.dialog << "/" << w.id;
        EXPECT_EQ(c->style & w.style, w.style) << w.dialog << "/" << w.id;
    }
    EXPECT_EQ(control(dialog(400), 261)->iconId, 261);
    // The 1700 list and the template names are plain lists, not ones the
    // program draws itself.
    EXPECT_FALSE(control(dialog(1700), 1601)->style & res::OwnerDraw);
    EXPECT_FALSE(control(dialog(1400), 1402)->style & res::OwnerDraw);
}

TEST_F(AllDialogs, OkAndCancelButtonsReadTheSameEverywhere) {
    for (const auto* d : allDialogs()) {
        for (const auto& c : d->controls) {
            if (c.id == 405) {
                EXPECT_EQ(c.kind, ControlKind::PushButton) << d->id;
                EXPECT_EQ(utf8(c.text), "O~k") << d->id;
            }
            if (c.id == 607) {
                EXPECT_EQ(c.kind, ControlKind::PushButton) << d->id;
                EXPECT_EQ(utf8(c.text), "Abbruch") << d->id;
            }
        }
    }
}

TEST_F(AllDialogs, TitlesAndLabelsReadAsWritten) {
    struct Text {
        int dialog, id;  // id 0: the title
        const char* utf8;
    };
    const Text texts[] = {
        {200, 0, "Neuer Name"},
        {800, 0, "Betrag"},
        {500, 0, "Password"},
        {1900, 0, "Password..."},
        {1900, 1505, "Password (2x)"},
        {1500, 0, "Password ändern..."},
        {1500, 1504, "Altes Password"},
        {1500, 1505, "Neues Password (2x)"},
        {1700, 0, "Tabelle neu nach Vorlage..."},
        {1300, 0, "Einstellungen"},
        {1300, 1306, "Tabelle mit Password schützen"},
        {1300, 1309, "Tabelle Verschlüsseln"},
        {1300, 1308, "Sicherheit"},
        {1300, 1301, "Start mit zuletzt geöffneter Tabelle"},
        {1300, 1310, "Start mit aktuellen Monat"},
        {1300, 1311, "Tabelle"},
        {400, 0, "Produkt Information"},
        {400, 401, "Vorelandix PM"},
        {400, 412, ""},
        {900, 0, ""},
        {900, 904, "Betrag"},
        {900, 905, "Datum"},
        {600, 0, "Tabelle Editieren"},
        {600, 603, "~Einfügen"},
        {600, 604, "~Benennen"},
        {600, 605, "~Verschieben"},
        {600, 608, "~Löschen"},
        {600, 606, "Bezeichnung"},
        {1000, 0, "Verschiebe nach..."},
        {1400, 0, "Vorlagen"},
        {1400, 1405, "Vorlagen"},
        {1400, 1412, "Bezeichnung"},
        {1400, 1407, "Einfügen"},
        {1400, 1408, "Benennen"},
        {1400, 1409, "Verschieben"},
        {1400, 1410, "Löschen"},
        {1400, 1404, "Neu"},
        {1400, 1411, "Kopieren"},
        {1400, 1406, "Löschen"},
        {1800, 0, "Verschiebe nach..."},
    };
    for (const auto& t : texts) {
        const auto& d = dialog(t.dialog);
        const char* text = t.id == 0 ? d.title : control(d, t.id)->text;
        EXPECT_EQ(utf8(text), t.utf8) << t.dialog << "/" << t.id;
    }
}
