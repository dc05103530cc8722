#include <algorithm>

#include "data/datastore.h"
#include "mainwin/mainwindow.h"

// Every move keeps currentRow = firstVisibleRow + visibleRow - 1 and
// currentMonth = firstVisibleMonth + visibleColumn - 1, within rows 1 to 99
// and months 1 to 12. Moves that only scroll the window keep the cursor's
// screen cell, so its marking stays put across the refresh.

namespace {

// The rows and the months page and jump in the same way; an axis names the
// cursor state of one of them: the first visible line, the cursor's screen
// line and its table line, how many lines the window shows and the table's
// last line. A forward page does nothing from `forwardStop` on: December for
// the months, and for the rows one past the last, as the down key has it (a
// page down on row 99 redraws the window it shows).
struct Axis {
    int& first;
    int& visible;
    int& current;
    int shown;
    int last;
    int forwardStop;
    int jumpLine;  // the screen line a jump puts the chosen line on
};

Axis rowAxis() {
    return {firstVisibleRow, visibleRow, currentRow, ids::kGridRows, 99, 100, 7};
}

Axis monthAxis() {
    return {firstVisibleMonth, visibleColumn, currentMonth, ids::kGridColumns, 12, 12, 3};
}

// The first press goes to the edge of the visible window, the next scrolls by
// a whole window, clamped to the table.
void pageForward(MainWindow& window, Axis a) {
    if (a.current >= a.forwardStop) return;
    window.showCursor(false);
    if (a.visible == a.shown)
        a.first = std::min(a.first + a.shown, a.last - a.shown + 1);
    else
        a.visible = a.shown;
    a.current = a.first + a.visible - 1;
    window.refreshGrid();
    window.showCursor(true);
}

void pageBack(MainWindow& window, Axis a) {
    if (a.current < 2) return;
    window.showCursor(false);
    if (a.visible == 1)
        a.first = std::max(a.first - a.shown, 1);
    else
        a.visible = 1;
    a.current = a.first + a.visible - 1;
    window.refreshGrid();
    window.showCursor(true);
}

// A jump puts the chosen line on the axis's jump line where the edges of the
// table allow; a line already visible moves only the cursor.
void jumpTo(MainWindow& window, Axis a, int target) {
    if (target == a.current) return;
    window.showCursor(false);
    if (target < a.first || target >= a.first + a.shown) {
        const int lastFirst = a.last - a.shown + 1;
        a.current = target;
        a.first = std::clamp(target - a.jumpLine + 1, 1, lastFirst);
        a.visible = target - a.first + 1;
        window.refreshGrid();
    } else {
        a.visible += target - a.current;
        a.current = target;
    }
    window.showCursor(true);
}

}  // namespace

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

void MainWindow::pageDown() {
    pageForward(*this, rowAxis());
}

void MainWindow::pageUp() {
    pageBack(*this, rowAxis());
}

void MainWindow::pageRight() {
    pageForward(*this, monthAxis());
}

void MainWindow::pageLeft() {
    pageBack(*this, monthAxis());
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

bool MainWindow::scrollBoxPosition(IScrollEvent& event) {
    if (event.scrollBarWindow() == &rowScrollBar)
        jumpTo(*this, rowAxis(), event.newScrollBoxPosition());
    else if (event.scrollBarWindow() == &monthScrollBar)
        jumpTo(*this, monthAxis(), event.newScrollBoxPosition());
    return true;
}

// Just below the cell's lower-left corner, so the amount stays in view. The
// commands go to the main window, the frame of the cell.
bool GridMenuHandler::makePopUpMenu(IMenuEvent& event) {
    if (!event.isFromKeyboard()) return false;
    IPopUpMenu menu(ids::kGridPopupMenu, window->cells[visibleColumn][visibleRow].get());
    menu.show(IPoint{0, 0});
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
