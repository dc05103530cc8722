#include "data/conversions.h"
#include "data/datastore.h"
#include "mainwin/amountdialog.h"
#include "mainwin/mainwindow.h"
#include "mainwin/productinfodialog.h"

bool MainWindow::command(ICommandEvent& event) {
    switch (event.commandId()) {
        case 1001:
            cursorLeft();
            break;
        case 1002:
            cursorRight();
            break;
        case 1003:
            cursorDown();
            break;
        case 1004:
            cursorUp();
            break;
        case 1005:
            pageLeft();
            break;
        case 1006:
            pageRight();
            break;
        case 1007:
            pageDown();
            break;
        case 1008:
            pageUp();
            break;
        case 1102:
            newTable();
            break;
        case 1103:
            newTableFromTemplate();
            break;
        case 1105:
            openTable();
            break;
        case 1110:
            saveTable();
            break;
        case 1115:
            saveTableAs();
            break;
        case 1125:
            prepareExit();
            // Written just now: the close that follows need not write them
            // again (nor report a failure twice).
            exitSettingsWritten = true;
            sendSystemCommand(SC_CLOSE);
            exitSettingsWritten = false;
            break;
        case 1552:
            clearField();
            break;
        case 1153:
            clearRow();
            break;
        case 1154:
            clearColumn();
            break;
        case 1126:
            enterAmount();
            break;
        case 1127:
            enterAmountAndNote();
            break;
        case 1129:
            recomputeTotals();
            break;
        case 1133:
            editTable();
            break;
        case 1135:
            printTable();
            break;
        case 1140:
            clearTable();
            break;
        case 1142:
            destroyTable();
            break;
        case 1144:
            showChart();
            break;
        case 1145:
            showNotes();
            break;
        case 1156:
            editSettings();
            break;
        case 1165:
            editTemplates();
            break;
        case 1157:
            printerSetup();
            break;
        case 1160:
            setPassword();
            break;
        case 1161:
            changePassword();
            break;
        case 1162:
            removePassword();
            break;
        case 1168:
            if (IHelpWindow* help = IHelpWindow::helpWindow(event.window()))
                help->show(IHelpWindow::contents);
            break;
        case 1175:
            if (IHelpWindow* help = IHelpWindow::helpWindow(event.window()))
                help->show(IHelpWindow::usingHelp);
            break;
        case 1180:
            showProductInfo();
            break;
        case kCloseFromTitleBar:
            closeFromTitleBar();
            break;
        default:
            break;  // 1150 (Alt+F5) and unknown ids: nothing, but handled
    }
    return true;
}

// Single-precision additions to the cell, its row total, the month sum and
// the grand total; nothing else is recomputed, so totals that were out of line
// stay out of line by the same amount.
void MainWindow::addAmount(float value) {
    const RowRecord& row = rows.elementAtPosition(static_cast<std::size_t>(currentRow));
    for (int m = 1; m <= 12; ++m) rowValues[m] = row.monthAt(m);
    rowValues[13] = row.total;
    rowValues[currentMonth] += value;
    rowValues[13] += value;
    storeRow(currentRow);

    const RowRecord& sums = rows.elementAtPosition(100);
    for (int m = 1; m <= 12; ++m) rowValues[m] = sums.monthAt(m);
    rowValues[13] = sums.total;
    rowValues[currentMonth] += value;
    rowValues[13] += value;
    storeRow(100);

    refreshGrid();
    tableModified = 1;
    updateTitle();
}

// The strict conversion: a text that is no number (or no finite float) adds
// 0, which still marks the table modified.
void MainWindow::enterAmount() {
    AmountDialog dialog(this);
    if (dialog.result() == 405) addAmount(AmountFromText(enteredAmount));
}

void MainWindow::showProductInfo() {
    ProductInfoDialog dialog(this);
}
