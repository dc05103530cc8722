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

}  // namespace
