/*
 * Compares the dialog templates in the resource tables with expected positions, styles, ids and
 * texts. The tests fetch templates through the fixture's dialog(), control() and allDialogs() and
 * only read them, so none depends on another having run first. The first group pins the main
 * window's grid, with columnX and rowY as the one source for where a cell belongs. The second
 * group walks the whole list of dialogs for rules they share, such as unique ids and no overlaps,
 * then looks up single controls from tables. A change to a template usually needs the matching
 * number or table row changed here.
 */
#include <set>
#include <tuple>

#include "resource_fixture.h"
#include "resources/ids.h"

using res::ControlKind;

namespace {

// A corner and a size, not two corners: the far edges are x + cx and y + cy. The y axis counts
// upwards, as rowY shows by giving lower screen rows smaller values.
struct Rect {
    int x, y, cx, cy;
};
// True when the rectangles share area. The comparisons are strict, so controls that merely touch
// do not overlap: the first cell covers x 74 up to 127 and the next starts at 130, and even a
// start at 127 would pass, since 127 < 127 is false.
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.cx && b.x < a.x + a.cx && a.y < b.y + b.cy && b.y < a.y + a.cy;
}
// Relies on the member order of Rect. The braces refuse a narrowing conversion, so a template
// field wider than int would stop the build here instead of being cut.
Rect rectOf(const res::ControlTemplate& c) {
    return {c.x, c.y, c.cx, c.cy};
}

// The grid of the main window: screen row r (1..13 from the top) and screen
// column c (1..4 from the left).
int columnX(int c) {
    // Gives 74, 130, 186 and 242. The step of 56 is a cell's width of 53 plus a gap of 3, so
    // column 4 ends at 295, short of the row totals at 301.
    return 74 + 56 * (c - 1);
}
int rowY(int r) {
    // Row 1 stands at 155 and row 13 at 155 - 11 * 12 = 23. The step is the cell height of 8 plus
    // a gap of 3; the minus sign turns rows counted from the top into a y counted from the bottom.
    return 155 - 11 * (r - 1);
}

}  // namespace

// Adds nothing to the fixture; the separate name lets the main window's tests be reported and
// filtered as a group of their own.
class MainWindowDialog : public ResourceTest {};

// The frame is checked as a whole, so moving or resizing the window means changing the four
// numbers here as well as the template.
TEST_F(MainWindowDialog, FrameIsFixedSizeWithTitleMenuAndMinimise) {
    const auto& d = dialog(ids::kMainWindow);
    EXPECT_EQ(std::tie(d.x, d.y, d.cx, d.cy), std::make_tuple(-5, 2, 370, 214));
    // Compared for equality further down, not bit by bit, so a frame flag too many fails just like
    // one that is missing.
    const std::uint32_t want = res::DialogBorder | res::TitleBar | res::SystemMenu |
                               res::MinimizeButton | res::FrameVisible | res::AlignToPointer;
    EXPECT_EQ(d.frameStyle, want);
    // This is the one dialog expected to name its own font; the test of the small dialogs wants a
    // null font. EXPECT_STREQ then compares the characters, because equal texts may sit at
    // different addresses.
    ASSERT_NE(d.font, nullptr);
    EXPECT_STREQ(d.font, "8.SYSTEM");
    EXPECT_STREQ(d.title, "");
}

// Checks the ids in both directions: a missing control and an unexpected one both make the sets
// differ.
TEST_F(MainWindowDialog, HoldsExactlyTheNinetyGridAndScrollControls) {
    const auto& d = dialog(ids::kMainWindow);
    std::set<int> controlIds;
    // insert() reports false in second for an id already present. Without this check a repeated id
    // would vanish in the set, and the message names which one it was.
    for (const auto& c : d.controls)
        EXPECT_TRUE(controlIds.insert(c.id).second) << "twice: " << c.id;
    std::set<int> want;
    for (int r = 1; r <= 13; ++r) {
        for (int c = 1; c <= 4; ++c) want.insert(ids::GridCell(r, c));
        want.insert({ids::RowName(r), ids::RowTotal(r)});
    }
    for (int c = 1; c <= 4; ++c) want.insert({ids::MonthHeader(c), ids::MonthSum(c)});
    want.insert({ids::kGrandTotal, ids::kTotalHeading, ids::kMonthScrollBar, ids::kRowScrollBar});
    // 13 rows of 4 cells, a name and a total make 78; 4 month headers and 4 month sums bring it to
    // 86, and the grand total, its heading and the two scroll bars to 90.
    EXPECT_EQ(d.controls.size(), 90u);
    EXPECT_EQ(controlIds, want);
}

// Walks all 52 cells against columnX and rowY; the last, row 13 column 4, must stand at x 242 and
// y 23. The trace puts row and column into a failure message, which would otherwise show only the
// numbers.
TEST_F(MainWindowDialog, CellsFollowTheGridRowByRow) {
    const auto& d = dialog(ids::kMainWindow);
    for (int r = 1; r <= 13; ++r) {
        for (int c = 1; c <= 4; ++c) {
            SCOPED_TRACE("row " + std::to_string(r) + " column " + std::to_string(c));
            const auto* cell = control(d, ids::GridCell(r, c));
            // An ASSERT leaves the whole test, so a missing cell is never dereferenced below, but
            // the cells after it then go unchecked in that run.
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->kind, ControlKind::StaticText);
            EXPECT_EQ(std::tie(cell->x, cell->y, cell->cx, cell->cy),
                      std::make_tuple(columnX(c), rowY(r), 53, 8));
            // Tests a single bit, so the cell may carry other style flags; only the frame style of
            // a dialog is compared in full.
            EXPECT_TRUE(cell->style & res::AlignRight);
            EXPECT_TRUE(cell->style & res::Visible);
        }
    }
}

// Names run from x 4 to 73, just before the first column at 74. Totals run from 301 to 355,
// between the last column's end at 295 and the row scroll bar at 360.
TEST_F(MainWindowDialog, RowNamesAndTotalsLineUpWithTheirRows) {
    const auto& d = dialog(ids::kMainWindow);
    for (int r = 1; r <= 13; ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        const auto* name = control(d, ids::RowName(r));
        const auto* total = control(d, ids::RowTotal(r));
        ASSERT_TRUE(name && total);
        EXPECT_EQ(std::tie(name->x, name->y, name->cx, name->cy),
                  std::make_tuple(4, rowY(r), 69, 8));
        EXPECT_TRUE(name->style & res::AlignLeft);
        EXPECT_EQ(std::tie(total->x, total->y, total->cx, total->cy),
                  std::make_tuple(301, rowY(r), 54, 8));
        EXPECT_TRUE(total->style & res::AlignRight);
        // On the cells' line, or the row reads crooked.
        EXPECT_EQ(name->y, control(d, ids::GridCell(r, 1))->y);
    }
}

// The headers at y 166 keep the grid's pitch, 11 above row 1. The sums do not: they stand at 13,
// where a fourteenth row would be at 12, so their y is written out and not taken from rowY.
TEST_F(MainWindowDialog, HeadersSumsAndTotalsFrameTheGrid) {
    const auto& d = dialog(ids::kMainWindow);
    for (int c = 1; c <= 4; ++c) {
        const auto* header = control(d, ids::MonthHeader(c));
        const auto* sum = control(d, ids::MonthSum(c));
        ASSERT_TRUE(header && sum);
        EXPECT_EQ(std::tie(header->x, header->y, header->cx, header->cy),
                  std::make_tuple(columnX(c), 166, 53, 8));
        EXPECT_TRUE(header->style & res::AlignLeft);
        EXPECT_EQ(std::tie(sum->x, sum->y, sum->cx, sum->cy),
                  std::make_tuple(columnX(c), 13, 53, 8));
        EXPECT_TRUE(sum->style & res::AlignRight);
    }
    const auto* grand = control(d, ids::kGrandTotal);
    EXPECT_EQ(std::tie(grand->x, grand->y, grand->cx, grand->cy), std::make_tuple(301, 13, 54, 8));
    EXPECT_TRUE(grand->style & res::AlignRight);
    // The heading has its own place, x 300 and width 52, against 301 and 54 for the totals beneath
    // it, and is centred where they are flush right.
    const auto* gesamt = control(d, ids::kTotalHeading);
    EXPECT_EQ(utf8(gesamt->text), "Gesamt");
    EXPECT_EQ(std::tie(gesamt->x, gesamt->y, gesamt->cx, gesamt->cy),
              std::make_tuple(300, 166, 52, 8));
    EXPECT_TRUE(gesamt->style & res::AlignCenter);
}

// The bars leave each other room: the horizontal one ends at x 359 and y 10, the vertical one
// starts at x 360 and y 11. The vertical bar's right edge, 368, stays within the window's width of
// 370.
TEST_F(MainWindowDialog, ScrollBarsAreTabStopsBesideAndBelowTheGrid) {
    const auto& d = dialog(ids::kMainWindow);
    const auto* rows = control(d, ids::kRowScrollBar);
    const auto* months = control(d, ids::kMonthScrollBar);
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

// Groups the tests that go over every registered dialog, the main window included unless a test
// skips it by id.
class AllDialogs : public ResourceTest {};

// Shows that the list and the lookup agree: findDialog must return the very same template object,
// compared by address, not merely one with an equal id.
TEST_F(AllDialogs, AreRegisteredUnderTheirIds) {
    std::set<int> dialogIds;
    for (const auto* d : allDialogs()) {
        EXPECT_TRUE(dialogIds.insert(d->id).second) << "dialog twice: " << d->id;
        EXPECT_EQ(res::findDialog(d->id), d);
    }
    // Sets are compared whole, so adding or removing a dialog requires a change to this list of 15
    // ids.
    EXPECT_EQ(dialogIds,
              (std::set<int>{ids::kNewNameDialog, ids::kMainWindow, ids::kProductInfoDialog,
                             ids::kPasswordPromptDialog, ids::kTableEditDialog, ids::kAmountDialog,
                             ids::kNoteEntryDialog, ids::kMoveTargetDialog, ids::kSettingsDialog,
                             ids::kTemplateEditDialog, ids::kChangePasswordDialog,
                             ids::kTemplateChoiceDialog, ids::kTemplateMoveDialog,
                             ids::kNewPasswordDialog, ids::kPrinterSelectionDialog}));
}

TEST_F(AllDialogs, ControlsHaveUniqueIdsAndStayInsideTheirDialog) {
    for (const auto* d : allDialogs()) {
        SCOPED_TRACE("dialog " + std::to_string(d->id));
        // Made anew for each dialog, because ids need to be unique only within one:
        // kNewPasswordField, for example, belongs to both the new password and the change password
        // dialog.
        std::set<int> controlIds;
        for (const auto& c : d->controls) {
            // 32767 names a control the code never asks for (group boxes).
            if (c.id != 32767) {
                EXPECT_TRUE(controlIds.insert(c.id).second) << "control twice: " << c.id;
            }
            EXPECT_GT(c.cx, 0) << c.id;
            EXPECT_GT(c.cy, 0) << c.id;
            EXPECT_GE(c.x, 0) << c.id;
            EXPECT_GE(c.y, 0) << c.id;
            // A control may end exactly on the dialog's edge. In the main window the row scroll
            // bar reaches 360 + 8 = 368 of 370.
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
            // Starting at i + 1 takes each pair once and keeps a control from being compared with
            // itself, which would always count as an overlap.
            for (std::size_t j = i + 1; j < d->controls.size(); ++j) {
                const auto& a = d->controls[i];
                const auto& b = d->controls[j];
                // A group box is a frame around other controls, so its rectangle covers theirs by
                // design.
                if (a.kind == ControlKind::GroupBox || b.kind == ControlKind::GroupBox) continue;
                EXPECT_FALSE(overlaps(rectOf(a), rectOf(b))) << a.id << " and " << b.id;
            }
        }
    }
}

// Enter presses a template's default push button. The printer selection's
// "O~K" is the only one: the other dialogs take Enter through their
// accelerator tables, and in the table editor, the note entry and the
// template editor Enter must not end the dialog at all.
TEST_F(AllDialogs, OnlyThePrinterSelectionsOkIsADefaultButton) {
    // Dialog and control id of each default button, collected over all dialogs before the
    // comparison, so a failure prints every button that carries the flag, not just the first
    // surplus one.
    std::vector<std::pair<int, int>> defaults;
    for (const auto* d : allDialogs())
        for (const auto& c : d->controls)
            if (c.style & res::Default) {
                EXPECT_EQ(c.kind, ControlKind::PushButton) << d->id << "/" << c.id;
                defaults.emplace_back(d->id, c.id);
            }
    EXPECT_EQ(defaults,
              (std::vector<std::pair<int, int>>{{ids::kPrinterSelectionDialog, ids::kPrinterOk}}));
}

// The main window is left out because its frame also has a minimise button and its template names
// a font.
TEST_F(AllDialogs, SmallDialogsHaveABorderTitleAndSystemMenuOnly) {
    for (const auto* d : allDialogs()) {
        if (d->id == ids::kMainWindow) continue;
        // The printer selection has no system menu: its buttons are the only way out.
        const std::uint32_t style = d->id == ids::kPrinterSelectionDialog
                                        ? res::DialogBorder | res::TitleBar
                                        : res::DialogBorder | res::TitleBar | res::SystemMenu;
        EXPECT_EQ(d->frameStyle, style) << d->id;
        EXPECT_EQ(d->font, nullptr) << d->id;
    }
}

// The controls each dialog's code wraps by id, and how they must behave.
TEST_F(AllDialogs, HoldTheControlsTheirCodeWraps) {
    // One expected control. The style holds the flags it must have at least; further flags are
    // allowed, and 0 asks for nothing beyond the kind.
    struct Want {
        int dialog, id;
        ControlKind kind;
        std::uint32_t style;
    };
    // The three style sets shared by many rows below; changing one changes the demand on every
    // control that uses it.
    const std::uint32_t entry = res::TabStop | res::AlignLeft | res::Margin | res::AutoScroll;
    const std::uint32_t check = res::TabStop | res::AutoCheck;
    const std::uint32_t columnList = res::TabStop | res::SingleSelect | res::OwnerDraw;
    const Want wants[] = {
        {ids::kNewNameDialog, ids::kNameField, ControlKind::EntryField, entry},
        {ids::kAmountDialog, ids::kAmountField, ControlKind::EntryField, entry},
        {ids::kPasswordPromptDialog, ids::kPasswordPromptField, ControlKind::EntryField, entry},
        {ids::kNewPasswordDialog, ids::kNewPasswordField, ControlKind::EntryField, entry},
        {ids::kNewPasswordDialog, ids::kRepeatPasswordField, ControlKind::EntryField, entry},
        {ids::kChangePasswordDialog, ids::kOldPasswordField, ControlKind::EntryField, entry},
        {ids::kChangePasswordDialog, ids::kNewPasswordField, ControlKind::EntryField, entry},
        {ids::kChangePasswordDialog, ids::kRepeatPasswordField, ControlKind::EntryField, entry},
        {ids::kTemplateChoiceDialog, ids::kTemplateList, ControlKind::ListBox,
         res::TabStop | res::SingleSelect},
        {ids::kSettingsDialog, ids::kProtectBox, ControlKind::CheckBox, check},
        {ids::kSettingsDialog, ids::kEncryptBox, ControlKind::CheckBox, check},
        {ids::kSettingsDialog, ids::kStartWithLastTableBox, ControlKind::CheckBox, check},
        {ids::kSettingsDialog, ids::kStartAtCurrentMonthBox, ControlKind::CheckBox, check},
        {ids::kProductInfoDialog, ids::kVersionText, ControlKind::StaticText, res::AlignLeft},
        {ids::kProductInfoDialog, ids::kProductIcon, ControlKind::Icon, 0},
        {ids::kNoteEntryDialog, ids::kNoteAmountField, ControlKind::EntryField, entry},
        {ids::kNoteEntryDialog, ids::kNoteDateField, ControlKind::EntryField, entry},
        {ids::kNoteEntryDialog, ids::kNoteRemarkField, ControlKind::MultiLineEntryField,
         res::TabStop | res::WordWrap | res::Border | res::HScroll | res::VScroll},
        {ids::kTableEditDialog, ids::kTableEditRowList, ControlKind::ListBox, columnList},
        {ids::kTableEditDialog, ids::kTableEditInsert, ControlKind::PushButton, res::TabStop},
        {ids::kTableEditDialog, ids::kTableEditRename, ControlKind::PushButton, res::TabStop},
        {ids::kTableEditDialog, ids::kTableEditMove, ControlKind::PushButton, res::TabStop},
        {ids::kTableEditDialog, ids::kTableEditDelete, ControlKind::PushButton, res::TabStop},
        {ids::kMoveTargetDialog, ids::kMoveTargetList, ControlKind::ListBox, columnList},
        {ids::kTemplateEditDialog, ids::kTemplateEditTemplateList, ControlKind::ListBox,
         res::TabStop | res::SingleSelect},
        {ids::kTemplateEditDialog, ids::kTemplateEditItemList, ControlKind::ListBox, columnList},
        {ids::kTemplateEditDialog, ids::kTemplateEditNew, ControlKind::PushButton, res::TabStop},
        {ids::kTemplateEditDialog, ids::kTemplateEditDeleteTemplate, ControlKind::PushButton,
         res::TabStop},
        {ids::kTemplateEditDialog, ids::kTemplateEditInsertItem, ControlKind::PushButton,
         res::TabStop},
        {ids::kTemplateEditDialog, ids::kTemplateEditRenameItem, ControlKind::PushButton,
         res::TabStop},
        {ids::kTemplateEditDialog, ids::kTemplateEditMoveItem, ControlKind::PushButton,
         res::TabStop},
        {ids::kTemplateEditDialog, ids::kTemplateEditDeleteItem, ControlKind::PushButton,
         res::TabStop},
        {ids::kTemplateEditDialog, ids::kTemplateEditCopy, ControlKind::PushButton, res::TabStop},
        {ids::kTemplateMoveDialog, ids::kTemplateMoveList, ControlKind::ListBox, columnList},
        {ids::kPrinterSelectionDialog, ids::kPrinterQueueList, ControlKind::ListBox,
         res::TabStop | res::SingleSelect},
        {ids::kPrinterSelectionDialog, ids::kPrintFileField, ControlKind::EntryField, entry},
        {ids::kPrinterSelectionDialog, ids::kPrintFileBox, ControlKind::CheckBox, check},
        {ids::kPrinterSelectionDialog, ids::kPrinterOk, ControlKind::PushButton, res::TabStop},
        {ids::kPrinterSelectionDialog, ids::kPrinterSettings, ControlKind::PushButton, 0},
        {ids::kPrinterSelectionDialog, ids::kPrinterCancel, ControlKind::PushButton, 0},
    };
    for (const auto& w : wants) {
        // The dialog is looked up first, since the same control id can occur in several dialogs.
        const auto* c = control(dialog(w.dialog), w.id);
        ASSERT_NE(c, nullptr) << "dialog " << w.dialog << " control " << w.id;
        EXPECT_EQ(c->kind, w.kind) << w.dialog << "/" << w.id;
        // Masking with the wanted flags ignores the rest: a check box with TabStop, AutoCheck and
        // Visible passes, one without AutoCheck fails. This cannot show that a flag is absent,
        // hence the separate OwnerDraw checks after the loop.
        EXPECT_EQ(c->style & w.style, w.style) << w.dialog << "/" << w.id;
    }
    // The icon's control id and the id of the picture it shows are the same number, so renumbering
    // one means renumbering the other.
    EXPECT_EQ(control(dialog(ids::kProductInfoDialog), ids::kProductIcon)->iconId,
              ids::kProductIcon);
    // The template choice list and the template names are plain lists, not
    // ones the program draws itself.
    EXPECT_FALSE(control(dialog(ids::kTemplateChoiceDialog), ids::kTemplateList)->style &
                 res::OwnerDraw);
    EXPECT_FALSE(control(dialog(ids::kTemplateEditDialog), ids::kTemplateEditTemplateList)->style &
                 res::OwnerDraw);
}

// Only says how the buttons look where they exist; a dialog with neither of these ids passes.
TEST_F(AllDialogs, OkAndCancelButtonsReadTheSameEverywhere) {
    for (const auto* d : allDialogs()) {
        for (const auto& c : d->controls) {
            if (c.id == ids::kOk) {
                EXPECT_EQ(c.kind, ControlKind::PushButton) << d->id;
                EXPECT_EQ(utf8(c.text), "O~k") << d->id;
            }
            if (c.id == ids::kCancel) {
                EXPECT_EQ(c.kind, ControlKind::PushButton) << d->id;
                EXPECT_EQ(utf8(c.text), "Abbruch") << d->id;
            }
        }
    }
}

TEST_F(AllDialogs, TitlesAndLabelsReadAsWritten) {
    // One expected text. Because id 0 stands for the title, a control with id 0 could not be
    // listed here.
    struct Text {
        int dialog, id;  // id 0: the title
        const char* utf8;
    };
    const Text texts[] = {
        {ids::kNewNameDialog, 0, "Neuer Name"},
        {ids::kAmountDialog, 0, "Betrag"},
        {ids::kPasswordPromptDialog, 0, "Password"},
        {ids::kNewPasswordDialog, 0, "Password..."},
        {ids::kNewPasswordDialog, ids::kNewPasswordGroup, "Password (2x)"},
        {ids::kChangePasswordDialog, 0, "Password ändern..."},
        {ids::kChangePasswordDialog, ids::kOldPasswordGroup, "Altes Password"},
        {ids::kChangePasswordDialog, ids::kNewPasswordGroup, "Neues Password (2x)"},
        {ids::kTemplateChoiceDialog, 0, "Tabelle neu nach Vorlage..."},
        {ids::kSettingsDialog, 0, "Einstellungen"},
        {ids::kSettingsDialog, ids::kProtectBox, "Tabelle mit Password schützen"},
        {ids::kSettingsDialog, ids::kEncryptBox, "Tabelle Verschlüsseln"},
        {ids::kSettingsDialog, ids::kSecurityGroup, "Sicherheit"},
        {ids::kSettingsDialog, ids::kStartWithLastTableBox, "Start mit zuletzt geöffneter Tabelle"},
        {ids::kSettingsDialog, ids::kStartAtCurrentMonthBox, "Start mit aktuellen Monat"},
        {ids::kSettingsDialog, ids::kTableGroup, "Tabelle"},
        {ids::kProductInfoDialog, 0, "Produkt Information"},
        {ids::kProductInfoDialog, ids::kProductName, "Vorelandix PM"},
        {ids::kProductInfoDialog, ids::kVersionText, ""},
        {ids::kNoteEntryDialog, 0, ""},
        {ids::kNoteEntryDialog, ids::kNoteAmountLabel, "Betrag"},
        {ids::kNoteEntryDialog, ids::kNoteDateLabel, "Datum"},
        {ids::kTableEditDialog, 0, "Tabelle Editieren"},
        {ids::kTableEditDialog, ids::kTableEditInsert, "~Einfügen"},
        {ids::kTableEditDialog, ids::kTableEditRename, "~Benennen"},
        {ids::kTableEditDialog, ids::kTableEditMove, "~Verschieben"},
        {ids::kTableEditDialog, ids::kTableEditDelete, "~Löschen"},
        {ids::kTableEditDialog, ids::kTableEditGroup, "Bezeichnung"},
        {ids::kMoveTargetDialog, 0, "Verschiebe nach..."},
        {ids::kTemplateEditDialog, 0, "Vorlagen"},
        {ids::kTemplateEditDialog, ids::kTemplateEditTemplateGroup, "Vorlagen"},
        {ids::kTemplateEditDialog, ids::kTemplateEditItemGroup, "Bezeichnung"},
        {ids::kTemplateEditDialog, ids::kTemplateEditInsertItem, "Einfügen"},
        {ids::kTemplateEditDialog, ids::kTemplateEditRenameItem, "Benennen"},
        {ids::kTemplateEditDialog, ids::kTemplateEditMoveItem, "Verschieben"},
        {ids::kTemplateEditDialog, ids::kTemplateEditDeleteItem, "Löschen"},
        {ids::kTemplateEditDialog, ids::kTemplateEditNew, "Neu"},
        {ids::kTemplateEditDialog, ids::kTemplateEditCopy, "Kopieren"},
        {ids::kTemplateEditDialog, ids::kTemplateEditDeleteTemplate, "Löschen"},
        {ids::kTemplateMoveDialog, 0, "Verschiebe nach..."},
    };
    for (const auto& t : texts) {
        const auto& d = dialog(t.dialog);
        // Takes the title or the control's text, so both kinds of row share one comparison. The
        // tilde, which marks the mnemonic letter in Presentation Manager, is part of the stored
        // text and must be in the table too: "~Löschen" in the table editor, but "Löschen" in the
        // template editor.
        const char* text = t.id == 0 ? d.title : control(d, t.id)->text;
        EXPECT_EQ(utf8(text), t.utf8) << t.dialog << "/" << t.id;
    }
}
