// Commands whose operations are added separately: each stand-in below is
// replaced when its operation is written in its own file.
#include "data/datastore.h"
#include "mainwin/mainwindow.h"

void MainWindow::editTable() {}
void MainWindow::editTemplates() {}
void MainWindow::printTable() {}
void MainWindow::printerSetup() {}
