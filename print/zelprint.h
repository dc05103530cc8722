#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/core/istring.h"
#include "platform/print/iprinter.h"

class IApplication;
class IWindow;

// The open data of a printer device context: where the job goes, the
// driver, the job properties and the data type.
struct DEVOPENSTRUC {
    IString pszLogAddress;
    IString pszDriverName;
    const IJobProperties* pdriv = nullptr;
    IString pszDataType;
};

// The chosen printer. Copying a block shares its queue list, job properties
// and information context with the original, so the selection dialog's copy
// changes the job properties of the caller's queue list directly.
struct PRINTERSETUP {
    long pageUnits = 0;
    IApplication* anchorBlock = nullptr;
    IString queueName;
    std::shared_ptr<IJobProperties> jobProperties;
    std::shared_ptr<IPrinterDC> infoDC;
    std::shared_ptr<IPrinterPS> infoPS;
    long openType = 0;
    bool openData = false;  // openRecord holds a successful set-up
    DEVOPENSTRUC openRecord;
    long queueCount = 0;
    std::shared_ptr<std::vector<IPrintQueue>> queueArray;
    long printToFile = 0;
    IString fileName;
};

// The program's printer: the chosen queue or print file, the job being
// printed with its fonts, and the page geometry of its margins. Coordinates
// are page units from the bottom left of the sheet. Every member reports
// failure by its result (1 success, 0 failure) and shows nothing.
class ZelPrint {
  public:
    // Local font identifiers run from 1 to this.
    static constexpr long kMaxFonts = 254;

    ZelPrint();
    ~ZelPrint();
    ZelPrint(const ZelPrint&) = delete;
    ZelPrint& operator=(const ZelPrint&) = delete;

    int setMargins(long left, long right, long top, long bottom);
    int openPrinterJob(const char* jobName);
    // Ends the document and releases the job; 1 when the document was
    // complete and handed on, 0 when its end failed or no job was open.
    int closePrinterJob();
    int newPage();

    RECTL* rectlInMargins(const RECTL* in, RECTL* out) const;
    POINTL* coordsInMargins(const POINTL* in, POINTL* out) const;
    POINTL* coordsInHeader(const POINTL* in, POINTL* out) const;
    POINTL* coordsInFooter(const POINTL* in, POINTL* out) const;

    int printStringAt(POINTL* point, const char* text, long clipWidth);
    int printStringAt(POINTL* point, IString& text, long clipWidth);
    int printTextInBox(RECTL* box, const char* text, long& wordsLeft, unsigned short mode,
                       long control, long rounding);
    int printTextInBox(RECTL* box, IString& text, long& wordsLeft, unsigned short mode,
                       long control, long rounding);
    long createFontMatching(const char* faceName, long pointSize, unsigned long selection,
                            unsigned long* isOutline, SIZEF* charBox);
    int selectLogFont(long id, SIZEF* charBox);
    int printBitmapInBox(RECTL* box, const char* fileName, int keepAspect);

    // Sets up the printer on the requested queue (and file), or on the one
    // chosen before, or on the default queue; with an owner the user chooses
    // in the printer selection dialog. On success the buffers return the
    // queue and the print file ("" when printing to the queue).
    int setupPrinter(IString& queue, IString& file, IWindow* owner);
    int setupPrinter(IWindow* owner);
    // The entry of the block's queue list named by its queueName, or nullptr.
    static IPrintQueue* FindQueue(PRINTERSETUP* block);
    void cleanupPrinter();

    void setAnchorBlock(IApplication* anchorBlock) { setupBlock->anchorBlock = anchorBlock; }
    void setPageUnits(long pageUnits) { setupBlock->pageUnits = pageUnits; }
    IPrinterPS* presentationSpace() const { return printerPS.get(); }
    RECTL* margins() { return &marginRect; }
    SIZEL* printableSize() { return &printableSizel; }
    SIZEL* pageSize() { return &pageSizel; }
    SIZEL* headerSize() { return &headerSizel; }
    SIZEL* footerSize() { return &footerSizel; }
    FONTMETRICS* fontMetrics() { return &metrics; }

    // Why the last job failed, for a user's report: the cause the device or
    // the printer gave first since the job was opened; "" when none failed.
    const IString& lastError() const { return failure; }

    // For the program's tests: the set-up block and the job's font count.
    const PRINTERSETUP& setup() const { return *setupBlock; }
    long fontsInJob() const { return fontCount; }
    // For the program's tests: forgets the chosen printer, as at start.
    void forgetSetup();

  private:
    // Applies a requested queue, and with it a requested file, to the block.
    void applyRequest(const IString& queue, const IString& file);
    // Without any queue the dialog may still choose a print file, which
    // needs no queue's driver.
    int setupWithoutQueue(IString& queue, IString& file, IWindow* owner);
    // Fills the open data for the block's choice and proves it with an
    // information context; 1 when it could be opened.
    int openChoice(const IString& driverName, IString& queue, IString& file);
    // Keeps the first cause of a job's failure; returns 0 for the caller to
    // pass on.
    int fail(const IString& why);
    int fail(const char* why) { return fail(IString(why)); }

    std::unique_ptr<PRINTERSETUP> setupBlock;
    FONTMETRICS metrics;
    std::unique_ptr<IPrinterDC> printerDC;
    std::unique_ptr<IPrinterPS> printerPS;
    long fontCount = 0;
    RECTL marginRect;
    SIZEL printableSizel;
    SIZEL pageSizel;
    SIZEL headerSizel;
    SIZEL footerSizel;
    // Nominal size in decipoints of each font the job created (0: used at
    // its own size), by local identifier; entry 0 is never used.
    std::unique_ptr<std::array<unsigned short, 255>> fontSizes;
    IString failure;
};

// The program's one printer, for its whole run.
extern ZelPrint printer;
