// The two list editors of the main window: the table's category rows and the
// templates. Each works on a working copy that becomes the real one only
// when the editor ends with OK.

#include "data/datastore.h"
#include "mainwin/mainwindow.h"
#include "mainwin/tableeditdialog.h"
#include "mainwin/templateeditdialog.h"
#include "resources/ids.h"

// The totals and the sums row are recomputed at once, as "Neu Berechnen"
// does, so that neither the grid nor a saved file or a chart goes on counting
// the amounts of a row that was deleted.
void MainWindow::editTable() {
    if (IRunDialog<TableEditDialog>(this) != ids::kOk) return;
    rows.removeAll();
    rows.addAllFrom(editRows);
    rowNotes.removeAll();
    rowNotes.addAllFrom(editRowNotes);
    recomputeTotals();
}

// The table is not touched, so its modified flag stays as it was.
void MainWindow::editTemplates() {
    if (IRunDialog<TemplateEditDialog>(this) != ids::kOk) return;
    templates.removeAll();
    templates.addAllFrom(::editTemplates);
    saveTemplates();
}
