// The two list editors of the main window: the table's category rows and the
// templates. Each works on a working copy that becomes the real one only
// when the editor ends with OK.

#include <utility>

#include "data/datastore.h"
#include "mainwin/mainwindow.h"
#include "mainwin/tableeditdialog.h"
#include "mainwin/templateeditdialog.h"
#include "resources/ids.h"

// The totals and the sums row are recomputed at once, as "Neu Berechnen"
// does, so that neither the grid nor a saved file or a chart goes on counting
// the amounts of a row that was deleted.
// The copies are made before the table is touched: when memory runs out,
// the table stays as it was.
void MainWindow::editTable() {
    if (IRunDialog<TableEditDialog>(this) != ids::kOk) return;
    RowList edited = editRows;
    RowNotesList editedNotes = editRowNotes;
    rows = std::move(edited);
    rowNotes = std::move(editedNotes);
    recomputeTotals();
}

// The table is not touched, so its modified flag stays as it was. Nor is
// the template list, when memory for its copy runs out, and nothing is
// saved then.
void MainWindow::editTemplates() {
    if (IRunDialog<TemplateEditDialog>(this) != ids::kOk) return;
    TemplateList edited = ::editTemplates;
    templates = std::move(edited);
    saveTemplates();
}
