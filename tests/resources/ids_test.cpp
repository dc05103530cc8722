// The numbers behind the names of resources/ids.h. Every other test names the
// ids, so this is the one place that says which number each name stands for:
// a slip in the header would otherwise pass unseen, with the tables and the
// code agreeing on the wrong number.

#include "resources/ids.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row of the table: name serves only the failure message, id is the value the header gives,
// and number is the value written out by hand here.
struct Pinned {
    const char* name;
    int id;
    int number;
};

// #name turns the bare word into text while ids::name looks up the constant, so the printed name
// and the tested value cannot drift apart: PIN(kOk, 405) becomes { "kOk", ids::kOk, 405 }. Because
// the macro puts ids:: in front, a name from a nested namespace is passed as chart::kWindow and
// reads ids::chart::kWindow.
#define PIN(name, number) \
    { #name, ids::name, number }

// Numbers may repeat: 608 stands for both kTableEditDelete and kDeleteNote, and 251 for both
// kMonthScrollBar and chart::kWindow, so a check for unique numbers would fail here. Nothing walks
// the header, so a new id is pinned only once it has a row of its own.
const Pinned kPinned[] = {
    PIN(kOk, 405),
    PIN(kCancel, 607),
    // Main window.
    PIN(kMainWindow, 250),
    PIN(kProgramIcon, 260),
    PIN(kGrandTotal, 187),
    PIN(kTotalHeading, 204),
    PIN(kMonthScrollBar, 251),
    PIN(kRowScrollBar, 253),
    PIN(kCursorLeft, 1001),
    PIN(kCursorRight, 1002),
    PIN(kCursorDown, 1003),
    PIN(kCursorUp, 1004),
    PIN(kPageLeft, 1005),
    PIN(kPageRight, 1006),
    PIN(kPageDown, 1007),
    PIN(kPageUp, 1008),
    PIN(kFileMenu, 1100),
    PIN(kNewTable, 1102),
    PIN(kNewTableFromTemplate, 1103),
    PIN(kOpenTable, 1105),
    PIN(kSaveTable, 1110),
    PIN(kSaveTableAs, 1115),
    PIN(kCloseFromTitleBar, 1124),
    PIN(kExit, 1125),
    PIN(kEditMenu, 1151),
    PIN(kClearField, 1552),
    PIN(kClearRow, 1153),
    PIN(kClearColumn, 1154),
    PIN(kEnterAmount, 1126),
    PIN(kEnterAmountAndNote, 1127),
    PIN(kRecomputeTotals, 1129),
    PIN(kTableMenu, 1132),
    PIN(kEditTable, 1133),
    PIN(kPrintTable, 1135),
    PIN(kClearTable, 1140),
    PIN(kDestroyTable, 1142),
    PIN(kShowChart, 1144),
    PIN(kShowNotes, 1145),
    PIN(kAltF5, 1150),
    PIN(kSettingsMenu, 1155),
    PIN(kEditSettings, 1156),
    PIN(kPrinterSetup, 1157),
    PIN(kPasswordMenu, 1158),
    PIN(kSetPassword, 1160),
    PIN(kChangePassword, 1161),
    PIN(kRemovePassword, 1162),
    PIN(kEditTemplates, 1165),
    PIN(kHelpMenu, 1167),
    PIN(kHelpContents, 1168),
    PIN(kHelpFunctions, 1169),
    PIN(kKeysHelp, 1170),
    PIN(kHelpUsingHelp, 1175),
    PIN(kShowProductInfo, 1180),
    PIN(kGridPopupMenu, 5000),
    PIN(kHelpTable, 25000),
    PIN(kKeysHelpPanel, 153),
    // Small dialogs.
    PIN(kNewNameDialog, 200),
    PIN(kNameField, 201),
    PIN(kProductInfoDialog, 400),
    PIN(kProductName, 401),
    PIN(kProductFrame, 411),
    PIN(kVersionText, 412),
    PIN(kProductIcon, 261),
    PIN(kPasswordPromptDialog, 500),
    PIN(kPasswordPromptField, 501),
    PIN(kAmountDialog, 800),
    PIN(kAmountField, 801),
    PIN(kSettingsDialog, 1300),
    PIN(kStartWithLastTableBox, 1301),
    PIN(kProtectBox, 1306),
    PIN(kSecurityGroup, 1308),
    PIN(kEncryptBox, 1309),
    PIN(kStartAtCurrentMonthBox, 1310),
    PIN(kTableGroup, 1311),
    PIN(kChangePasswordDialog, 1500),
    PIN(kNewPasswordDialog, 1900),
    PIN(kOldPasswordField, 1501),
    PIN(kNewPasswordField, 1502),
    PIN(kRepeatPasswordField, 1503),
    PIN(kOldPasswordGroup, 1504),
    PIN(kNewPasswordGroup, 1505),
    PIN(kTemplateChoiceDialog, 1700),
    PIN(kTemplateList, 1601),
    // Editors.
    PIN(kTableEditDialog, 600),
    PIN(kTableEditRowList, 601),
    PIN(kTableEditInsert, 603),
    PIN(kTableEditRename, 604),
    PIN(kTableEditMove, 605),
    PIN(kTableEditGroup, 606),
    PIN(kTableEditDelete, 608),
    PIN(kMoveTargetDialog, 1000),
    PIN(kMoveTargetList, 1009),
    PIN(kTemplateEditDialog, 1400),
    PIN(kTemplateEditTemplateList, 1402),
    PIN(kTemplateEditItemList, 1403),
    PIN(kTemplateEditNew, 1404),
    PIN(kTemplateEditTemplateGroup, 1405),
    PIN(kTemplateEditDeleteTemplate, 1406),
    PIN(kTemplateEditInsertItem, 1407),
    PIN(kTemplateEditRenameItem, 1408),
    PIN(kTemplateEditMoveItem, 1409),
    PIN(kTemplateEditDeleteItem, 1410),
    PIN(kTemplateEditCopy, 1411),
    PIN(kTemplateEditItemGroup, 1412),
    PIN(kTemplateMoveDialog, 1800),
    PIN(kTemplateMoveList, 1801),
    // Notes.
    PIN(kNoteEntryDialog, 900),
    PIN(kNoteAmountField, 901),
    PIN(kNoteDateField, 902),
    PIN(kNoteRemarkField, 903),
    PIN(kNoteAmountLabel, 904),
    PIN(kNoteDateLabel, 905),
    PIN(kNoteGroup, 906),
    PIN(kNotesWindow, 700),
    PIN(kNotesCanvas, 23000),
    PIN(kNotesButtonCanvas, 23002),
    PIN(kNotesList, 708),
    PIN(kNewNote, 702),
    PIN(kEditNote, 703),
    PIN(kDeleteNote, 608),
    PIN(kPrintNotes, 704),
    PIN(kClearNotes, 709),
    PIN(kCloseNotes, 705),
    PIN(kCloseNotesAndSave, 706),
    PIN(kNotesPopupMenu, 5001),
    PIN(kSortMenu, 22100),
    PIN(kSortAscending, 22101),
    PIN(kSortDescending, 22102),
    PIN(kSortByAmount, 22103),
    PIN(kSortByDate, 22104),
    PIN(kSortByRemark, 22105),
    // Windows to come.
    PIN(kPrinterSelectionDialog, 22000),
    PIN(chart::kWindow, 251),
};

#undef PIN

TEST(Ids, EachNameStandsForItsNumber) {
    // EXPECT_EQ lets the loop go on after a mismatch, so one run lists all the wrong names.
    // Without the streamed name a failure would show just two numbers.
    for (const Pinned& p : kPinned) EXPECT_EQ(p.id, p.number) << p.name;
}

// The grid's controls count row by row: cells 101 to 152, then the row names,
// the row totals, the month headers and the month sums.
TEST(Ids, GridControlsCountRowByRow) {
    // The loops below count with the literals 13 and 4. These two checks tie the header's sizes to
    // them, so a larger grid fails here instead of leaving its new cells unvisited.
    EXPECT_EQ(ids::kGridRows, 13);
    EXPECT_EQ(ids::kGridColumns, 4);
    // Goes up by one per cell, with the column moving fastest: cell (1, 1) is 101, (1, 4) is 104,
    // (2, 1) is 105, and (13, 4) is 152, the last of 52.
    int expected = 101;
    for (int r = 1; r <= 13; ++r)
        for (int c = 1; c <= 4; ++c) EXPECT_EQ(ids::GridCell(r, c), expected++) << r << "," << c;
    for (int r = 1; r <= 13; ++r) {
        // Rows count from 1, so the names take 153 to 165, straight after the last cell.
        EXPECT_EQ(ids::RowName(r), 152 + r);
        // The totals follow the names without a gap, from 166 to 178.
        EXPECT_EQ(ids::RowTotal(r), 165 + r);
    }
    for (int c = 1; c <= 4; ++c) {
        // The headers take 179 to 182 and the sums 183 to 186, which ends just below kGrandTotal
        // at 187.
        EXPECT_EQ(ids::MonthHeader(c), 178 + c);
        EXPECT_EQ(ids::MonthSum(c), 182 + c);
    }
}

TEST(Ids, AGridCellGivesBackItsPlaceAndNoOtherIdDoes) {
    for (int r = 1; r <= 13; ++r) {
        for (int c = 1; c <= 4; ++c) {
            // The way back must undo GridCell for each of the 52 cells, for example 105 to row 2,
            // column 1.
            const ids::GridPlace place = ids::GridCellPlace(ids::GridCell(r, c));
            EXPECT_EQ(place.row, r);
            EXPECT_EQ(place.column, c);
        }
    }
    // 100 and 153 lie directly beside the cell range 101 to 152 and catch a bound that is off by
    // one. The others are ids of neighbouring controls, zero, and a negative number whose absolute
    // value would be a cell. Row 0, column 0 can mean "no cell" because real places count from 1.
    for (int id : {0, 100, 153, 165, 187, 251, 253, -101}) {
        const ids::GridPlace place = ids::GridCellPlace(id);
        EXPECT_EQ(place.row, 0) << id;
        EXPECT_EQ(place.column, 0) << id;
    }
}

TEST(Ids, MonthNamesAreStringsFrom300) {
    // Months count from 1 but their strings from 300, hence the offset 299: month 1 is 300 and
    // month 12 is 311.
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(ids::MonthName(m), 299 + m);
}

TEST(Names, FilesOfTheWorkingDirectory) {
    // The std::string on the left makes EXPECT_EQ compare characters; two plain char pointers
    // would be compared by address. Upper and lower case count too, as they do in file names on
    // many systems.
    EXPECT_EQ(std::string(names::kProfileFile), "KELBA3.INI");
    EXPECT_EQ(std::string(names::kTemplateFile), "KELBA3.TPL");
    EXPECT_EQ(std::string(names::kDefaultTable), "NONAME.TAB");
    EXPECT_EQ(std::string(names::kHelpLibrary), "kelba3.hlp");
}

}  // namespace
