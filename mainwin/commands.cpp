#include "data/conversions.h"
#include "data/datastore.h"
#include "mainwin/amountdialog.h"
#include "mainwin/mainwindow.h"
#include "mainwin/productinfodialog.h"
#include "resources/ids.h"

bool MainWindow::command(ICommandEvent& event) {
    switch (event.commandId()) {
        case ids::kCursorLeft:
            cursorLeft();
            break;
        case ids::kCursorRight:
            cursorRight();
            break;
        case ids::kCursorDown:
            cursorDown();
            break;
        case ids::kCursorUp:
            cursorUp();
            break;
        case ids::kPageLeft:
            pageLeft();
            break;
        case ids::kPageRight:
            pageRight();
            break;
        case ids::kPageDown:
            pageDown();
            break;
        case ids::kPageUp:
            pageUp();
            break;
        case ids::kNewTable:
            newTable();
            break;
        case ids::kNewTableFromTemplate:
            newTableFromTemplate();
            break;
        case ids::kOpenTable:
            openTable();
            break;
        case ids::kSaveTable:
            saveTable();
            break;
        case ids::kSaveTableAs:
            saveTableAs();
            break;
        case ids::kExit:
            if (!prepareExit()) break;
            // Written just now: the close that follows need not write them
            // again (nor report a failure twice).
            exitSettingsWritten = true;
            sendSystemCommand(SC_CLOSE);
            exitSettingsWritten = false;
            break;
        case ids::kClearField:
            clearField();
            break;
        case ids::kClearRow:
            clearRow();
            break;
        case ids::kClearColumn:
            clearColumn();
            break;
        case ids::kEnterAmount:
            enterAmount();
            break;
        case ids::kEnterAmountAndNote:
            enterAmountAndNote();
            break;
        case ids::kRecomputeTotals:
            recomputeTotals();
            break;
        case ids::kEditTable:
            editTable();
            break;
        case ids::kPrintTable:
            printTable();
            break;
        case ids::kClearTable:
            clearTable();
            break;
        case ids::kDestroyTable:
            destroyTable();
            break;
        case ids::kShowChart:
            showChart();
            break;
        case ids::kShowNotes:
            showNotes();
            break;
        case ids::kEditSettings:
            editSettings();
            break;
        case ids::kEditTemplates:
            editTemplates();
            break;
        case ids::kPrinterSetup:
            printerSetup();
            break;
        case ids::kSetPassword:
            setPassword();
            break;
        case ids::kChangePassword:
            changePassword();
            break;
        case ids::kRemovePassword:
            removePassword();
            break;
        case ids::kHelpContents:
            if (IHelpWindow* help = IHelpWindow::helpWindow(event.window()))
                help->show(IHelpWindow::contents);
            break;
        case ids::kHelpUsingHelp:
            if (IHelpWindow* help = IHelpWindow::helpWindow(event.window()))
                help->show(IHelpWindow::usingHelp);
            break;
        case ids::kShowProductInfo:
            showProductInfo();
            break;
        case ids::kCloseFromTitleBar:
            closeFromTitleBar();
            break;
        default:
            break;  // Alt+F5 and unknown ids: nothing, but handled
    }
    return true;
}

// Single-precision additions to the cell and its row total, then to the
// month sum and the grand total in row 100; nothing else is recomputed, so
// totals that were out of line stay out of line by the same amount.
void MainWindow::addAmount(float value) {
    for (const int row : {currentRow, 100}) {
        loadRow(row);
        rowValues[currentMonth] += value;
        rowValues[13] += value;
        storeRow(row);
    }

    // Marked before the grid is drawn, so that a change is never unmarked.
    tableModified = 1;
    refreshGrid();
    updateTitle();
}

// The dialog takes only a text that holds a number (an empty one is 0, which
// still marks the table modified).
void MainWindow::enterAmount() {
    if (IRunDialog<AmountDialog>(this) == ids::kOk) addAmount(AmountFromText(enteredAmount));
}

void MainWindow::showProductInfo() {
    IRunDialog<ProductInfoDialog>(this);
}
