// Commands: the amount entry, the routes by which menu items, tool-bar
// buttons, keys and the pop-up menu reach the main window, the dispatch's
// answer, the product information and name dialogs, and the on-line help.

#include <QApplication>
#include <QMenu>
#include <QToolButton>
#include <QWidget>
#include <ostream>

#include "mainwin/namedialog.h"
#include "resources/ids.h"
#include "tests/ui/program.h"

namespace {

// Sees every command of the main window first and stops it, so that only the
// route is tested.
class CommandSpy : public ICommandHandler {
  public:
    // Ids in order of arrival. The two kinds are kept apart so that a test can show that a help
    // item came as a system command and not also as an ordinary one.
    std::vector<int> commands, systemCommands;

  protected:
    bool command(ICommandEvent& event) override {
        commands.push_back(event.commandId());
        // True marks the event as handled, so the window's own handling does not run. Without it
        // the ids for leaving the program or clearing the table would take effect in the middle of
        // a test.
        return true;
    }
    bool systemCommand(ICommandEvent& event) override {
        systemCommands.push_back(event.commandId());
        return true;
    }
};

// One text for the amount field and the single-precision number that the table must grow by when
// it is confirmed.
struct AmountCase {
    const char* typed;
    float added;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AmountCase. It names a failing case by its typed text instead of by the raw bytes of the struct.
void PrintTo(const AmountCase& c, std::ostream* out) {
    *out << '"' << c.typed << '"';
}

class AmountTest : public ProgramTest, public ::testing::WithParamInterface<AmountCase> {};

// The cell, its row total, its month sum and the grand total each grow by the
// amount, in single precision; nothing else changes.
TEST_P(AmountTest, AddsToTheCellItsRowTotalItsMonthSumAndTheGrandTotal) {
    quietStart();
    fillTable();
    // A row total out of line stays out of line by the same amount.
    RowRecord row = rows.elementAtPosition(24);
    // The total no longer equals the sum of the row's months. If the entry summed the row afresh
    // instead of adding to the stored total, the 1000 would vanish and the comparison below would
    // fail.
    row.total += 1000.0f;
    rows.replaceAtPosition(24, row);
    // First visible row 20 and screen row 5 give row 20 + 5 - 1 = 24; first visible month 3 and
    // screen column 2 give month 3 + 2 - 1 = 4.
    placeCursor(20, 5, 3, 2);  // row 24, April
    // Taken after the total has been put out of line, so the expected list carries that offset
    // too.
    const RowList before = rows;

    ModalScript script;
    // The answers are lined up before the key is sent, because the dialog runs modally while the
    // key is being handled.
    script.dialog(ids::kAmountDialog, [&](DialogDriver& d) {
        d.expectTitle("Betrag");
        d.expectText(ids::kAmountField, "");
        d.type(ids::kAmountField, GetParam().typed);
        d.key(ids::kAmountField, Qt::Key_Return);
    });
    sendKey(window.get(), Qt::Key_Return, Qt::ShiftModifier);
    script.finish();

    // The expected values come from one float addition to each stored value, the same step the
    // entry is to make. Summing the months again could round differently in the last bit and break
    // the exact comparison.
    const float v = GetParam().added;
    RowList expected = before;
    RowRecord changed = before.elementAtPosition(24);
    changed.monthAt(4) = changed.monthAt(4) + v;
    changed.total = changed.total + v;
    expected.replaceAtPosition(24, changed);
    // Record 100 holds the month sums, and its total is the grand total. The amount is therefore
    // added to four numbers: two in record 24 and two here.
    RowRecord sums = before.elementAtPosition(100);
    sums.monthAt(4) = sums.monthAt(4) + v;
    sums.total = sums.total + v;
    expected.replaceAtPosition(100, sums);
    // Comparing the whole lists also catches a change in a row or month that the amount should not
    // touch.
    EXPECT_EQ(rows, expected);

    // A confirmed entry marks the table as changed even when the amount is 0, as for "0x10" or the
    // empty field.
    EXPECT_EQ(tableModified, 1);
    EXPECT_EQ(title(), "VORELANDIX 0.99.8 *[NONAME.TAB]");
    // The widgets are addressed by their place on the screen, not by row and month: row 24 is
    // shown in screen row 5, and the sum of month 4 stands in column sum 2.
    EXPECT_EQ(cell(5, 2).text(), FormatAmount(changed.monthAt(4)));
    EXPECT_EQ(window->rowTotals[5]->text(), FormatAmount(changed.total));
    EXPECT_EQ(window->columnSums[2]->text(), FormatAmount(sums.monthAt(4)));
    EXPECT_EQ(window->grandTotalText->text(), FormatAmount(sums.total));
    // The remembered text is what was typed with the commas replaced, not the number read from it.
    // "1.234,56" is kept as "1.234.56" although only 1.234 is added, because reading stops at the
    // second point.
    std::string dotted = GetParam().typed;
    for (char& ch : dotted)
        if (ch == ',') ch = '.';
    EXPECT_EQ(enteredAmount.toUtf8(), dotted);
}

// Every "," becomes "." in the dialog; the number is read strictly, up to
// the first character that does not belong; an empty field adds 0.
const AmountCase kAmounts[] = {
    {"12,5", 12.5f}, {"-3,5", -3.5f}, {"1.234,56", 1.234f}, {"  7", 7.0f},
    {"2e2", 200.0f}, {"0x10", 0.0f},  {"", 0.0f},
};

// Each entry becomes a test of its own with a fresh fixture, so no amount builds on the one before
// it.
INSTANTIATE_TEST_SUITE_P(Typed, AmountTest, ::testing::ValuesIn(kAmounts));

using NoAmountTest = ProgramTest;

// A text with no number, or none a single-precision amount can hold, is
// refused in the dialog with a notice; the text stays for correcting, and
// nothing is added or marked until a number is given.
TEST_F(NoAmountTest, IsRefusedWithANoticeAndTheDialogStaysOpen) {
    const char* const kNotice =
        "Der Betrag ist keine gültige Zahl. Bitte einen Betrag wie 12,50 eingeben.";
    // "inf" and "nan" are refused although common number readers accept them. "1e39" is well
    // formed but above the largest float, about 3.4e38. "-" has no digits, and "x12" does not
    // begin with its number.
    for (const char* typed : {"abc", "inf", "nan", "1e39", "-", "x12"}) {
        quietStart();
        // Taken anew for each text, after the start, so that a failure is pinned to the text being
        // tried.
        const RowList before = rows;
        ModalScript script;
        // Three steps for one key press: OK is refused, the notice is answered, and the dialog is
        // met again with its text still in the field.
        script
            .dialog(ids::kAmountDialog,
                    [typed](DialogDriver& d) { d.type(ids::kAmountField, typed).press(ids::kOk); })
            .messageBox(kNotice, IMessageBox::ok, "Betrag")
            .dialog(ids::kAmountDialog, [typed](DialogDriver& d) {
                // The focus must be back in the field so that the user can correct the text at
                // once, without the mouse.
                d.expectText(ids::kAmountField, typed).expectFocus(ids::kAmountField);
                // The refused text can't be confirmed, so Cancel is what ends the modal run and
                // lets the key press return.
                d.press(ids::kCancel);
            });
        sendKey(window.get(), Qt::Key_Return, Qt::ShiftModifier);
        script.finish();
        EXPECT_EQ(rows, before) << typed;
        EXPECT_EQ(tableModified, 0) << typed;
        EXPECT_EQ(title(), "VORELANDIX 0.99.8 [NONAME.TAB]") << typed;
    }
}

TEST_F(NoAmountTest, ACorrectedAmountIsTakenAfterTheNotice) {
    quietStart();
    ModalScript script;
    script
        .dialog(ids::kAmountDialog,
                [](DialogDriver& d) { d.type(ids::kAmountField, "zwölf").press(ids::kOk); })
        .messageBox("Der Betrag ist keine gültige Zahl. Bitte einen Betrag wie 12,50 eingeben.",
                    IMessageBox::ok)
        .dialog(ids::kAmountDialog,
                [](DialogDriver& d) { d.type(ids::kAmountField, "12,50").press(ids::kOk); });
    sendKey(window.get(), Qt::Key_Return, Qt::ShiftModifier);
    script.finish();
    // The amount lands in row 1, month 1, where the cursor starts. Row 100 with column 13 is the
    // grand total, which equals the single amount because the table was empty.
    EXPECT_EQ(window->cellValue(1, 1), 12.5f);
    EXPECT_EQ(window->cellValue(100, 13), 12.5f);
    EXPECT_EQ(tableModified, 1);
}

using CommandTest = ProgramTest;

TEST_F(CommandTest, AmountOnTheKeypadEnterAndFromTheMenuTakeTheSameRoad) {
    quietStart();
    ModalScript script;
    script
        .dialog(ids::kAmountDialog,
                [](DialogDriver& d) {
                    // Enter on the number pad is a key of its own in Qt, distinct from Return, and
                    // here it also confirms the dialog.
                    d.type(ids::kAmountField, "1,25")
                        .key(ids::kAmountField, Qt::Key_Enter, Qt::KeypadModifier);
                })
        .dialog(ids::kAmountDialog,
                [](DialogDriver& d) { d.type(ids::kAmountField, "2").press(ids::kOk); });
    // The first amount comes by key and the second by menu item, so the script's two dialogs are
    // used up in that order.
    sendKey(window.get(), Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier);
    ASSERT_NE(menuItem(ids::kEnterAmount), nullptr);
    menuItem(ids::kEnterAmount)->trigger();
    uitest::processEvents();
    script.finish();
    // Both entries go to the same cell and add up: 1.25 + 2 = 3.25. These values are exact in
    // binary, so they can be compared with ==.
    EXPECT_EQ(window->cellValue(1, 1), 3.25f);
    EXPECT_EQ(window->cellValue(100, 13), 3.25f);
}

TEST_F(CommandTest, AmountCancelledByEscOrTheTitleBarChangesNothing) {
    quietStart();
    // A value left from an earlier entry. It shows below that a cancelled dialog does not
    // overwrite the remembered text with 99, 98 or 97.
    enteredAmount = "5";
    ModalScript script;
    script
        .dialog(ids::kAmountDialog,
                [](DialogDriver& d) {
                    d.type(ids::kAmountField, "99").key(ids::kAmountField, Qt::Key_Escape);
                })
        .dialog(ids::kAmountDialog,
                [](DialogDriver& d) {
                    d.type(ids::kAmountField, "98");
                    d.window()->close();
                })
        .dialog(ids::kAmountDialog,
                [](DialogDriver& d) { d.type(ids::kAmountField, "97").press(ids::kCancel); });
    // One command for each scripted dialog: Esc, the close button of the title bar, then Cancel.
    for (int i = 0; i < 3; ++i) window->sendCommand(ids::kEnterAmount);
    script.finish();
    EXPECT_EQ(window->cellValue(1, 1), 0.0f);
    EXPECT_EQ(tableModified, 0);
    EXPECT_EQ(enteredAmount, IString("5"));
    EXPECT_EQ(title(), "VORELANDIX 0.99.8 [NONAME.TAB]");
}

TEST_F(CommandTest, MenuItemsReachTheMainWindowWithTheirIds) {
    quietStart();
    // The spy is attached after the start, so that only commands sent by the test itself are
    // counted.
    CommandSpy spy;
    spy.handleEventsFor(window.get());
    const int commands[] = {ids::kNewTable,           ids::kNewTableFromTemplate,
                            ids::kOpenTable,          ids::kSaveTable,
                            ids::kSaveTableAs,        ids::kExit,
                            ids::kClearField,         ids::kClearRow,
                            ids::kClearColumn,        ids::kEnterAmount,
                            ids::kEnterAmountAndNote, ids::kRecomputeTotals,
                            ids::kEditTable,          ids::kPrintTable,
                            ids::kClearTable,         ids::kDestroyTable,
                            ids::kShowChart,          ids::kShowNotes,
                            ids::kEditSettings,       ids::kEditTemplates,
                            ids::kPrinterSetup,       ids::kSetPassword,
                            ids::kChangePassword,     ids::kRemovePassword,
                            ids::kHelpUsingHelp,      ids::kShowProductInfo};
    // Without a password only "Eingeben..." of the Password menu is offered.
    ASSERT_NE(menuItem(ids::kChangePassword), nullptr);
    ASSERT_NE(menuItem(ids::kRemovePassword), nullptr);
    EXPECT_TRUE(menuItem(ids::kSetPassword)->isEnabled());
    EXPECT_FALSE(menuItem(ids::kChangePassword)->isEnabled());
    EXPECT_FALSE(menuItem(ids::kRemovePassword)->isEnabled());
    for (int id : commands) {
        QAction* item = menuItem(id);
        ASSERT_NE(item, nullptr) << id;
        // The state is switched when the loop reaches this id, after the item for setting a
        // password has been tried. A disabled QAction ignores trigger(), so without the switch the
        // two remaining password items would send nothing.
        if (id == ids::kChangePassword) window->setPasswordMenuState(1);
        EXPECT_TRUE(item->isEnabled()) << id;
        item->trigger();
        // Guards back(), which is undefined on an empty vector.
        ASSERT_FALSE(spy.commands.empty()) << id;
        EXPECT_EQ(spy.commands.back(), id);
    }
    // Checking the last id alone would miss an item that sends its command twice; the total count
    // shows that each item sent exactly one.
    EXPECT_EQ(spy.commands.size(), std::size(commands));
    // The help items are system commands for the help manager.
    for (int id : {SC_HELPINDEX, SC_HELPEXTENDED, SC_HELPKEYS}) {
        QAction* item = menuItem(id);
        ASSERT_NE(item, nullptr) << id;
        item->trigger();
        ASSERT_FALSE(spy.systemCommands.empty()) << id;
        EXPECT_EQ(spy.systemCommands.back(), id);
    }
    // The count has not moved, so none of the three help items also arrived as an ordinary
    // command.
    EXPECT_EQ(spy.commands.size(), std::size(commands));
    // The window belongs to the fixture and outlives the local spy, so the spy is taken off before
    // it goes out of scope.
    spy.stopHandlingEventsFor(window.get());
}

TEST_F(CommandTest, ToolBarButtonsSendTheirIdsInOrder) {
    quietStart();
    CommandSpy spy;
    spy.handleEventsFor(window.get());
    // The buttons are numbered from 1, so index 0 is left out.
    for (int i = 1; i <= 8; ++i) {
        ASSERT_NE(window->toolButtons[i], nullptr) << i;
        click(window->toolButtons[i]);
    }
    // The whole list is compared, which checks the order and also that no click sent a second
    // command. The help button sends an ordinary command, unlike the system commands of the help
    // menu.
    EXPECT_EQ(spy.commands, (std::vector<int>{ids::kNewTable, ids::kOpenTable, ids::kSaveTable,
                                              ids::kPrintTable, ids::kShowChart, ids::kShowNotes,
                                              ids::kEditSettings, ids::kHelpContents}));
    spy.stopHandlingEventsFor(window.get());
}

// A key with its modifiers and the one command it must send. The modifiers are part of the match:
// F2 alone saves, while Alt+F2 asks for saving under another name.
struct KeyCase {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int command;
};

TEST_F(CommandTest, AcceleratorKeysSendTheirCommands) {
    quietStart();
    CommandSpy spy;
    spy.handleEventsFor(window.get());
    const KeyCase cases[] = {
        {Qt::Key_Return, Qt::NoModifier, ids::kEnterAmountAndNote},
        {Qt::Key_Enter, Qt::KeypadModifier, ids::kEnterAmountAndNote},
        {Qt::Key_Return, Qt::ShiftModifier, ids::kEnterAmount},
        {Qt::Key_Left, Qt::NoModifier, ids::kCursorLeft},
        {Qt::Key_Right, Qt::NoModifier, ids::kCursorRight},
        {Qt::Key_Down, Qt::NoModifier, ids::kCursorDown},
        {Qt::Key_Up, Qt::NoModifier, ids::kCursorUp},
        {Qt::Key_Home, Qt::NoModifier, ids::kPageLeft},
        {Qt::Key_End, Qt::NoModifier, ids::kPageRight},
        {Qt::Key_PageDown, Qt::NoModifier, ids::kPageDown},
        {Qt::Key_PageUp, Qt::NoModifier, ids::kPageUp},
        {Qt::Key_F2, Qt::NoModifier, ids::kSaveTable},
        {Qt::Key_F2, Qt::AltModifier, ids::kSaveTableAs},
        {Qt::Key_F3, Qt::NoModifier, ids::kOpenTable},
        {Qt::Key_F4, Qt::NoModifier, ids::kPrintTable},
        {Qt::Key_F4, Qt::AltModifier, ids::kExit},
        {Qt::Key_F5, Qt::NoModifier, ids::kShowNotes},
        {Qt::Key_F5, Qt::AltModifier, ids::kAltF5},
        {Qt::Key_F6, Qt::NoModifier, ids::kClearField},
        {Qt::Key_F7, Qt::NoModifier, ids::kShowChart},
        {Qt::Key_F9, Qt::NoModifier, ids::kRecomputeTotals},
    };
    for (const KeyCase& c : cases) {
        const std::size_t before = spy.commands.size();
        sendKey(window.get(), c.key, c.modifiers);
        // Exactly one more command for each key. A key handled both as an accelerator and by the
        // widget with the focus would add two.
        ASSERT_EQ(spy.commands.size(), before + 1) << "key " << c.key;
        EXPECT_EQ(spy.commands.back(), c.command) << "key " << c.key;
    }
    spy.stopHandlingEventsFor(window.get());
}

TEST_F(CommandTest, TheRightButtonOpensTheGridPopUpMenuWhoseItemsReachTheMainWindow) {
    quietStart();
    CommandSpy spy;
    spy.handleEventsFor(window.get());
    const int items[] = {
        ids::kOpenTable, ids::kSaveTable,   ids::kSaveTableAs,     ids::kClearField,
        ids::kClearRow,  ids::kClearColumn, ids::kRecomputeTotals, ids::kEnterAmountAndNote,
        ids::kShowNotes, ids::kShowChart,   ids::kPrintTable,      ids::kShowProductInfo,
        ids::kExit};
    // The menu's items, submenus included, in order.
    std::vector<int> shown;
    // A std::function rather than auto, because the lambda calls itself for submenus and so needs
    // a name with a known type.
    std::function<void(QMenu*)> collect = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->menu()) collect(a->menu());
            // An entry carries its id in one of two properties, depending on its kind. Entries
            // with neither, such as separators, are passed over.
            const QVariant id = a->property("vorelandixCommand").isValid()
                                    ? a->property("vorelandixCommand")
                                    : a->property("vorelandixSystemCommand");
            if (id.isValid()) shown.push_back(id.toInt());
        }
    };
    ModalScript script;
    // The entries are listed from the first menu alone; listing them from each one would repeat
    // them in the result.
    script.popupMenu(items[0], collect);
    for (std::size_t i = 1; i < std::size(items); ++i) script.popupMenu(items[i]);
    // After the 13 ordinary items come one system command and a last menu answered with 0, which
    // must add nothing to either list.
    script.popupMenu(SC_HELPEXTENDED).popupMenu(0);
    // Over a cell, a name, a total and the frame itself.
    std::vector<IWindow*> places;
    // One place for each scripted menu: 13 items + 2 = 15. The places rotate by i % 4, so the menu
    // is tried several times over each kind of field.
    for (int i = 0; i < static_cast<int>(std::size(items)) + 2; ++i) {
        switch (i % 4) {
            case 0:
                places.push_back(window->cells[2][3].get());
                break;
            case 1:
                places.push_back(window->rowLabels[7].get());
                break;
            case 2:
                places.push_back(window->rowTotals[13].get());
                break;
            default:
                places.push_back(window->grandTotalText.get());
                break;
        }
    }
    for (IWindow* place : places) {
        click(place, Qt::RightButton);
        uitest::processEvents();
    }
    script.finish();
    // These follow the order in which the script chose the items. The menu's own order, checked
    // two lines on, differs from it: there the general help stands before the exit item.
    EXPECT_EQ(spy.commands, std::vector<int>(std::begin(items), std::end(items)));
    EXPECT_EQ(spy.systemCommands, std::vector<int>{SC_HELPEXTENDED});
    EXPECT_EQ(shown, (std::vector<int>{ids::kOpenTable, ids::kSaveTable, ids::kSaveTableAs,
                                       ids::kClearField, ids::kClearRow, ids::kClearColumn,
                                       ids::kRecomputeTotals, ids::kEnterAmountAndNote,
                                       ids::kShowNotes, ids::kShowChart, ids::kPrintTable,
                                       ids::kShowProductInfo, SC_HELPEXTENDED, ids::kExit}));
    // The right button does not move the cursor.
    EXPECT_EQ(currentRow, 1);
    EXPECT_EQ(currentMonth, 1);
    spy.stopHandlingEventsFor(window.get());
}

// Shift+F10 and the menu key, as the window system delivers them, open the
// grid's pop-up menu just below the current cell, wherever the window is
// scrolled to; its items reach the main window as from the mouse, and the
// cursor stays.
TEST_F(CommandTest, ShiftF10AndTheMenuKeyOpenTheGridPopUpMenuAtTheCurrentCell) {
    quietStart();
    CommandSpy spy;
    spy.handleEventsFor(window.get());
    // The scroll position and the place on the screen are given apart, since the menu has to
    // follow the visible cell. In the third case, 44 + 3 - 1 is row 46 and 9 + 4 - 1 is month 12.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int firstRow, screenRow, firstMonth, screenColumn;
        int item;
    };
    const Case cases[] = {
        {Qt::Key_F10, Qt::ShiftModifier, 1, 1, 1, 1, ids::kShowChart},
        {Qt::Key_Menu, Qt::NoModifier, 20, 5, 3, 2, ids::kClearField},
        {Qt::Key_F10, Qt::ShiftModifier, 44, 3, 9, 4, ids::kShowNotes},
    };
    for (const Case& c : cases) {
        placeCursor(c.firstRow, c.screenRow, c.firstMonth, c.screenColumn);
        // Filled while the menu is open and compared after it has closed, when the menu can no
        // longer be relied on for its position.
        QPoint menuAt, cellAt;
        ModalScript script;
        script.popupMenu(c.item, [&](QMenu* menu) {
            menuAt = menu->pos();
            QWidget* w = cell(c.screenRow, c.screenColumn).widget();
            // The left end of the cell's bottom pixel row, in screen coordinates like the position
            // of the menu.
            cellAt = w->mapToGlobal(QPoint(0, w->height() - 1));
        });
        windowKey(window.get(), c.key, c.modifiers);
        uitest::processEvents();
        script.finish();
        ASSERT_FALSE(spy.commands.empty()) << c.item;
        EXPECT_EQ(spy.commands.back(), c.item);
        EXPECT_EQ(menuAt, cellAt) << c.item;
        EXPECT_EQ(currentRow, c.firstRow + c.screenRow - 1);
        EXPECT_EQ(currentMonth, c.firstMonth + c.screenColumn - 1);
    }
    EXPECT_EQ(spy.commands.size(), std::size(cases));
    spy.stopHandlingEventsFor(window.get());
}

TEST_F(CommandTest, EveryIdIsReportedHandledAndIdsWithoutAnOperationDoNothing) {
    quietStart();
    fillTable();
    const RowList before = rows;
    // Ids of menus, unknown numbers and 0 must all be reported as handled, and the table must stay
    // as it was.
    for (int id : {ids::kAltF5, 0, 1, 999, ids::kFileMenu, ids::kEditMenu, ids::kHelpFunctions,
                   ids::kKeysHelp, 4242, 30000})
        EXPECT_TRUE(window->sendCommand(id)) << id;
    // The cursor commands are sent with filled rows to show that moving about neither alters a
    // record nor marks the table.
    for (int id : {ids::kCursorLeft, ids::kCursorRight, ids::kCursorDown, ids::kCursorUp,
                   ids::kPageLeft, ids::kPageRight, ids::kPageDown, ids::kPageUp})
        EXPECT_TRUE(window->sendCommand(id)) << id;
    EXPECT_EQ(rows, before);
    EXPECT_EQ(tableModified, 0);
    EXPECT_TRUE(window->isVisible());
}

// One way of closing the dialog; the name labels the trace if that way fails.
struct CloseKey {
    const char* name;
    std::function<void(DialogDriver&)> close;
};

TEST_F(CommandTest, ProductInformationShowsTheVersionAndClosesByEnterEscAndOk) {
    quietStart();
    const CloseKey ways[] = {
        {"Return", [](DialogDriver& d) { d.key(0, Qt::Key_Return); }},
        {"Enter", [](DialogDriver& d) { d.key(0, Qt::Key_Enter, Qt::KeypadModifier); }},
        {"Esc", [](DialogDriver& d) { d.key(0, Qt::Key_Escape); }},
        {"Ok", [](DialogDriver& d) { d.press(ids::kOk); }},
        {"TitleBar", [](DialogDriver& d) { d.window()->close(); }},
    };
    for (const CloseKey& way : ways) {
        SCOPED_TRACE(way.name);
        ModalScript script;
        script.dialog(ids::kProductInfoDialog, [&](DialogDriver& d) {
            d.expectTitle("Produkt Information");
            d.expectText(ids::kVersionText, "Version 0.99.8");
            d.expectText(ids::kProductName, "Vorelandix PM");
            way.close(d);
        });
        window->sendCommand(ids::kShowProductInfo);
        // Finished within the loop, because the script's step refers to the current entry by
        // reference.
        script.finish();
    }
    EXPECT_EQ(tableModified, 0);
}

TEST_F(CommandTest, NameDialogKeepsTheNameAsTypedAndOnlyOnOk) {
    quietStart();
    // An earlier name, so that the first check can show that the field opens empty and is not
    // filled with the old value.
    newName = "alt";
    {
        ModalScript script;
        script.dialog(ids::kNewNameDialog, [](DialogDriver& d) {
            d.expectTitle("Neuer Name")
                .expectText(ids::kNameField, "")
                .type(ids::kNameField, "  Miete ")
                .key(ids::kNameField, Qt::Key_Return);
        });
        // The constructor runs the dialog and returns once it is closed. The script must therefore
        // be ready before this line, and the result can be read right after it.
        NewNameDialog dialog(window.get());
        script.finish();
        EXPECT_EQ(dialog.result(), ids::kOk);
        EXPECT_EQ(newName, IString("  Miete "));
    }
    {
        ModalScript script;
        script.dialog(ids::kNewNameDialog, [](DialogDriver& d) {
            d.expectText(ids::kNameField, "")
                .type(ids::kNameField, "Strom")
                .key(ids::kNameField, Qt::Key_Escape);
        });
        NewNameDialog dialog(window.get());
        script.finish();
        EXPECT_EQ(dialog.result(), ids::kCancel);
        // The name from the block above is still there: Esc drops "Strom".
        EXPECT_EQ(newName, IString("  Miete "));
    }
    {
        ModalScript script;
        script.dialog(ids::kNewNameDialog, [](DialogDriver& d) { d.press(ids::kOk); });
        NewNameDialog dialog(window.get());
        script.finish();
        EXPECT_EQ(dialog.result(), ids::kOk);
        // An empty name is accepted on OK and replaces the old one, so being empty does not count
        // as cancelling.
        EXPECT_EQ(newName, IString(""));
    }
}

// Finds the help by its title among the top-level windows, or gives null. Visibility is checked
// because a hidden window stays in Qt's list.
QWidget* visibleHelpWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Vorelandix Online Hilfe"))
            return w;
    return nullptr;
}

// A way to ask for help and the panel it must open. Any panel value except 0 is compared,
// including -1.
struct HelpCase {
    const char* name;
    std::function<void(ProgramTest&, MainWindow&)> ask;
    int panel;  // 0: any
};

TEST_F(CommandTest, HelpComesInItsOwnWindowByKeyMenuToolBarAndCommand) {
    quietStart();
    const HelpCase cases[] = {
        {"F1", [](ProgramTest&, MainWindow& w) { ProgramTest::sendKey(&w, Qt::Key_F1); }, 0},
        {"ToolBarHilfe", [](ProgramTest&, MainWindow& w) { ProgramTest::click(w.toolButtons[8]); },
         0},
        {"Contents", [](ProgramTest&, MainWindow& w) { w.sendCommand(ids::kHelpContents); }, 0},
        {"HelpOnHelp", [](ProgramTest&, MainWindow& w) { w.sendCommand(ids::kHelpUsingHelp); }, -1},
        {"KeysHelp", [](ProgramTest&, MainWindow& w) { w.sendSystemCommand(SC_HELPKEYS); }, 153},
        {"GeneralHelp", [](ProgramTest&, MainWindow& w) { w.sendSystemCommand(SC_HELPEXTENDED); },
         100},
        {"Index", [](ProgramTest&, MainWindow& w) { w.sendSystemCommand(SC_HELPINDEX); }, 0},
    };
    for (const HelpCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A help window still open from before would let the next way pass without having opened
        // anything.
        if (QWidget* open = visibleHelpWindow()) open->hide();
        c.ask(*this, *window);
        uitest::processEvents();
        QWidget* help = visibleHelpWindow();
        ASSERT_NE(help, nullptr);
        if (c.panel != 0) {
            // An unset property converts to 0, so a window that does not tell its panel fails here
            // too.
            EXPECT_EQ(help->property("vorelandixPanel").toInt(), c.panel);
        }
        help->hide();
    }
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(tableModified, 0);
}

}  // namespace

// A button that started a modal run, by key or by click, is drawn up again
// once the run is over.
TEST_F(CommandTest, ToolBarButtonsAreNotLeftPressed) {
    quietStart();
    // The script lives for one dialog only and is finished before the next one opens. The events
    // are processed first, so that the button's release and redraw are done before anything is
    // checked.
    const auto cancelFileDialog = [](const std::function<void()>& open) {
        ModalScript script;
        script.fileDialog("", "");
        open();
        uitest::processEvents();
        script.finish();
    };
    // The same dialog is opened by key and then by button 2, since the two routes could leave the
    // button in different states.
    cancelFileDialog([this] { sendKey(window.get(), Qt::Key_F3); });
    sendKey(window.get(), Qt::Key_F2);
    cancelFileDialog([this] { click(window->toolButtons[2]); });
    uitest::processEvents();
    for (int i = 1; i <= 8; ++i) {
        auto* button = qobject_cast<QToolButton*>(window->toolButtons[i]->widget());
        ASSERT_NE(button, nullptr) << i;
        // Down is the momentary state while a button is held, checked is the lasting state of a
        // toggle; either would make it look pressed.
        EXPECT_FALSE(button->isDown()) << button->text().toStdString();
        EXPECT_FALSE(button->isChecked()) << button->text().toStdString();
    }
}
