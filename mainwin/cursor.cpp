#include "data/datastore.h"
#include "mainwin/mainwindow.h"

// Every move keeps currentRow = firstVisibleRow + visibleRow - 1 and
// currentMonth = firstVisibleMonth + visibleColumn - 1, within rows 1 to 99
// and months 1 to 12. Moves that only scroll the window keep the cursor's
// screen cell, so its marking stays put across the refresh.

void MainWindow::cursorDown() {
    if (currentRow >= 100) return;
    showCursor(false);
    if (visibleRow < 13) {
        ++visibleRow;
        ++currentRow;
    } else if (firstVisibleRow + 13 < 100) {
        ++firstVisibleRow;
        ++currentRow;
        refreshGrid();
    }
    showCursor(true);
}

void MainWindow::cursorUp() {
    if (currentRow < 2) return;
    --currentRow;
    if (visibleRow > 1) {
        showCursor(false);
        --visibleRow;
    } else {
        --firstVisibleRow;
        refreshGrid();
    }
    showCursor(true);
}

void MainWindow::cursorRight() {
    if (currentMonth >= 12) return;
    ++currentMonth;
    if (visibleColumn < 4) {
        showCursor(false);
        ++visibleColumn;
    } else {
        ++firstVisibleMonth;
        refreshGrid();
    }
    showCursor(true);
}

void MainWindow::cursorLeft() {
    if (currentMonth < 2) return;
    --currentMonth;
    if (visibleColumn > 1) {
        showCursor(false);
        --visibleColumn;
    } else {
        --firstVisibleMonth;
        refreshGrid();
    }
    showCursor(true);
}

// The first press goes to the edge of the visible window, the next scrolls by
// a whole window, clamped to the table.
void MainWindow::pageDown() {
    if (currentRow >= 100) return;
    showCursor(false);
    if (visibleRow == 13) {
        firstVisibleRow += 13;
        if (firstVisibleRow + 13 > 100) firstVisibleRow = 87;
    } else {
        visibleRow = 13;
    }
    currentRow = firstVisibleRow + visibleRow - 1;
    refreshGrid();
    showCursor(true);
}

void MainWindow::pageUp() {
    if (currentRow < 2) return;
    showCursor(false);
    if (visibleRow == 1) {
        firstVisibleRow -= 13;
        if (firstVisibleRow <= 0) firstVisibleRow = 1;
    } else {
        visibleRow = 1;
    }
    currentRow = firstVisibleRow + visibleRow - 1;
    refreshGrid();
    showCursor(true);
}

void MainWindow::pageRight() {
    if (currentMonth > 11) return;
    showCursor(false);
    if (visibleColumn == 4) {
        firstVisibleMonth += 4;
        if (firstVisibleMonth + 4 > 12) firstVisibleMonth = 9;
    } else {
        visibleColumn = 4;
    }
    currentMonth = firstVisibleMonth + visibleColumn - 1;
    refreshGrid();
    showCursor(true);
}

void MainWindow::pageLeft() {
    if (currentMonth < 2) return;
    showCursor(false);
    if (visibleColumn == 1) {
        firstVisibleMonth -= 4;
        if (firstVisibleMonth <= 0) firstVisibleMonth = 1;
    } else {
        visibleColumn = 1;
    }
    currentMonth = firstVisibleMonth + visibleColumn - 1;
    refreshGrid();
    showCursor(true);
}

bool MainWindow::lineUp(IScrollEvent&) {
    cursorUp();
    return true;
}
bool MainWindow::lineDown(IScrollEvent&) {
    cursorDown();
    return true;
}
bool MainWindow::pageUp(IScrollEvent&) {
    pageUp();
    return true;
}
bool MainWindow::pageDown(IScrollEvent&) {
    pageDown();
    return true;
}
bool MainWindow::lineLeft(IScrollEvent&) {
    cursorLeft();
    return true;
}
bool MainWindow::lineRight(IScrollEvent&) {
    cursorRight();
    return true;
}
bool MainWindow::pageLeft(IScrollEvent&) {
    pageLeft();
    return true;
}
bool MainWindow::pageRight(IScrollEvent&) {
    pageRight();
    return true;
}
// The grid does not follow while the box is dragged; it jumps on release.
bool MainWindow::scrollBoxTrack(IScrollEvent&) {
    return true;
}
bool MainWindow::endScroll(IScrollEvent&) {
    return true;
}

// A jump puts the chosen row in screen row 7 and the chosen month in screen
// column 3 where the edges of the table allow; a position already visible
// moves only the cursor.
bool MainWindow::scrollBoxPosition(IScrollEvent& event) {
    const int a = event.newScrollBoxPosition();
    if (event.scrollBarWindow() == &rowScrollBar) {
        if (a == currentRow) return true;
        showCursor(false);
        if (a < firstVisibleRow || a >= firstVisibleRow + 13) {
            visibleRow = 7;
            currentRow = a;
            firstVisibleRow = a - 6;
            if (firstVisibleRow + 13 > 99) {
                firstVisibleRow = 87;
                visibleRow = a - 86;
            }
            if (firstVisibleRow < 1) {
                firstVisibleRow = 1;
                visibleRow = a;
            }
            refreshGrid();
        } else {
            visibleRow += a - currentRow;
            currentRow = a;
        }
        showCursor(true);
    } else if (event.scrollBarWindow() == &monthScrollBar) {
        if (a == currentMonth) return true;
        showCursor(false);
        if (a < firstVisibleMonth || a >= firstVisibleMonth + 4) {
            visibleColumn = 3;
            currentMonth = a;
            firstVisibleMonth = a - 2;
            if (firstVisibleMonth + 4 > 12) {
                firstVisibleMonth = 9;
                visibleColumn = a - 8;
            }
            if (firstVisibleMonth < 1) {
                firstVisibleMonth = 1;
                visibleColumn = a;
            }
            refreshGrid();
        } else {
            visibleColumn += a - currentMonth;
            currentMonth = a;
        }
        showCursor(true);
    }
    return true;
}

bool GridMouseHandler::mouseClicked(IMouseClickEvent& event) {
    IWindow* under = event.windowUnderPointer();
    if (event.mouseButton() == IMouseClickEvent::button2 &&
        event.mouseAction() == IMouseClickEvent::up) {
        IPopUpMenu menu(ids::kGridPopupMenu, window);
        menu.show(event.mousePosition());
    }
    if (event.mouseButton() != IMouseClickEvent::button1) return false;

    const ids::GridPlace cell = ids::GridCellPlace(under ? under->id() : 0);
    if (cell.row != 0) {
        if (cell.row != visibleRow || cell.column != visibleColumn) {
            window->showCursor(false);
            visibleRow = cell.row;
            visibleColumn = cell.column;
            currentMonth = firstVisibleMonth + visibleColumn - 1;
            currentRow = firstVisibleRow + visibleRow - 1;
            window->showCursor(true);
        }
        if (event.mouseAction() == IMouseClickEvent::doubleClick) window->enterAmountAndNote();
    }
    return false;
}
