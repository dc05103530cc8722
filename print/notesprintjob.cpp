/*
 * Prints notes as a table of amount, date and remark. print opens the job, prepares fonts and page
 * measures, then sends each note through printRowCells as one row, drawing the page top first
 * whenever needHeader is set. The first step that fails ends the run with 0; otherwise the result
 * is that of closing the job.
 */
#include "data/datastore.h"
#include "print/printjob.h"
#include "print/zelprint.h"

NotesPrintJob::NotesPrintJob() {
    needHeader = 1;
}

NotesPrintJob::~NotesPrintJob() = default;

int NotesPrintJob::print(const NoteList& notes) {
    if (!printer.openPrinterJob("VORELANDIX NOTIZ-Datei")) return 0;
    jobPS = printer.presentationSpace();
    if (!createFonts(jobPS)) return 0;

    if (!measurePage(textFont)) return 0;
    // The columns take 16, 12 and the remaining 72 per cent: a width of 1000 gives the edges 0,
    // 160, 280 and 1000.
    const double w = areaWidth;
    columnEdges[0] = 0;
    columnEdges[1] = static_cast<long>(0.16 * w);
    columnEdges[2] = static_cast<long>(0.12 * w + columnEdges[1]);
    columnEdges[3] = areaWidth;
    const std::array<IString, 3> titles = {IString("Betrag "), IString("Datum"),
                                           IString("Bemerkung")};

    headerLines = 4;
    // Rows start below four lines kept for the titles; nextPage works out the same start from
    // headerLines.
    currentY = areaHeight - 4 * lineHeight;

    for (const NoteRecord& note : notes) {
        // Also true after printRowCells turned the page for the note before.
        if (needHeader && !printPageTop(titles)) return 0;
        // The page top ends in the footer font, so the cell font is chosen again.
        if (!printer.selectLogFont(cellFont, nullptr)) return 0;
        cellTexts[0] = note.amount;
        cellTexts[1] = note.date;
        cellTexts[2] = note.remark;
        if (!printRowCells(cellTexts.data(), columnEdges.data(), 3, 0, 1)) return 0;
    }
    return printer.closePrinterJob();
}

// The title naming the cell, the column titles, the header line and rule and
// the footer of a new page.
int NotesPrintJob::printPageTop(const std::array<IString, 3>& titles) {
    needHeader = 0;
    cellBox = RECTL{0, static_cast<long>(areaHeight - 1.5 * lineHeight), areaWidth, areaHeight};
    printer.rectlInMargins(&cellBox, &pageBox);
    if (!jobPS->setTextAlignment(TA_CENTER, TA_NORMAL_VERT)) return 0;
    const IString& rowName = rows.elementAtPosition(static_cast<std::size_t>(currentRow)).name;
    printText = rowName.isEmpty() ? IString("?????") : rowName;
    printText += " im Monat ";
    printText += monthNames[currentMonth];
    if (!printer.selectLogFont(headingFont, nullptr)) return 0;
    if (!printer.printTextInBox(&pageBox, printText, wordsLeft[11], 0, DRO_OUTLINE, 0)) return 0;
    if (!printer.selectLogFont(textFont, nullptr)) return 0;

    // Turns the page coordinate back into one of the print area, so the column titles begin at the
    // bottom of the title box.
    cellBox.yTop = pageBox.yBottom - printer.margins()->yBottom;
    cellBox.yBottom = static_cast<long>(cellBox.yTop - 1.5 * lineHeight);
    for (int s = 0; s <= 2; ++s) {
        cellBox.xLeft = columnEdges[static_cast<std::size_t>(s)];
        cellBox.xRight = columnEdges[static_cast<std::size_t>(s + 1)];
        IString title = titles[static_cast<std::size_t>(s)];
        if (!printer.printTextInBox(printer.rectlInMargins(&cellBox, &pageBox), title,
                                    wordsLeft[11], 0, DRO_OUTLINE, 0))
            return 0;
    }

    if (!printHeader()) return 0;
    printHeaderRule();
    // The footer comes last because it leaves normal alignment in force, which the remark column
    // relies on.
    return printFooter(jobPS);
}
