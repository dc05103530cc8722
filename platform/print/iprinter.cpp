#include "platform/print/iprinter.h"

#include <QBrush>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPrinter>
#include <QPrinterInfo>
#include <QString>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

#include "platform/print/cupsspooler.h"
#include "platform/window/iwindow.h"

namespace {

QString toQt(const IString& text) {
    return QString::fromStdString(text.toUtf8());
}

// Characters outside the code page are dropped: a queue name or description
// from the system may hold any.
IString fromQt(const QString& text) {
    std::string bytes;
    // Going by UCS-4 keeps a character outside the 16-bit range in one piece, so it is dropped as
    // one and not as two halves.
    for (char32_t ch : text.toUcs4()) {
        unsigned char byte;
        if (cp850::fromUnicode(ch, byte)) bytes.push_back(static_cast<char>(byte));
    }
    return IString(std::move(bytes));
}

struct TestSpooler {
    std::vector<ITestQueue> queues;
    IString defaultQueue;
    QString folder;
    bool has(const IString& name) const {
        return std::any_of(queues.begin(), queues.end(),
                           [&](const ITestQueue& q) { return q.name == name; });
    }
};

// While this is empty, the system's own printers are used. Its presence alone switches the
// functions below to the test queues.
std::optional<TestSpooler>& testSpooler() {
    static std::optional<TestSpooler> spooler;
    return spooler;
}

bool queueExists(const IString& name) {
    if (name.isEmpty()) return false;
    if (testSpooler()) return testSpooler()->has(name);
    return vlx::cups::exists(name.toUtf8());
}

long& defaultsLookups() {
    static long count = 0;
    return count;
}

// For each kind of fault, `at` holds which call is to fail and `count` the calls seen since it was
// set. The kind's number is the index, so it must lie between 0 and 2.
struct Faults {
    int at[3] = {0, 0, 0};
    int count[3] = {0, 0, 0};
    // True when this call is the one set to fail.
    bool hit(IPrintFault kind) {
        const int k = static_cast<int>(kind);
        // Zero means no fault is planned, and then the calls are not counted. With at = 2 the
        // first call passes, the second fails and the third passes again, so a planned fault
        // strikes once.
        if (at[k] == 0) return false;
        return ++count[k] == at[k];
    }
};

Faults& faults() {
    static Faults f;
    return f;
}

// Page units per inch.
double unitsPerInch(long pageUnits, double deviceResolution) {
    switch (pageUnits) {
        case PU_LOMETRIC:
            return 254.0;
        case PU_HIMETRIC:
            return 2540.0;
        case PU_LOENGLISH:
            return 100.0;
        case PU_HIENGLISH:
            return 1000.0;
        case PU_TWIPS:
            return 1440.0;
        // Any other unit is taken as device dots, which makes one unit exactly one dot.
        default:
            return deviceResolution;
    }
}

// A job file name from a job name: no folders, no blanks.
QString spoolFileName(const IString& jobName) {
    // Two jobs of the same name get the same file name; "a/b c" becomes "a_b_c.pdf".
    QString name = toQt(jobName);
    for (QChar& c : name)
        if (c == u'/' || c == u'\\' || c.isSpace()) c = u'_';
    if (name.isEmpty()) name = QStringLiteral("job");
    return name + QStringLiteral(".pdf");
}

}  // namespace

// Job properties

// A queue's own defaults, as the spooler gives them.
struct IQueueDefaults {
    bool asked = false;
    QPageSize paper = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
    QPrinter::ColorMode color = QPrinter::Color;
};

class IJobPropertiesData {
  public:
    explicit IJobPropertiesData(QString queue)
        : queue(std::move(queue)), defaults_(std::make_shared<IQueueDefaults>()) {}

    QString queue;  // "" for the settings of a print file made without a queue

    void readFrom(const QPrinter& printer) {
        const QPageLayout layout = printer.pageLayout();
        paper_ = layout.pageSize();
        orientation_ = layout.orientation();
        duplex_ = printer.duplex();
        copies_ = printer.copyCount();
        color_ = printer.colorMode();
        known_ = true;
    }
    // The margins are the printer's own business here: the jobs draw on
    // the whole sheet.
    void applyTo(QPrinter& printer) {
        know();
        printer.setPageSize(paper_);
        printer.setPageOrientation(orientation_);
        printer.setDuplex(duplex_);
        printer.setCopyCount(copies_);
        printer.setColorMode(color_);
    }
    void applyTo(QPdfWriter& writer) { writer.setPageLayout(layout()); }
    // The sheet as the jobs draw on it: the paper in its orientation.
    QPageLayout layout() {
        know();
        return QPageLayout(paper_, orientation_, QMarginsF());
    }
    QPrinter::DuplexMode duplex() {
        know();
        return duplex_;
    }
    int copies() {
        know();
        return copies_;
    }
    QPrinter::ColorMode color() {
        know();
        return color_;
    }

  private:
    // A queue's defaults are looked up the first time they are needed, so a
    // list of many queues costs a question only for the queues used; the
    // copies made before share the answer.
    void know() {
        if (known_) return;
        known_ = true;
        if (queue.isEmpty()) return;
        IQueueDefaults& d = *defaults_;
        if (!d.asked) {
            d.asked = true;
            lookUp(d);
        }
        paper_ = d.paper;
        orientation_ = d.orientation;
        duplex_ = d.duplex;
        color_ = d.color;
    }
    void lookUp(IQueueDefaults& d) const {
        ++defaultsLookups();
        if (testSpooler()) return;
        // A printer made for the queue would start at A4, whatever paper the
        // queue feeds: its defaults are asked for themselves.
        const QPrinterInfo info = QPrinterInfo::printerInfo(queue);
        if (info.isNull()) return;
        if (const QPageSize paper = info.defaultPageSize(); paper.isValid()) d.paper = paper;
        d.orientation = vlx::cups::defaultsToLandscape(queue.toStdString()) ? QPageLayout::Landscape
                                                                            : QPageLayout::Portrait;
        d.duplex = info.defaultDuplexMode();
        d.color = info.defaultColorMode();
    }

    std::shared_ptr<IQueueDefaults> defaults_;
    bool known_ = false;
    QPageSize paper_ = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
    QPrinter::DuplexMode duplex_ = QPrinter::DuplexNone;
    int copies_ = 1;
    QPrinter::ColorMode color_ = QPrinter::Color;
};

class IJobPropertiesAccess {
  public:
    static IJobPropertiesData* data(const IJobProperties& p) { return p.d_.get(); }
    // Settings for `queue`, its defaults still to be looked up.
    static IJobProperties make(const QString& queue) {
        IJobProperties p;
        p.d_ = std::make_unique<IJobPropertiesData>(queue);
        return p;
    }
};

IJobProperties::IJobProperties() = default;

// Copies are deep, so changing one job's settings leaves the other's alone.
IJobProperties::IJobProperties(const IJobProperties& other)
    : d_(other.d_ ? std::make_unique<IJobPropertiesData>(*other.d_) : nullptr) {}

IJobProperties& IJobProperties::operator=(const IJobProperties& other) {
    if (this != &other) d_ = other.d_ ? std::make_unique<IJobPropertiesData>(*other.d_) : nullptr;
    return *this;
}

// Defined here because the unique_ptr can destroy its data only where IJobPropertiesData is a
// complete type.
IJobProperties::~IJobProperties() = default;

IJobProperties IJobProperties::forQueue(const IString& queueName) {
    if (!queueExists(queueName)) return IJobProperties();
    return IJobPropertiesAccess::make(toQt(queueName));
}

IJobProperties IJobProperties::forFile() {
    return IJobPropertiesAccess::make(QString());
}

// The value tells only whether there are settings; it does not vary with what they are.
long IJobProperties::size() const {
    return d_ ? static_cast<long>(sizeof(IJobPropertiesData)) : 0;
}

IString IJobProperties::deviceName() const {
    return d_ ? fromQt(d_->queue) : IString();
}

// Two sets match when they name the same queue, even if copies or orientation differ. Two empty
// sets match as well.
bool IJobProperties::matches(const IJobProperties& other) const {
    return size() == other.size() && deviceName() == other.deviceName();
}

bool IJobProperties::isLandscape() const {
    return d_ && d_->layout().orientation() == QPageLayout::Landscape;
}

long IQueueDefaultsLookups() {
    return defaultsLookups();
}

// Queues

std::vector<IPrintQueue> IEnumPrintQueues() {
    std::vector<IPrintQueue> out;
    if (testSpooler()) {
        for (const ITestQueue& q : testSpooler()->queues) {
            IPrintQueue queue{q.name, q.comment, q.name, IString("PDF"),
                              IJobPropertiesAccess::make(toQt(q.name))};
            out.push_back(std::move(queue));
        }
        return out;
    }
    for (const vlx::cups::Destination& dest : vlx::cups::destinations()) {
        IPrintQueue queue;
        queue.name = fromQt(QString::fromStdString(dest.name));
        queue.comment = fromQt(QString::fromStdString(dest.info));
        queue.printers = queue.name;
        queue.driverName = fromQt(QString::fromStdString(dest.makeAndModel));
        queue.jobProperties = IJobPropertiesAccess::make(QString::fromStdString(dest.name));
        out.push_back(std::move(queue));
    }
    return out;
}

IString IQueryDefaultQueue() {
    IString name = testSpooler() ? testSpooler()->defaultQueue
                                 : fromQt(QString::fromStdString(vlx::cups::defaultDestination()));
    return name.isEmpty() ? IString() : name + ";";
}

namespace {

// Qt's page set-up dialog also offers margins and pages per sheet; the jobs
// keep margins of their own and print one page on a sheet, so only the
// paper and its orientation are offered.
void OfferOnlyWhatPrints(QPageSetupDialog& dialog) {
    if (auto* margin = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("topMargin")))
        if (QWidget* group = margin->parentWidget(); group && group != &dialog) group->hide();
    if (auto* perSheet = dialog.findChild<QWidget*>(QStringLiteral("pagesPerSheetButtonGroup")))
        perSheet->hide();
}

}  // namespace

long IPostJobProperties(IWindow* owner, IPrintQueue& queue) {
    IJobPropertiesData* data = IJobPropertiesAccess::data(queue.jobProperties);
    if (!data || !queueExists(queue.name)) return DPDM_ERROR;
    // Made for the queue at once: a printer made without one would first
    // look for the default queue among all of them.
    QPrinter printer(testSpooler() ? QPrinterInfo() : QPrinterInfo::printerInfo(data->queue),
                     QPrinter::HighResolution);
    if (testSpooler()) printer.setOutputFormat(QPrinter::PdfFormat);
    data->applyTo(printer);
    QPageSetupDialog dialog(&printer, owner ? owner->widget() : nullptr);
    OfferOnlyWhatPrints(dialog);
    if (dialog.exec() == QDialog::Accepted) data->readFrom(printer);
    return 1;
}

void IUseTestSpooler(const std::vector<ITestQueue>& queues, const IString& defaultQueue,
                     const std::string& spoolFolder) {
    // Replaces any earlier test spooler as a whole. Do not switch between open and startDocument
    // of a job, since both ask which spooler is in use.
    testSpooler() = TestSpooler{queues, defaultQueue, QString::fromStdString(spoolFolder)};
}

void IUseSystemSpooler() {
    testSpooler().reset();
}

void ISetPrintFault(IPrintFault kind, int occurrence) {
    Faults& f = faults();
    const int k = static_cast<int>(kind);
    f.at[k] = occurrence;
    // Counting starts afresh, so `occurrence` is reckoned from this call on; 0 turns the fault
    // off.
    f.count[k] = 0;
}

// Device contexts

class IPrinterDCPrivate {
  public:
    long type = 0;
    IDeviceOpenData data;
    // The job's PDF. Not a QPrinter: each one made looks for the default
    // queue among all the queues first, which costs dearly with many.
    QFile output;
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
    bool started = false;
    QString outputFile;  // the PDF being written
    // The job's PDF while it is drawn, handed to the scheduler at the end.
    std::unique_ptr<QTemporaryFile> spoolFile;
    IString lastError;

    bool fail(const std::string& why) {
        lastError = fromQt(QString::fromStdString(why));
        return false;
    }
    // A job that cannot go on: its PDF for the queue goes too.
    bool abandon(const std::string& why) {
        spoolFile.reset();
        return fail(why);
    }
    // What the scheduler is asked for besides the pages, as Qt's own print
    // engine asks it.
    vlx::cups::JobOptions jobOptions() const {
        IJobPropertiesData& props = *IJobPropertiesAccess::data(data.jobProperties);
        vlx::cups::JobOptions options;
        const QPageLayout layout = props.layout();
        options.media = layout.pageSize().key().toStdString();
        options.copies = props.copies();
        options.landscape = layout.orientation() == QPageLayout::Landscape;
        options.monochrome = props.color() == QPrinter::GrayScale;
        switch (props.duplex()) {
            case QPrinter::DuplexNone:
                options.sides = "one-sided";
                break;
            case QPrinter::DuplexAuto:
                options.sides = options.landscape ? "two-sided-short-edge" : "two-sided-long-edge";
                break;
            case QPrinter::DuplexLongSide:
                options.sides = "two-sided-long-edge";
                break;
            case QPrinter::DuplexShortSide:
                options.sides = "two-sided-short-edge";
                break;
        }
        return options;
    }
    // Hands the finished PDF to the queue; Qt's print engine would drop the
    // scheduler's answer and report a refused job as printed.
    bool submit() {
        const std::unique_ptr<QTemporaryFile> file = std::move(spoolFile);
        std::string error;
        const int job = vlx::cups::submit(data.logAddress.toUtf8(), file->fileName().toStdString(),
                                          writer->title().toStdString(), jobOptions(), error);
        if (job == 0)
            return fail("the queue " + data.logAddress.toUtf8() + " refused the job: " + error);
        return true;
    }
};

IPrinterDC::IPrinterDC() : d_(std::make_unique<IPrinterDCPrivate>()) {}

IPrinterDC::~IPrinterDC() {
    if (d_->painter.isActive()) d_->painter.end();
    // The program's printer lives to the end of the process, past the
    // application object; its printer then goes with the process, as Qt's
    // print support may no longer be asked to let it go.
    if (!QCoreApplication::instance()) (void)d_->writer.release();
}

std::unique_ptr<IPrinterDC> IPrinterDC::open(long type, const IDeviceOpenData& data) {
    IJobPropertiesData* props = IJobPropertiesAccess::data(data.jobProperties);
    if (!props) return nullptr;
    if (type != OD_QUEUED && type != OD_DIRECT && type != OD_INFO) return nullptr;
    // A print file goes through the queue's settings but not through the
    // queue, so only the queue's own output needs it to be there still; the
    // settings of a print file made without any queue need none at all.
    const bool needsQueue = type == OD_QUEUED || (type == OD_INFO && !props->queue.isEmpty());
    if (type == OD_DIRECT && data.logAddress.isEmpty()) return nullptr;
    if (needsQueue && !queueExists(data.logAddress)) return nullptr;
    std::unique_ptr<IPrinterDC> dc(new IPrinterDC());
    dc->d_->type = type;
    dc->d_->data = data;
    // Every job is drawn as a PDF: the print file itself, or the document
    // handed to the queue when it ends.
    auto writer = std::make_unique<QPdfWriter>(&dc->d_->output);
    writer->setResolution(1200);
    props->applyTo(*writer);
    dc->d_->writer = std::move(writer);
    return dc;
}

long IPrinterDC::type() const {
    return d_->type;
}

long IPrinterDC::horizontalFontResolution() const {
    return d_->writer->resolution();
}

long IPrinterDC::verticalFontResolution() const {
    return d_->writer->resolution();
}

bool IPrinterDC::startDocument(const IString& jobName) {
    if (d_->type == OD_INFO) return d_->fail("an information context prints nothing");
    if (d_->started) return d_->fail("the document is started already");
    d_->writer->setTitle(toQt(jobName));
    if (d_->type == OD_DIRECT) {
        d_->outputFile = toQt(d_->data.logAddress);
    } else if (testSpooler()) {
        d_->outputFile = testSpooler()->folder + u'/' + spoolFileName(jobName);
    } else {
        d_->spoolFile = std::make_unique<QTemporaryFile>(QDir::tempPath() +
                                                         QStringLiteral("/vorelandix-XXXXXX.pdf"));
        if (!d_->spoolFile->open())
            return d_->fail("no temporary file for the job: " +
                            d_->spoolFile->errorString().toStdString());
        d_->spoolFile->close();
        d_->outputFile = d_->spoolFile->fileName();
    }
    d_->output.setFileName(d_->outputFile);
    if (!d_->output.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return d_->abandon("cannot write " + d_->outputFile.toStdString());
    d_->started = d_->painter.begin(d_->writer.get());
    if (!d_->started) {
        d_->output.close();
        return d_->abandon("cannot draw into " + d_->outputFile.toStdString());
    }
    return true;
}

bool IPrinterDC::newFrame() {
    if (!d_->started) return d_->fail("no document is started");
    if (faults().hit(IPrintFault::newFrame)) return d_->fail("a new page failed (test fault)");
    if (!d_->writer->newPage()) return d_->fail("a new page could not be started");
    return true;
}

bool IPrinterDC::endDocument() {
    if (!d_->started) return d_->fail("no document is started");
    d_->started = false;
    const bool ended = d_->painter.end();
    d_->output.close();
    const bool stored = d_->output.error() == QFileDevice::NoError;
    if (faults().hit(IPrintFault::endDocument))
        return d_->abandon("the end of the document failed (test fault)");
    if (!ended || !stored)
        return d_->abandon("the document could not be finished: " +
                           d_->output.errorString().toStdString());
    const QFileInfo written(d_->outputFile);
    if (!written.exists() || written.size() == 0)
        return d_->abandon(d_->outputFile.toStdString() + " was not written");
    return d_->spoolFile ? d_->submit() : true;
}

bool IPrinterDC::isDocumentStarted() const {
    return d_->started;
}

IString IPrinterDC::lastError() const {
    return d_->lastError;
}

// Presentation spaces

class IPrinterPSPrivate {
  public:
    // Borrowed from the IPrinterDC given to create, not owned.
    IPrinterDCPrivate* dc = nullptr;
    long pageUnits = 0;
    double dotsPerUnit = 1.0;
    double sheetHeightDots = 0.0;
    long alignH = TA_NORMAL_HORIZ, alignV = TA_NORMAL_VERT;
    long charMode = 0;
    // The fonts made by createLogFont, by id. `current` is a copy, so replacing an entry here does
    // not change the font in use until setCharSet selects it again.
    std::map<long, QFont> fonts;
    long currentId = LCID_DEFAULT;
    QFont current;
    std::optional<QFontMetricsF> metrics;  // of `current` on the device
    POINTL position;
    long mix = FM_DEFAULT;
    long pattern = PATSYM_DEFAULT;

    QPointF toDevice(POINTL p) const {
        return QPointF(p.x * dotsPerUnit, sheetHeightDots - p.y * dotsPerUnit);
    }
    QRectF toDevice(const RECTL& r) const {
        return QRectF(toDevice(POINTL{r.xLeft, r.yTop}), toDevice(POINTL{r.xRight, r.yBottom}))
            .normalized();
    }
    const QFontMetricsF& fontMetrics() {
        if (!metrics) {
            metrics.emplace(current, dc->writer.get());
            measured.reset();
        }
        return *metrics;
    }
    // Width in dots in the current font. A text box measures a line before
    // it prints it, so the last text measured is kept.
    double widthOf(const IString& text) {
        const QFontMetricsF& fm = fontMetrics();
        if (!measured || measured->first != text)
            measured.emplace(text, fm.horizontalAdvance(toQt(text)));
        return measured->second;
    }
    std::optional<std::pair<IString, double>> measured;
    // Jobs select the same font again and again; only a change of font
    // costs a new metrics object and a font change in the output.
    void setCurrent(const QFont& font) {
        if (metrics && font == current) return;
        current = font;
        metrics.reset();
        fontMetrics();
        if (dc->painter.isActive()) dc->painter.setFont(current);
    }
    bool canDraw() {
        if (!dc->painter.isActive()) return dc->fail("no document is started");
        if (faults().hit(IPrintFault::output)) return dc->fail("an output failed (test fault)");
        return true;
    }
    QPen pen() const {
        // A fine line of a tenth of a millimetre, whatever the device.
        QPen p(Qt::black);
        p.setWidthF(std::max(1.0, 0.1 / 25.4 * dc->writer->resolution()));
        return p;
    }
};

IPrinterPS::IPrinterPS() : d_(std::make_unique<IPrinterPSPrivate>()) {}

IPrinterPS::~IPrinterPS() = default;

std::unique_ptr<IPrinterPS> IPrinterPS::create(IPrinterDC& dc, long pageUnits) {
    if (pageUnits == 0) return nullptr;
    std::unique_ptr<IPrinterPS> ps(new IPrinterPS());
    IPrinterPSPrivate& d = *ps->d_;
    d.dc = dc.d_.get();
    d.pageUnits = pageUnits;
    const double resolution = d.dc->writer->resolution();
    d.dotsPerUnit = resolution / unitsPerInch(pageUnits, resolution);
    d.sheetHeightDots =
        d.dc->writer->pageLayout().fullRect(QPageLayout::Millimeter).height() / 25.4 * resolution;
    d.current = QFont(QStringLiteral("Helvetica"));
    return ps;
}

long IPrinterPS::pageUnits() const {
    return d_->pageUnits;
}

bool IPrinterPS::queryPageSize(SIZEL& size) const {
    // In millimetres, as paper sizes are defined: A4 is 2100 by 2970 tenths.
    const QRectF sheet = d_->dc->writer->pageLayout().fullRect(QPageLayout::Millimeter);
    if (sheet.isEmpty()) return false;
    const double perMillimetre = unitsPerInch(d_->pageUnits, d_->dc->writer->resolution()) / 25.4;
    size.cx = std::lround(sheet.width() * perMillimetre);
    size.cy = std::lround(sheet.height() * perMillimetre);
    return true;
}

bool IPrinterPS::setCharMode(long mode) {
    d_->charMode = mode;
    return true;
}

bool IPrinterPS::setTextAlignment(long horizontal, long vertical) {
    d_->alignH = horizontal;
    d_->alignV = vertical;
    return true;
}

bool IPrinterPS::queryTextAlignment(long& horizontal, long& vertical) const {
    horizontal = d_->alignH;
    vertical = d_->alignV;
    return true;
}

std::vector<FONTMETRICS> IPrinterPS::queryFonts(const IString& faceName) const {
    std::vector<FONTMETRICS> out;
    if (faceName.isEmpty()) return out;
    // Every face is an outline font here; the system matches the name to an
    // installed face (Helvetica and Times New Roman to their metric twins).
    FONTMETRICS m;
    m.szFacename = faceName;
    m.lMatch = 1;
    // In tenths of a point, so 12 points, the size that createLogFont starts with.
    m.sNominalPointSize = 120;
    m.sXDeviceRes = 1000;
    m.sYDeviceRes = 1000;
    m.outline = true;
    out.push_back(m);
    return out;
}

// An id already in use gets the new font. The size stays at 12 points until setCharBox changes it.
bool IPrinterPS::createLogFont(long id, const FATTRS& attributes) {
    if (id < 1 || id > 254) return false;
    QFont font(toQt(attributes.szFacename));
    font.setBold((attributes.fsSelection & FATTR_SEL_BOLD) != 0);
    font.setItalic((attributes.fsSelection & FATTR_SEL_ITALIC) != 0);
    font.setUnderline((attributes.fsSelection & FATTR_SEL_UNDERSCORE) != 0);
    font.setPointSizeF(12.0);
    d_->fonts[id] = font;
    return true;
}

bool IPrinterPS::deleteSetId(long id) {
    // The selected font cannot be deleted; select another one first. An unknown id gives false
    // too.
    if (id == d_->currentId) return false;
    return d_->fonts.erase(id) == 1;
}

bool IPrinterPS::setCharSet(long id) {
    if (id == LCID_DEFAULT) {
        d_->currentId = LCID_DEFAULT;
        // The default font is made anew each time, so a size set on it earlier with setCharBox is
        // gone after this.
        d_->setCurrent(QFont(QStringLiteral("Helvetica")));
        return true;
    }
    auto it = d_->fonts.find(id);
    if (it == d_->fonts.end()) return false;
    d_->currentId = id;
    d_->setCurrent(it->second);
    return true;
}

bool IPrinterPS::setCharBox(const SIZEF& box) {
    const double height = box.cy / 65536.0;
    const double width = box.cx / 65536.0;
    if (height <= 0 || width <= 0) return false;
    const double perInch = unitsPerInch(d_->pageUnits, d_->dc->writer->resolution());
    QFont font = d_->current;
    font.setPointSizeF(height / perInch * 72.0);
    font.setStretch(width == height ? QFont::Unstretched
                                    : std::clamp(static_cast<int>(width / height * 100), 1, 4000));
    d_->setCurrent(font);
    if (d_->currentId != LCID_DEFAULT) d_->fonts[d_->currentId] = font;
    return true;
}

bool IPrinterPS::queryFontMetrics(FONTMETRICS& metrics) const {
    const QFontMetricsF& fm = d_->fontMetrics();
    const double u = d_->dotsPerUnit;
    metrics.szFacename = fromQt(d_->current.family());
    metrics.lMatch = d_->currentId;
    metrics.sNominalPointSize = static_cast<short>(std::lround(d_->current.pointSizeF() * 10));
    metrics.sXDeviceRes = metrics.sYDeviceRes = 1000;
    metrics.lMaxAscender = std::lround(fm.ascent() / u);
    metrics.lMaxDescender = std::lround(fm.descent() / u);
    // Added from the rounded parts, so that ascender and descender always make up the whole line
    // height.
    metrics.lMaxBaselineExt = metrics.lMaxAscender + metrics.lMaxDescender;
    metrics.lAveCharWidth = std::lround(fm.averageCharWidth() / u);
    metrics.outline = true;
    return true;
}

bool IPrinterPS::queryTextWidth(const IString& text, long& width) const {
    width = std::lround(d_->widthOf(text) / d_->dotsPerUnit);
    return true;
}

bool IPrinterPS::charStringAt(POINTL point, const IString& text) {
    // The empty rectangle stands for no clipping.
    return charStringClipped(point, text, RECTL{});
}

bool IPrinterPS::charStringClipped(POINTL point, const IString& text, const RECTL& clip) {
    if (!d_->canDraw()) return false;
    QPainter& p = d_->dc->painter;
    // The font may have been chosen before the painter began. Comparing first avoids repeating a
    // font change in the output for each text.
    if (p.font() != d_->current) p.setFont(d_->current);
    const QString qt = toQt(text);
    const QFontMetricsF& fm = d_->fontMetrics();
    const double w = d_->widthOf(text);
    QPointF at = d_->toDevice(point);
    // `at` is the left end of the baseline for drawText, so other alignments move it left: with a
    // width of 300 dots, x = 1000 becomes 850 when centred and 700 when right-aligned.
    if (d_->alignH == TA_CENTER || d_->alignH == TA_RIGHT)
        at.rx() -= d_->alignH == TA_CENTER ? w / 2 : w;
    const bool clipped = clip.xRight > clip.xLeft || clip.yTop > clip.yBottom;
    // A clip that the text stays inside changes nothing on paper and only
    // makes the output larger and slower.
    const QRectF extent(at.x(), at.y() - fm.ascent(), w, fm.ascent() + fm.descent());
    if (clipped && !d_->toDevice(clip).contains(extent)) {
        // Saved and restored so that the clip holds for this text alone.
        p.save();
        p.setClipRect(d_->toDevice(clip));
        p.drawText(at, qt);
        p.restore();
    } else {
        p.drawText(at, qt);
    }
    return true;
}

bool IPrinterPS::move(POINTL point) {
    d_->position = point;
    return true;
}

// Draws from the current position and makes the end point the new one, so successive calls form a
// connected path. If nothing can be drawn, the position stays.
bool IPrinterPS::line(POINTL point) {
    if (!d_->canDraw()) return false;
    QPainter& p = d_->dc->painter;
    p.setPen(d_->pen());
    p.drawLine(d_->toDevice(d_->position), d_->toDevice(point));
    d_->position = point;
    return true;
}

// The box spans the current position and `corner`, in whichever order they lie, and does not move
// the position.
bool IPrinterPS::box(long control, POINTL corner, long hRound, long vRound) {
    if (!d_->canDraw()) return false;
    if (control < DRO_FILL || control > DRO_OUTLINEFILL) return false;
    QPainter& p = d_->dc->painter;
    const QRectF r =
        d_->toDevice(RECTL{std::min(d_->position.x, corner.x), std::min(d_->position.y, corner.y),
                           std::max(d_->position.x, corner.x), std::max(d_->position.y, corner.y)});
    // Keeps the box's pen and brush from carrying over into later drawing.
    p.save();
    p.setPen(control & DRO_OUTLINE ? d_->pen() : QPen(Qt::NoPen));
    // A sparse pattern over the text instead of an inverting mix, which a PDF
    // cannot do; the text stays readable all the same.
    if (control & DRO_FILL)
        p.setBrush(d_->pattern == PATSYM_DENSE8 ? QBrush(Qt::Dense7Pattern) : QBrush(Qt::black));
    else
        p.setBrush(Qt::NoBrush);
    // hRound and vRound are the full width and height of the corner ellipse, while Qt wants radii:
    // 40 units at one dot each give 20.
    const double rx = hRound * d_->dotsPerUnit / 2, ry = vRound * d_->dotsPerUnit / 2;
    if (rx > 0 || ry > 0)
        p.drawRoundedRect(r, rx, ry);
    else
        p.drawRect(r);
    p.restore();
    return true;
}

bool IPrinterPS::setMix(long mix) {
    d_->mix = mix;
    return true;
}

bool IPrinterPS::setPattern(long pattern) {
    d_->pattern = pattern;
    return true;
}

bool IPrinterPS::drawImage(const std::string& bytes, const RECTL& target) {
    if (!d_->canDraw()) return false;
    // The bytes are a whole encoded image file whose format Qt detects from the content; what it
    // cannot read gives a null image and false.
    QImage image = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                                    static_cast<int>(bytes.size()));
    if (image.isNull()) return false;
    // The image is scaled to fill the target, so its proportions follow the rectangle.
    d_->dc->painter.drawImage(d_->toDevice(target), image);
    return true;
}
