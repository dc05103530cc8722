#include "data/conversions.h"
#include "data/datastore.h"
#include "mainwin/mainwindow.h"
#include "platform/window/resource.h"

// The grid keeps no copy of the data: every refresh reads the rows anew and
// shows totals and sums as stored.

void MainWindow::refreshGrid() {
    for (int i = firstVisibleRow; i <= firstVisibleRow + 12; ++i) {
        const int r = i - firstVisibleRow + 1;
        for (int m = firstVisibleMonth; m <= firstVisibleMonth + 3; ++m)
            cells[m - firstVisibleMonth + 1][r]->setText(cellText(i, m));
        rowLabels[r]->setText(rows.elementAtPosition(i).name);
        rowTotals[r]->setText(cellText(i, 13));
    }
    for (int m = firstVisibleMonth; m <= firstVisibleMonth + 3; ++m) {
        const int c = m - firstVisibleMonth + 1;
        const char* monthName = res::findString(ids::MonthName(m));
        monthHeaders[c]->setText(monthName ? IString(monthName) : IString());
        columnSums[c]->setText(cellText(100, m));
    }
    grandTotalText->setText(cellText(100, 13));
}

// The template gives the screen rows 11 dialog units apart; rounding each
// row's edges on its own spaced them 19 and 20 pixels by turns. One pitch,
// rounded once, and one height put every row (its name, cells and total on
// one line) at the same distance from the next.
void MainWindow::placeGridRows() {
    const int pitch = dialogUnitsToPixels(ISize{0, 11}).height;
    const int height = dialogUnitsToPixels(ISize{0, 8}).height;
    const int firstRow = cells[1][1]->position().y;
    for (int r = 1; r <= 13; ++r) {
        const int y = firstRow - (r - 1) * pitch;
        auto place = [&](IWindow& text) {
            text.sizeTo(ISize{text.size().width, height});
            text.moveTo(IPoint{text.position().x, y});
        };
        place(*rowLabels[r]);
        for (int c = 1; c <= 4; ++c) place(*cells[c][r]);
        place(*rowTotals[r]);
    }
}

float MainWindow::cellValue(int row, int column) const {
    const RowRecord& record = rows.elementAtPosition(static_cast<std::size_t>(row));
    if (column >= 1 && column <= 12) return record.monthAt(column);
    if (column == 13) return record.total;
    return 0.0f;
}

IString MainWindow::cellText(int row, int column) const {
    return FormatAmount(static_cast<double>(cellValue(row, column)));
}

void MainWindow::showCursor(bool on) {
    IStaticText& cell = *cells[visibleColumn][visibleRow];
    if (on) {
        cell.setBackgroundColor(IColor::black());
        cell.setForegroundColor(IColor::white());
        if (rowScrollBar.scrollBoxPosition() != currentRow)
            rowScrollBar.moveScrollBoxTo(currentRow);
        if (monthScrollBar.scrollBoxPosition() != currentMonth)
            monthScrollBar.moveScrollBoxTo(currentMonth);
    } else {
        cell.setBackgroundColor(IColor::white());
        cell.setForegroundColor(IColor::black());
    }
}

void MainWindow::loadRow(int row) {
    const RowRecord& record = rows.elementAtPosition(static_cast<std::size_t>(row));
    for (int m = 1; m <= 12; ++m) rowValues[m] = record.monthAt(m);
    rowValues[13] = record.total;
}

void MainWindow::storeRow(int row) {
    const std::size_t position = static_cast<std::size_t>(row);
    std::array<float, 12> months;
    for (int m = 1; m <= 12; ++m) months[static_cast<std::size_t>(m - 1)] = rowValues[m];
    rows.replaceAtPosition(position,
                           RowRecord(rows.elementAtPosition(position).name, months, rowValues[13]));
}

NoteList MainWindow::cellNotes(int row, int month) const {
    const MonthNotes& notes = rowNotes.elementAtPosition(static_cast<std::size_t>(row));
    if (month < 1 || month > 12) return NoteList();
    return notes.monthAt(month);
}
