#pragma once

#include <array>
#include <cstddef>

#include "data/records.h"
#include "platform/core/istring.h"
#include "platform/print/iprinter.h"

// What both print jobs share: the page state, the job's fonts and margins,
// the page header and footer. A job lives on its caller's stack for one
// print command and prints through the program's printer.
class IWindow;

// The box that tells a print job failed, owned by `owner`.
void ShowPrinterFailure(IWindow* owner);

class PrintJob {
  public:
    PrintJob();
    ~PrintJob();

    int createFonts(IPrinterPS* hps);
    int printHeader();
    int printFooter(IPrinterPS* hps);

  protected:
    // The continuation of a cell whose words did not all fit: its last
    // `wordsLeft` words, as they stand in the text.
    static IString lastWords(const IString& text, long wordsLeft);
    // The rule under the header line, across the middle of the page.
    void printHeaderRule();
    // The next page of the job; 0 when the printer could not start it.
    int nextPage();
    // Takes the printable area and the line height of `font`, which it
    // selects; 0 when the printer could not select it.
    int measurePage(long font);
    // Prints one row of cells in passes until every word is out, going on
    // to a new page when the printable area is full; the cells from
    // `rightFrom` to `rightTo` are right-aligned.
    int printRowCells(IString* texts, const long* edges, int columns, int rightFrom, int rightTo);

    long currentY = 0;
    POINTL endPoint;
    POINTL startPoint;
    long areaWidth = 0;
    long areaHeight = 0;
    long titleFont = 0;
    long headingFont = 0;
    long textFont = 0;
    long cellFont = 0;
    long footerFont = 0;
    long lineHeight = 0;
    long headerLines = 0;
    RECTL cellBox;
    RECTL pageBox;
    long cellBottom = 0;
    std::array<long, 12> wordsLeft{};
    // Counted in full width: a long job must not wrap round to page 1.
    long pageNumber = 1;
    int column = 0;
    IString printText;
    int needHeader = 1;
    IPrinterPS* jobPS = nullptr;  // the printer's, not owned
};

// The table as two half-year reports: January to June with the half-year
// sums, then on a new page July to December with the year totals; each lists
// the non-empty rows and ends with the sums row and the grand total.
class TablePrintJob : public PrintJob {
  public:
    TablePrintJob();
    ~TablePrintJob();

    // 1 when the whole document was printed and the job closed; 0 at the
    // first failure, with the job still open for the caller to close.
    int print();

    static int isEmptyRow(const RowRecord& row);
    static IString formatAmount(float value);

  private:
    int layout(bool firstHalf);
    void setColumnTitles(bool firstHalf);
    int printRows(bool firstHalf);
    int printTitle(bool firstHalf);
    int printColumnTitles();
    void fillRowTexts(bool firstHalf, int row);
    IString halfYearSum() const;
    int printSumsRow(bool firstHalf);

    std::array<long, 9> columnEdges{};
    std::array<IString, 10> cellTexts;
    std::array<IString, 10> columnTitles;
};

// The notes of the cell under the grid cursor, as a list of amount, date and
// remark under a title that names the row and the month.
class NotesPrintJob : public PrintJob {
  public:
    NotesPrintJob();
    ~NotesPrintJob();

    // 1 when every note was printed and the job closed; 0 at the first
    // failure, with the job still open for the caller to close.
    int print(const NoteList& notes);

  private:
    int printPageTop(const std::array<IString, 3>& titles);

    std::array<long, 4> columnEdges{};
    std::array<IString, 10> cellTexts;
};
