#include "mainwin/mainwindow.h"

#include <algorithm>

#include "data/datastore.h"
#include "platform/core/idate.h"
#include "platform/core/iexception.h"
#include "platform/core/ifailurelog.h"
#include "platform/window/iapplication.h"
#include "print/zelprint.h"
#include "resources/version.h"

namespace {

struct ToolButton {
    int id;
    const char* text;
    bool startsGroup;
};

// Neu, Laden, Speichern | Drucken, Chart, Notiz | Setup | Hilfe
constexpr ToolButton kToolButtons[8] = {
    {ids::kNewTable, "Neu", false},        {ids::kOpenTable, "Laden", false},
    {ids::kSaveTable, "Speichern", false}, {ids::kPrintTable, "Drucken", true},
    {ids::kShowChart, "Chart", false},     {ids::kShowNotes, "Notiz", false},
    {ids::kEditSettings, "Setup", true},   {ids::kHelpContents, "Hilfe", true},
};

}  // namespace

MainHelpHandler::~MainHelpHandler() = default;

bool MainHelpHandler::keysHelp(IEvent& event) {
    event.setResult(ids::kKeysHelpPanel);
    return true;
}

ExitCommandHandler::ExitCommandHandler(MainWindow* window) : window(window) {
    handleEventsFor(window);
}

ExitCommandHandler::~ExitCommandHandler() {
    stopHandlingEventsFor(window);
}

// A close from the title bar or the window manager (Alt+F4 under one is such a
// close) ends the program as surely as "Programm Ende": a changed setting, a
// moved window or a new last table must not be lost on that road. No to the
// exit question ends nothing, so nothing is written then.
bool ExitCommandHandler::systemCommand(ICommandEvent& event) {
    if (confirmProgramExit(event)) return true;
    if (event.commandId() == SC_CLOSE) window->saveSettingsForExit();
    return false;
}

// Not IAskQuestion: the exit question alone carries the information icon,
// not the query icon of the other questions.
bool confirmProgramExit(ICommandEvent& event) {
    if (event.commandId() != SC_CLOSE) return false;
    IMessageBox box(event.window());
    IMessageBox::Response answer =
        box.show("Soll das Programm wirklich beendet werden ?",
                 IMessageBox::yesNoButton | IMessageBox::informationIcon | IMessageBox::moveable);
    return answer == IMessageBox::no;
}

GridMouseHandler::~GridMouseHandler() = default;
GridMenuHandler::~GridMenuHandler() = default;

MainWindow::MainWindow(int windowId)
    : IFrameWindow(windowId),
      toolBar(ids::kMainWindow, this),
      rowScrollBar(ids::kRowScrollBar, this),
      monthScrollBar(ids::kMonthScrollBar, this),
      accelerators(ids::kMainWindow, this),
      menuBar(ids::kMainWindow, this),
      title(this),
      helpWindow(ids::kHelpTable, this),
      exitHandler(this),
      mouseHandler(this),
      menuHandler(this) {
    for (int i = 0; i < 8; ++i) {
        const ToolButton& b = kToolButtons[i];
        toolBar.addButton(b.id, b.text, b.startsGroup);
        toolButtons[static_cast<std::size_t>(i + 1)] = toolBar.buttonWithId(b.id);
    }

    ICommandHandler::handleEventsFor(this);
    IScrollHandler::handleEventsFor(this);
    mouseHandler.handleEventsFor(this);
    menuHandler.handleEventsFor(this);
    // The title bar's close offers to save a modified table before the exit
    // question; the close system command (from "Programm Ende") does not.
    setCloseCommand(ids::kCloseFromTitleBar);

    updateTitle();
    initialize();

    // Whatever keeps the help from being set up, the program runs on without
    // it. The box is the one with Enter and Cancel and not movable, which
    // neither message-box helper makes.
    try {
        helpWindow.addLibraries(names::kHelpLibrary);
        helpWindow.setTitle("Vorelandix Online Hilfe");
        helpHandler.handleEventsFor(this);
        helpAttached = true;
    } catch (const IException& failure) {
        ILogFailure("Hilfe laden", failure);
        IMessageBox box(this);
        box.show("Datei KELBA3.HLP nicht gefunden !",
                 IMessageBox::enterCancelButton | IMessageBox::warningIcon);
    }
}

MainWindow::~MainWindow() {
    ICommandHandler::stopHandlingEventsFor(this);
    IScrollHandler::stopHandlingEventsFor(this);
    mouseHandler.stopHandlingEventsFor(this);
    menuHandler.stopHandlingEventsFor(this);
    if (helpAttached) helpHandler.stopHandlingEventsFor(this);
}

void MainWindow::initialize() {
    loadSettings();
    loadTemplates();

    visibleColumn = visibleRow = firstVisibleMonth = firstVisibleRow = currentMonth = currentRow =
        1;

    for (int c = 1; c <= 4; ++c) {
        monthHeaders[c] = std::make_unique<IStaticText>(ids::MonthHeader(c), this);
        columnSums[c] = std::make_unique<IStaticText>(ids::MonthSum(c), this);
    }
    grandTotalText = std::make_unique<IStaticText>(ids::kGrandTotal, this);
    for (int r = 1; r <= 13; ++r) {
        rowLabels[r] = std::make_unique<IStaticText>(ids::RowName(r), this);
        rowTotals[r] = std::make_unique<IStaticText>(ids::RowTotal(r), this);
        for (int c = 1; c <= 4; ++c) {
            auto cell = std::make_unique<IStaticText>(ids::GridCell(r, c), this);
            cell->setBackgroundColor(IColor::white());
            cell->setForegroundColor(IColor::black());
            cells[c][r] = std::move(cell);
        }
    }
    placeGridRows();

    // 98 and 11, not 99 and 12: row 99 and December are reached by keys,
    // arrows and the mouse, not by dragging the box.
    rowScrollBar.setScrollBarRange(1, 98);
    monthScrollBar.setScrollBarRange(1, 11);

    if (startWithLastTable != 0)
        loadTable();
    else
        newEmptyTable();
    updateTitle();

    if (startAtCurrentMonth != 0) {
        currentMonth = IDate::today().monthOfYear();
        firstVisibleMonth = std::clamp(currentMonth - 2, 1, 9);
        visibleColumn = std::clamp(currentMonth - firstVisibleMonth + 1, 1, 4);
    }

    refreshGrid();
    showCursor(true);

    // The default queue, without a dialog; a printer that cannot be set up
    // shows when a job is printed.
    printer.setAnchorBlock(&IApplication::current());
    printer.setPageUnits(PU_LOMETRIC);
    IString queue, file;
    printer.setupPrinter(queue, file, nullptr);
}

void MainWindow::updateTitle() {
    IString text(std::string("VORELANDIX ") + names::kVersion);
    text += tableModified != 0 ? " *" : " ";
    text += "[";
    text += tableFileName;
    text += "]";
    title.setTitleText(text);
}

void MainWindow::closeFromTitleBar() {
    if (!offerToSave("Tabelle speichern ?")) return;
    sendSystemCommand(SC_CLOSE);
}
