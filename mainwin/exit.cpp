#include "data/datastore.h"
#include "mainwin/mainwindow.h"

// First half of "Programm Ende"; the exit question comes with the close that
// follows, so a No there leaves the settings (and perhaps the table) saved.
// A save that was asked for and failed ends nothing: the exit question's Ja
// would lose the table.
bool MainWindow::prepareExit() {
    saveSettings();
    return offerToSave("Tabelle speichern ?");
}

void MainWindow::saveSettingsForExit() {
    if (!exitSettingsWritten) saveSettings();
}
