// Choosing the printer: the spooler's queues, the default queue, a requested
// queue or print file, the selection dialog, and the information context that
// proves the choice.

#include "print/printerselectiondialog.h"
#include "print/zelprint.h"

namespace {

// The text before the first `stop`, or the whole text when `stop` does not occur. For "LASER;" the
// stop is at 6, so characters 1 to 5 are returned.
IString UpTo(const IString& text, char stop) {
    const std::size_t at = text.indexOf(stop);
    return at == 0 ? text : text.subString(1, at - 1);
}

}  // namespace

// Returns a pointer into queueArray, valid only until that array is replaced or released. Names
// must match exactly; nullptr means no list or no match.
IPrintQueue* ZelPrint::FindQueue(PRINTERSETUP* block) {
    if (!block->queueArray) return nullptr;
    for (long i = 0; i < block->queueCount; ++i) {
        IPrintQueue& queue = (*block->queueArray)[static_cast<std::size_t>(i)];
        if (queue.name == block->queueName) return &queue;
    }
    return nullptr;
}

void ZelPrint::applyRequest(const IString& queue, const IString& file) {
    // An empty queue name means no request, so a file name given alone is ignored. A queue without
    // a file switches printing to a file off.
    if (queue.isEmpty()) return;
    setupBlock->printToFile = 0;
    setupBlock->queueName = queue;
    if (!file.isEmpty()) {
        setupBlock->printToFile = 1;
        setupBlock->fileName = file;
    }
}

// `queue` and `file` carry the request in and the outcome out. Returns 1 once openChoice has
// opened the information context, otherwise 0. Returns before the two are cleared leave the
// caller's request untouched; later failures leave both empty.
int ZelPrint::setupPrinter(IString& queue, IString& file, IWindow* owner) {
    PRINTERSETUP& block = *setupBlock;
    if (!block.anchorBlock || block.pageUnits == 0) return 0;

    // openData stays false until openChoice succeeds. The presentation space was created on the
    // device context, so it is released first.
    block.openData = false;
    block.infoPS.reset();
    block.infoDC.reset();
    block.queueArray.reset();

    std::vector<IPrintQueue> queues = IEnumPrintQueues();
    if (queues.empty()) {
        block.queueCount = 0;
        return owner ? setupWithoutQueue(queue, file, owner) : 0;
    }
    block.queueArray = std::make_shared<std::vector<IPrintQueue>>(std::move(queues));
    block.queueCount = static_cast<long>(block.queueArray->size());

    const IString profileDefault = IQueryDefaultQueue();
    // A default shorter than two characters, such as a lone ";", counts as none, and the first
    // queue stands in.
    const IString defaultQueue =
        profileDefault.length() < 2 ? block.queueArray->front().name : UpTo(profileDefault, ';');
    if (defaultQueue.isEmpty()) return 0;
    if (block.queueName.isEmpty()) block.queueName = defaultQueue;

    applyRequest(queue, file);

    if (IPrintQueue* found = FindQueue(&block)) {
        // Settings from an earlier set-up survive only if they match this queue's; otherwise they
        // are taken afresh from the queue below.
        if (block.jobProperties && !block.jobProperties->matches(found->jobProperties))
            block.jobProperties.reset();
    } else {
        block.queueName = defaultQueue;
        block.jobProperties.reset();
    }

    IPrintQueue* chosen = FindQueue(&block);
    if (!chosen) return 0;
    if (!block.jobProperties)
        block.jobProperties = std::make_shared<IJobProperties>(chosen->jobProperties);
    if (block.jobProperties->size() <= 0 || !block.jobProperties->matches(chosen->jobProperties))
        return 0;
    // The queue list carries the settings in force, so the dialog starts
    // from them.
    chosen->jobProperties = *block.jobProperties;

    // Taken after the fallback to the default queue, so the comparison below notices only a change
    // made by the dialog or the repeated request.
    const IString before = block.queueName;
    if (owner) {
        PrinterSelectionDialog dialog(owner, &block);
        // The result is not needed: after Abbruch the block still names the earlier choice, and
        // that one is opened.
        dialog.showModally();
    } else {
        // Puts back a requested name that the fallback replaced. If "B" is requested and only "A"
        // exists, the block goes from "A" to "B" again, FindQueue finds nothing and the result is
        // 0, not a job on the wrong queue.
        applyRequest(queue, file);
    }
    queue = "";
    file = "";

    chosen = FindQueue(&block);
    if (!chosen) return 0;
    if (block.queueName != before) {
        if (!block.jobProperties) return 0;
        block.jobProperties = std::make_shared<IJobProperties>(chosen->jobProperties);
    }
    if (!block.jobProperties || block.jobProperties->size() != chosen->jobProperties.size())
        return 0;
    *block.jobProperties = chosen->jobProperties;

    // The driver name ends at the first dot: "DRV.MODEL" gives "DRV".
    return openChoice(UpTo(chosen->driverName, '.'), queue, file);
}

// Reached only with an owner, since printing to a file is the one choice left and the dialog has
// to ask for it.
int ZelPrint::setupWithoutQueue(IString& queue, IString& file, IWindow* owner) {
    PRINTERSETUP& block = *setupBlock;
    block.queueArray = std::make_shared<std::vector<IPrintQueue>>();
    // A print file made without a queue has settings of its own.
    const IJobProperties own = IJobProperties::forFile();
    if (!block.jobProperties || !block.jobProperties->matches(own))
        block.jobProperties = std::make_shared<IJobProperties>(own);
    PrinterSelectionDialog dialog(owner, &block);
    dialog.showModally();
    queue = "";
    file = "";
    if (!block.printToFile || block.fileName.isEmpty() || !block.jobProperties->matches(own))
        return 0;
    // The queue chosen before stays in the block for when the queues are
    // back; this set-up has none.
    const int opened = openChoice(IString(), queue, file);
    // openChoice has filled in the block's old queue name, which must not be reported as chosen.
    queue = "";
    return opened;
}

// Needs block.jobProperties to be set: pdriv borrows the object and the open data dereferences it.
int ZelPrint::openChoice(const IString& driverName, IString& queue, IString& file) {
    PRINTERSETUP& block = *setupBlock;
    if (block.printToFile) {
        block.openType = OD_DIRECT;
        block.openRecord.pszLogAddress = block.fileName;
    } else {
        block.openType = OD_QUEUED;
        block.openRecord.pszLogAddress = block.queueName;
    }
    block.openRecord.pszDriverName = driverName;
    block.openRecord.pdriv = block.jobProperties.get();
    block.openRecord.pszDataType = "PM_Q_STD";

    IDeviceOpenData info{block.openRecord.pszLogAddress, block.openRecord.pszDriverName,
                         *block.jobProperties, block.openRecord.pszDataType};
    // The information context is the queue's, also when the job goes into a file.
    info.logAddress = block.queueName;
    // Both objects stay local until both exist, so a failure leaves no half-opened pair in the
    // block.
    std::unique_ptr<IPrinterDC> dc = IPrinterDC::open(OD_INFO, info);
    if (!dc) return 0;
    std::unique_ptr<IPrinterPS> ps = IPrinterPS::create(*dc, block.pageUnits);
    if (!ps) return 0;
    block.infoDC = std::move(dc);
    block.infoPS = std::move(ps);

    block.openData = true;
    queue = block.queueName;
    if (block.printToFile) file = block.fileName;
    return 1;
}

// With an empty request the block's own queue, or else the default, decides.
int ZelPrint::setupPrinter(IWindow* owner) {
    IString queue, file;
    return setupPrinter(queue, file, owner);
}

// queueName, fileName and printToFile stay, so the next setupPrinter starts from the same choice.
// pdriv is cleared because it pointed at the job properties released here.
void ZelPrint::cleanupPrinter() {
    setupBlock->infoPS.reset();
    setupBlock->infoDC.reset();
    setupBlock->queueArray.reset();
    setupBlock->queueCount = 0;
    setupBlock->jobProperties.reset();
    setupBlock->openRecord.pszDriverName = "";
    setupBlock->openRecord.pdriv = nullptr;
    setupBlock->openData = false;
}

void ZelPrint::forgetSetup() {
    closePrinterJob();
    // These two survive the reset because setupPrinter returns 0 without them.
    const long units = setupBlock->pageUnits;
    IApplication* anchor = setupBlock->anchorBlock;
    *setupBlock = PRINTERSETUP();
    setupBlock->pageUnits = units;
    setupBlock->anchorBlock = anchor;
}
