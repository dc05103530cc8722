#include "chart/chartwindow.h"
#include "mainwin/mainwindow.h"

// F7: the chart of the table over the main window, which takes no input
// meanwhile; the window keeps its own settings.
void MainWindow::showChart() {
    ChartWindow window(this);
}
