#include "data/datastore.h"
#include "data/settings.h"
#include "data/templatefile.h"
#include "mainwin/mainwindow.h"
#include "platform/core/iexception.h"

namespace {

void showFileNotice(IWindow* owner, const char* text) {
    IMessageBox box(owner);
    box.show(text, IMessageBox::okButton | IMessageBox::errorIcon | IMessageBox::moveable);
}

}  // namespace

// The stored position is applied as read; the layer keeps the frame on a
// screen, so a position from another display or a damaged file cannot hide
// the window.
void MainWindow::loadSettings() {
    IPoint place = position();
    bool positionRead = false;
    const bool ok = LoadMainSettings(place.x, place.y, &positionRead);
    if (positionRead) moveTo(place);
    if (!ok)
        showFileNotice(this,
                       "Fehler beim laden der Programm Einstellungen. Einstellungen werden neu "
                       "erzeugt.");
}

void MainWindow::saveSettings() {
    const IPoint place = position();
    const ISize extent = size();
    if (!SaveMainSettings(place.x, place.y, extent.width, extent.height))
        showFileNotice(this, "Fehler beim speichern der Programm Einstellungen.");
}

// Templates read completely before a failure stay; the broken one is dropped.
void MainWindow::loadTemplates() {
    templates.removeAll();
    try {
        ReadTemplateFile(kTemplateFileName, templates);
    } catch (const IException&) {
        showFileNotice(this, "Fehler beim laden der Vorlagen.");
    }
}

void MainWindow::saveTemplates() {
    try {
        WriteTemplateFile(kTemplateFileName, templates);
    } catch (const IException&) {
        showFileNotice(this, "Fehler beim speichern der Vorlage.");
    }
}
