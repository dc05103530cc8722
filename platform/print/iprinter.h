#pragma once

// Printers: the spooler's queues and their job properties, the job-settings
// dialog of a queue, and printer device contexts with their presentation
// spaces. A presentation space draws in page units with the origin at the
// bottom left of the full sheet, y growing upwards; texts are code page 850.
// No member raises: each reports failure by its result, as the program's
// printing code expects of a device.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/istring.h"

class IWindow;
class IJobPropertiesData;
class IPrinterDCPrivate;
class IPrinterPSPrivate;

struct POINTL {
    long x = 0, y = 0;
    friend bool operator==(const POINTL&, const POINTL&) = default;
};

struct RECTL {
    long xLeft = 0, yBottom = 0, xRight = 0, yTop = 0;
    friend bool operator==(const RECTL&, const RECTL&) = default;
};

struct SIZEL {
    long cx = 0, cy = 0;
    friend bool operator==(const SIZEL&, const SIZEL&) = default;
};

// A character box as fixed-point values: the whole units in the high 16 bits.
struct SIZEF {
    std::int32_t cx = 0, cy = 0;
    friend bool operator==(const SIZEF&, const SIZEF&) = default;
};

// Page units of a presentation space.
inline constexpr long PU_PELS = 0x0008;
inline constexpr long PU_LOMETRIC = 0x000C;  // tenths of a millimetre
inline constexpr long PU_HIMETRIC = 0x0010;
inline constexpr long PU_LOENGLISH = 0x0014;
inline constexpr long PU_HIENGLISH = 0x0018;
inline constexpr long PU_TWIPS = 0x001C;

// Device context types.
inline constexpr long OD_QUEUED = 2;
inline constexpr long OD_DIRECT = 5;
inline constexpr long OD_INFO = 6;

// Text alignment.
inline constexpr long TA_NORMAL_HORIZ = 0x0001;
inline constexpr long TA_LEFT = 0x0002;
inline constexpr long TA_CENTER = 0x0003;
inline constexpr long TA_RIGHT = 0x0004;
inline constexpr long TA_NORMAL_VERT = 0x0100;

inline constexpr long CM_MODE2 = 2;

// Box controls.
inline constexpr long DRO_FILL = 1;
inline constexpr long DRO_OUTLINE = 2;
inline constexpr long DRO_OUTLINEFILL = 3;

inline constexpr long FM_DEFAULT = 0;
inline constexpr long FM_XOR = 4;
inline constexpr long PATSYM_DENSE8 = 8;
inline constexpr long PATSYM_DEFAULT = 0;

// Font selection flags and uses.
inline constexpr unsigned long FATTR_SEL_ITALIC = 0x0001;
inline constexpr unsigned long FATTR_SEL_UNDERSCORE = 0x0002;
inline constexpr unsigned long FATTR_SEL_BOLD = 0x0020;
inline constexpr unsigned long FATTR_FONTUSE_OUTLINE = 0x0004;
inline constexpr unsigned long FATTR_FONTUSE_TRANSFORMABLE = 0x0008;
inline constexpr long LCID_DEFAULT = 0;

// One font of a face as the device offers it. Outline fonts, which scale to
// any size, have the device resolutions 1000 by 1000.
struct FONTMETRICS {
    IString szFacename;
    long lMatch = 0;
    short sNominalPointSize = 0;  // decipoints
    short sXDeviceRes = 0, sYDeviceRes = 0;
    long lMaxAscender = 0, lMaxDescender = 0;
    long lMaxBaselineExt = 0;  // page units
    long lAveCharWidth = 0;
    bool outline = false;
};

// The attributes of a logical font.
struct FATTRS {
    unsigned short usRecordLength = sizeof(FATTRS);
    unsigned short fsSelection = 0;
    long lMatch = 0;
    IString szFacename;
    unsigned short usCodePage = 0;
    unsigned short fsFontUse = 0;
};

// The settings a job on one queue prints with (paper, orientation, duplex,
// copies), kept as a value: a copy is independent of the queue and of other
// copies. Two job properties match when they were made for the same queue.
class IJobProperties {
  public:
    IJobProperties();
    // The queue's own defaults (its paper, orientation and duplex); an empty
    // value when the queue is unknown. The defaults are asked of the spooler
    // when they are first needed.
    static IJobProperties forQueue(const IString& queueName);
    // The settings of a print file made without any queue: A4, portrait.
    // Their device name is "".
    static IJobProperties forFile();
    IJobProperties(const IJobProperties& other);
    IJobProperties& operator=(const IJobProperties& other);
    ~IJobProperties();

    // The size of the settings record, 0 for an empty value.
    long size() const;
    IString deviceName() const;
    bool matches(const IJobProperties& other) const;
    bool isLandscape() const;

  private:
    friend class IJobPropertiesAccess;
    std::unique_ptr<IJobPropertiesData> d_;
};

// One print queue of the spooler.
struct IPrintQueue {
    IString name;
    IString comment;     // the description, may be empty or hold line breaks
    IString printers;    // the printers behind the queue, comma-separated
    IString driverName;  // driver, optionally "." and a device name
    IJobProperties jobProperties;
};

// The spooler's queues, in its order; empty when there are none (or the
// spooler cannot be reached). One question to the spooler, however many
// queues it has: their job properties look up their defaults when used.
std::vector<IPrintQueue> IEnumPrintQueues();
// For tests and benchmarks: how many times so far job properties looked up
// their queue's defaults.
long IQueueDefaultsLookups();
// The system's default queue as the profile keeps it ("name;"), or "" when
// none is set.
IString IQueryDefaultQueue();

// Shows the job-settings dialog of `queue` over `owner` and writes what the
// user chose into queue.jobProperties. 1 when the dialog ran (whether it ended
// with OK or not), -1 when the queue's printer cannot be reached.
inline constexpr long DPDM_ERROR = -1;
long IPostJobProperties(IWindow* owner, IPrintQueue& queue);

// What a device context is opened on.
struct IDeviceOpenData {
    IString logAddress;  // the queue, or the print file for OD_DIRECT
    IString driverName;
    IJobProperties jobProperties;
    IString dataType;
};

// A device context: a job on a queue, a print file (written as PDF), or the
// information context of a printer, which only answers questions. A job on a
// queue is drawn as a PDF and handed to the spooler when it ends, and the
// spooler's answer counts: a refused job ends in failure.
class IPrinterDC {
  public:
    // nullptr when the queue is not (or no longer) known, or the job
    // properties are empty. The information context of a print file's own
    // settings (IJobProperties::forFile) needs no queue.
    static std::unique_ptr<IPrinterDC> open(long type, const IDeviceOpenData& data);
    ~IPrinterDC();
    IPrinterDC(const IPrinterDC&) = delete;
    IPrinterDC& operator=(const IPrinterDC&) = delete;

    long type() const;
    // Font resolutions in dots per inch.
    long horizontalFontResolution() const;
    long verticalFontResolution() const;

    // Document control: start (with the job's name), a new page, the end. The
    // start opens the job's PDF; the end finishes it and, for a queue, hands
    // it to the spooler. Each is false when it failed.
    bool startDocument(const IString& jobName);
    bool newFrame();
    bool endDocument();
    bool isDocumentStarted() const;
    // Why the device's last failing call failed (its own calls and those of
    // its presentation spaces), as a user's report may want to say; "" when
    // none has failed.
    IString lastError() const;

  private:
    friend class IPrinterPS;
    IPrinterDC();
    std::unique_ptr<IPrinterDCPrivate> d_;
};

// A presentation space on a device context, in the given page units.
class IPrinterPS {
  public:
    static std::unique_ptr<IPrinterPS> create(IPrinterDC& dc, long pageUnits);
    ~IPrinterPS();
    IPrinterPS(const IPrinterPS&) = delete;
    IPrinterPS& operator=(const IPrinterPS&) = delete;

    long pageUnits() const;
    // The size of the sheet in page units; false when it cannot be queried.
    bool queryPageSize(SIZEL& size) const;

    bool setCharMode(long mode);
    bool setTextAlignment(long horizontal, long vertical);
    bool queryTextAlignment(long& horizontal, long& vertical) const;

    // Fonts: the fonts of a face (an outline font for each face the system
    // resolves), logical fonts by local identifier, the current font and its
    // box and metrics.
    std::vector<FONTMETRICS> queryFonts(const IString& faceName) const;
    bool createLogFont(long id, const FATTRS& attributes);
    bool deleteSetId(long id);
    bool setCharSet(long id);
    bool setCharBox(const SIZEF& box);
    bool queryFontMetrics(FONTMETRICS& metrics) const;
    // The width of `text` in the current font, in page units.
    bool queryTextWidth(const IString& text, long& width) const;

    // Output at the baseline point, aligned as set; the clipped form keeps
    // the text inside `clip`.
    bool charStringAt(POINTL point, const IString& text);
    bool charStringClipped(POINTL point, const IString& text, const RECTL& clip);
    bool move(POINTL point);
    bool line(POINTL point);
    // A box from the current position to `corner`, outlined, filled or both.
    bool box(long control, POINTL corner, long hRound, long vRound);
    bool setMix(long mix);
    bool setPattern(long pattern);
    // An image file (any format the system reads, bitmap files of every kind
    // among them) scaled into `target`; false when it cannot be read.
    bool drawImage(const std::string& bytes, const RECTL& target);

  private:
    IPrinterPS();
    std::unique_ptr<IPrinterPSPrivate> d_;
};

// For tests: a spooler of the process's own in place of the system's. Its
// queues have the given names and descriptions, and each job on one of them
// is written as a PDF file named after the job (blanks and slashes as "_",
// ".pdf" added) into `spoolFolder`. IUseSystemSpooler goes back.
struct ITestQueue {
    IString name;
    IString comment;
};
void IUseTestSpooler(const std::vector<ITestQueue>& queues, const IString& defaultQueue,
                     const std::string& spoolFolder);
void IUseSystemSpooler();

// For tests: the n-th call of a kind, counted over every job from now on,
// fails (0 switches it off). Output counts every drawing call.
enum class IPrintFault { output, newFrame, endDocument };
void ISetPrintFault(IPrintFault kind, int occurrence);
