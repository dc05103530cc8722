// The print commands of the main window: the table print and the printer
// set-up.

#include "mainwin/mainwindow.h"
#include "print/printjob.h"
#include "print/zelprint.h"

void MainWindow::printTable() {
    TablePrintJob job;
    if (!IAskQuestion(this, "Sind Sie sicher die Tabelle Drucken zu wollen ?")) return;
    if (job.print() == 0) {
        printer.closePrinterJob();
        ShowPrinterFailure(this);
    }
}

void MainWindow::printerSetup() {
    printer.setupPrinter(this);
}
