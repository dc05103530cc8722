#include "data/datastore.h"
#include "data/settings.h"
#include "data/templatefile.h"
#include "mainwin/mainwindow.h"
#include "platform/core/iexception.h"
#include "platform/core/ifailurelog.h"
#include "platform/window/idialogs.h"
#include "resources/ids.h"

// The stored position is applied as read; the layer keeps the frame on a
// screen, so a position from another display or a damaged file cannot hide
// the window. Settings that cannot be read are replaced by the defaults,
// in memory and in the file.
void MainWindow::loadSettings() {
    IPoint place = position();
    bool positionRead = false;
    const bool ok = LoadMainSettings(place.x, place.y, &positionRead);
    if (positionRead) moveTo(place);
    if (ok) return;
    IShowNotice(this,
                "Fehler beim laden der Programm Einstellungen. Einstellungen werden neu "
                "erzeugt.",
                IMessageBox::errorIcon);
    // The notice says the settings are made anew: write them now, or it comes
    // back at every start until the first save or exit. A failure to write
    // says so in its own notice.
    saveSettings();
}

void MainWindow::saveSettings() {
    const IPoint place = position();
    const ISize extent = size();
    if (!SaveMainSettings(place.x, place.y, extent.width, extent.height))
        IShowNotice(this, "Fehler beim speichern der Programm Einstellungen.",
                    IMessageBox::errorIcon);
}

// Templates read completely before a failure stay; the broken one is dropped.
void MainWindow::loadTemplates() {
    templates.removeAll();
    try {
        ReadTemplateFile(names::kTemplateFile, templates);
    } catch (const IException& failure) {
        ILogFailure("Vorlagen laden", failure);
        IShowNotice(this, "Fehler beim laden der Vorlagen.", IMessageBox::errorIcon);
    }
}

void MainWindow::saveTemplates() {
    try {
        WriteTemplateFile(names::kTemplateFile, templates);
    } catch (const IException& failure) {
        ILogFailure("Vorlagen speichern", failure);
        IShowNotice(this, "Fehler beim speichern der Vorlage.", IMessageBox::errorIcon);
    }
}
