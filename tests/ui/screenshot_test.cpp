// Renders the main window to a PNG for a look by eye, and checks the picture
// where a broken layout would show: the marked cursor cell and the cells
// beside it.

#include <QImage>
#include <cstdlib>

#include "tests/ui/program.h"

namespace {

using ScreenshotTest = ProgramTest;

std::string outputFolder() {
    if (const char* dir = std::getenv("TEST_OUTPUT_DIR"); dir && *dir) return dir;
    return UI_SCREENSHOT_DIR;
}

TEST_F(ScreenshotTest, MainWindowRendersWithTheCursorCellMarked) {
    quietStart();
    fillTable();
    placeCursor(1, 3, 1, 2);
    uitest::processEvents();
    const std::string path = outputFolder() + "/mainwindow.png";
    ASSERT_TRUE(grabPng(window.get(), path)) << path;

    QImage picture(QString::fromStdString(path));
    ASSERT_FALSE(picture.isNull());
    auto centreOf = [&](IWindow& control) {
        QWidget* w = control.widget();
        return w->mapTo(window->widget(), w->rect().center()) * picture.devicePixelRatio();
    };
    // The centre of a cell may hold a digit; its left edge is background.
    auto leftEdgeOf = [&](IWindow& control) {
        QWidget* w = control.widget();
        return w->mapTo(window->widget(), QPoint(1, w->height() / 2)) * picture.devicePixelRatio();
    };
    EXPECT_EQ(picture.pixelColor(leftEdgeOf(cell(3, 2))), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(leftEdgeOf(cell(3, 1))), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(leftEdgeOf(cell(4, 2))), QColor(Qt::white));
    EXPECT_TRUE(picture.rect().contains(centreOf(*window->grandTotalText)));
    std::cout << "main window picture: " << path << "\n";
}

// Nothing of the grid is cut off or overlaps: every text and both scroll bars
// lie wholly inside the window, the cells of a screen row stand on one line
// from left to right, and the screen rows from top to bottom.
TEST_F(ScreenshotTest, EveryGridControlLiesWhollyInsideTheWindowInItsPlace) {
    quietStart();
    QWidget* top = window->widget();
    auto placeOf = [&](IWindow& control) {
        QWidget* w = control.widget();
        return QRect(w->mapTo(top, QPoint(0, 0)), w->size());
    };
    std::vector<IWindow*> all{window->grandTotalText.get(), &window->rowScrollBar,
                              &window->monthScrollBar};
    for (int c = 1; c <= 4; ++c) {
        all.push_back(window->monthHeaders[c].get());
        all.push_back(window->columnSums[c].get());
    }
    for (int r = 1; r <= 13; ++r) {
        all.push_back(window->rowLabels[r].get());
        all.push_back(window->rowTotals[r].get());
        for (int c = 1; c <= 4; ++c) all.push_back(window->cells[c][r].get());
    }
    for (IWindow* control : all) {
        const QRect r = placeOf(*control);
        EXPECT_TRUE(top->rect().contains(r))
            << "control " << control->id() << " at " << r.x() << "," << r.y() << " " << r.width()
            << "x" << r.height() << " outside " << top->width() << "x" << top->height();
    }
    for (int r = 1; r <= 13; ++r) {
        for (int c = 2; c <= 4; ++c) {
            const QRect left = placeOf(cell(r, c - 1)), right = placeOf(cell(r, c));
            EXPECT_EQ(left.y(), right.y()) << r << "," << c;
            EXPECT_LT(left.right(), right.left()) << r << "," << c;
        }
        EXPECT_LT(placeOf(*window->rowLabels[r]).right(), placeOf(cell(r, 1)).left());
        EXPECT_LT(placeOf(cell(r, 4)).right(), placeOf(*window->rowTotals[r]).left());
        if (r > 1) {
            EXPECT_LT(placeOf(cell(r - 1, 1)).bottom(), placeOf(cell(r, 1)).top()) << r;
        }
    }
    EXPECT_LT(placeOf(*window->monthHeaders[1]).bottom(), placeOf(cell(1, 1)).top());
    EXPECT_LT(placeOf(cell(13, 1)).bottom(), placeOf(*window->columnSums[1]).top());
}

// The grid reads as a table: a screen row's name, cells and total share one
// top edge and one height, and every row stands the same distance below the
// one above it.
TEST_F(ScreenshotTest, TheScreenRowsStandOneSpacingApartEachOnOneLine) {
    quietStart();
    QWidget* top = window->widget();
    auto placeOf = [&](IWindow& control) {
        QWidget* w = control.widget();
        return QRect(w->mapTo(top, QPoint(0, 0)), w->size());
    };
    const int pitch = placeOf(cell(2, 1)).top() - placeOf(cell(1, 1)).top();
    EXPECT_GT(pitch, placeOf(cell(1, 1)).height());
    for (int r = 1; r <= 13; ++r) {
        SCOPED_TRACE("screen row " + std::to_string(r));
        const QRect line = placeOf(cell(r, 1));
        EXPECT_EQ(line.top(), placeOf(cell(1, 1)).top() + (r - 1) * pitch);
        std::vector<IWindow*> row{window->rowLabels[r].get(), window->rowTotals[r].get()};
        for (int c = 2; c <= 4; ++c) row.push_back(&cell(r, c));
        for (IWindow* control : row) {
            EXPECT_EQ(placeOf(*control).top(), line.top()) << "control " << control->id();
            EXPECT_EQ(placeOf(*control).height(), line.height()) << "control " << control->id();
        }
    }
}

}  // namespace
