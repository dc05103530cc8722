// The table file operations of the main window: new, load, save, save as,
// new from a template. Each catches the failures of the files itself, shows
// one fixed notice and leaves a defined table. A save asked for before the
// table is replaced by another must have gone through, or the table stays.

#include "data/datastore.h"
#include "data/tablefile.h"
#include "mainwin/mainwindow.h"
#include "mainwin/passworddialogs.h"
#include "mainwin/templatechoicedialog.h"
#include "platform/core/iexception.h"
#include "platform/core/ifailurelog.h"

namespace {

// Asks until the typed password is the table's (byte for byte) or the user
// gives up; true when it was given.
bool passwordGiven(MainWindow* owner, const IString& password) {
    for (;;) {
        if (IRunDialog<PasswordPromptDialog>(owner, tableFileName) == ids::kOk) {
            if (enteredPassword == password) return true;
            if (!IAskQuestion(owner,
                              "Es wurde ein falsches Passwort eingegeben. Abfrage wiederholen ?"))
                return false;
        } else if (!IAskQuestion(owner,
                                 "Zum laden der Tabelle muss ein Password eingegeben werden. "
                                 "Password eingeben ?")) {
            return false;
        }
    }
}

// True when the file the table came from, or was last saved to, is still
// under its name but no longer the one this table knows: another program (or
// another instance of this one) wrote it meanwhile.
bool changedOnDisk() {
    if (!tableFileStamp.identity.known || !(tableFileStamp.name == tableFileName)) return false;
    const IFileIdentity now = IFileIdentityOf(tableFileName);
    return now.known && !(now == tableFileStamp.identity);
}

}  // namespace

void MainWindow::newEmptyTable() {
    MakeEmptyTable(rows, rowNotes);
    currentNotes.removeAll();
    tableFileName = names::kDefaultTable;
    tableFileStamp = TableFileStamp();
    setPasswordMenuState(0);
}

// The file is read into locals and taken over only when all 100 rows have
// been read: the table on screen stays whole while the password is asked
// for, and a broken file leaves nothing half-read behind. A missing file is
// not created.
void MainWindow::loadTable() {
    RowList newRows;
    RowNotesList newRowNotes;
    TableProtection loaded;
    IFileIdentity identity;
    bool accepted = false;
    try {
        TableFileReader reader(tableFileName, tablePasswordKey);
        loaded = reader.protection();
        identity = reader.identity();
        accepted = loaded.protect == 0 || passwordGiven(this, loaded.password);
        if (accepted) reader.readRows(newRows, newRowNotes);
        reader.close();
    } catch (const IException& failure) {
        ILogFailure("Tabelle laden", failure);
        IShowNotice(this, "Fehler im Dateiformat oder Dateizugriff nicht möglich !"_cp,
                    IMessageBox::errorIcon);
        newEmptyTable();
        tableModified = 0;
        updateTitle();
        return;
    }

    if (accepted) {
        rows = std::move(newRows);
        rowNotes = std::move(newRowNotes);
        tableProtection = loaded;
        tableFileStamp = TableFileStamp{tableFileName, identity};
        // An unprotected file's scrambling was undone while reading; the next
        // save writes it plain.
        setPasswordMenuState(loaded.protect != 0 ? 1 : 0);
    } else {
        newEmptyTable();
        tableProtection.reserved = loaded.reserved;
        IShowNotice(this, "Password Fehler. Tabelle wurde nicht geladen !",
                    IMessageBox::informationIcon);
    }
    tableModified = 0;
    updateTitle();
}

bool MainWindow::isAnotherFile(const IString& name) {
    return !(tableFileStamp.name == name) && IFileIdentityOf(name).known;
}

bool MainWindow::saveTable() {
    return storeTable(true);
}

// The file is replaced only when every byte is written, so a failed save
// keeps the old file and the table stays marked modified. A file someone
// else wrote since this table was loaded or saved, or one this table never
// had (a failed load's NONAME.TAB, a new table's name), is not replaced
// without a Yes, and Enter means No; a No writes nothing and leaves the
// table marked as it was. Once this table is saved under a name, the file is
// its own and the question does not come again.
bool MainWindow::storeTable(bool askBeforeReplacingAnother) {
    if (changedOnDisk() &&
        !IAskQuestion(this,
                      "Die Tabelle wurde inzwischen von einem anderen Programm geändert. "
                      "Trotzdem speichern ?"_cp,
                      IMessageBox::defaultButton2)) {
        updateTitle();
        return false;
    }
    if (askBeforeReplacingAnother && isAnotherFile(tableFileName) &&
        !IAskQuestion(this,
                      IString("Die Datei ") + tableFileName + " gibt es schon. Überschreiben ?"_cp,
                      IMessageBox::defaultButton2)) {
        updateTitle();
        return false;
    }
    bool written = false;
    try {
        tableFileStamp = TableFileStamp{
            tableFileName,
            WriteTableFile(tableFileName, tableProtection, rows, rowNotes, tablePasswordKey)};
        written = true;
    } catch (const IException& failure) {
        ILogFailure("Tabelle speichern", failure);
        IShowNotice(this, "Fehler beim speichern der Tabelle.", IMessageBox::errorIcon);
    }
    saveSettings();
    if (written) tableModified = 0;
    updateTitle();
    return written;
}

bool MainWindow::offerToSave(const IString& question) {
    if (tableModified != 1 || !IAskQuestion(this, question)) return true;
    return saveTable();
}

void MainWindow::newTable() {
    if (!offerToSave("Aktuelle Tabelle speichern ?")) return;
    IFileDialogSettings settings;
    settings.fileName = tableFileName;
    settings.title = "Neue Tabelle anlegen...";
    IFileDialog dialog(IWindow::desktop(), this, settings);
    if (!dialog.pressedOK()) return;
    newEmptyTable();
    tableFileName = dialog.fileName();
    refreshGrid();
    tableModified = 0;
    updateTitle();
}

void MainWindow::openTable() {
    IFileDialogSettings settings;
    settings.fileName = "*.tab";
    IFileDialog dialog(IWindow::desktop(), this, settings);
    if (!dialog.pressedOK()) return;
    if (!offerToSave("Tabelle speichern ?")) return;
    tableFileName = dialog.fileName();
    loadTable();
    refreshGrid();
}

// An empty name from the dialog changes nothing: the table keeps the name it
// can be saved under.
void MainWindow::saveTableAs() {
    IFileDialogSettings settings;
    settings.fileName = tableFileName;
    settings.title = "Tabelle speichern unter...";
    settings.saveAs = true;
    IFileDialog dialog(IWindow::desktop(), this, settings);
    if (!dialog.pressedOK()) return;
    const IString chosen = dialog.fileName();
    if (chosen.isEmpty()) return;
    tableFileName = chosen;
    saveSettings();
    storeTable(false);
    updateTitle();
}

void MainWindow::newTableFromTemplate() {
    if (IRunDialog<TemplateChoiceDialog>(this) != ids::kOk) return;
    if (!offerToSave("Aktuelle Tabelle speichern ?")) return;
    tableFileName = names::kDefaultTable;
    tableFileStamp = TableFileStamp();
    const TemplateRecord chosen =
        templates.elementAtPosition(static_cast<std::size_t>(chosenTemplatePosition));
    rows.removeAll();
    rowNotes.removeAll();
    currentNotes.removeAll();
    for (int i = 1; i <= kCategoryRows; ++i)
        rows.addAsLast(RowRecord(chosen.items.elementAtPosition(static_cast<std::size_t>(i)).name,
                                 std::array<float, 12>{}, 0.0f));
    rows.addAsLast(RowRecord());
    for (int i = 0; i < kTableRows; ++i) rowNotes.addAsLast(MonthNotes());
    refreshGrid();
    tableModified = 0;
    updateTitle();
    setPasswordMenuState(0);
}
