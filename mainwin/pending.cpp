// Commands whose operations are added separately: each stand-in below is
// replaced when its operation is written in its own file.
#include "data/datastore.h"
#include "mainwin/mainwindow.h"

void MainWindow::newEmptyTable() { MakeEmptyTable(rows, rowNotes); tableFileName = "NONAME.TAB"; }
void MainWindow::loadTable() { newEmptyTable(); }
void MainWindow::saveTable() {}
void MainWindow::newTable() {}
void MainWindow::openTable() {}
void MainWindow::saveTableAs() {}
void MainWindow::newTableFromTemplate() {}
void MainWindow::clearCell(int row, int month) {}
void MainWindow::recomputeTotals() {}
void MainWindow::setPasswordMenuState(int isProtected) {}
void MainWindow::enterAmountAndNote() {}
void MainWindow::clearField() {}
void MainWindow::clearRow() {}
void MainWindow::clearColumn() {}
void MainWindow::clearTable() {}
void MainWindow::destroyTable() {}
void MainWindow::editTable() {}
void MainWindow::editTemplates() {}
void MainWindow::editSettings() {}
void MainWindow::setPassword() {}
void MainWindow::changePassword() {}
void MainWindow::removePassword() {}
void MainWindow::printTable() {}
void MainWindow::printerSetup() {}
void MainWindow::showChart() {}
void MainWindow::showNotes() {}
