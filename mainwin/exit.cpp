#include "data/datastore.h"
#include "mainwin/mainwindow.h"

// First half of "Programm Ende"; the exit question comes with the close that
// follows, so a No there leaves the settings (and perhaps the table) saved.
void MainWindow::prepareExit() {
    saveSettings();
    if (tableModified == 1) {
        if (IAskQuestion(this, "Tabelle speichern ?")) saveTable();
    }
}

void MainWindow::saveSettingsForExit() {
    if (!exitSettingsWritten) saveSettings();
}
