#include "mainwin/mainwindow.h"

#include <algorithm>

#include "data/datastore.h"
#include "platform/core/idate.h"
#include "platform/window/iapplication.h"
#include "print/zelprint.h"
#include "resources/version.h"

namespace {

constexpr int kHelpTable = 25000;
constexpr int kKeysHelpPanel = 153;

struct ToolButton {
    int id;
    const char* text;
    bool startsGroup;
};

// Neu, Laden, Speichern | Drucken, Chart, Notiz | Setup | Hilfe
constexpr ToolButton kToolButtons[8] = {
    {1102, "Neu", false},    {1105, "Laden", false}, {1110, "Speichern", false},
    {1135, "Drucken", true}, {1144, "Chart", false}, {1145, "Notiz", false},
    {1156, "Setup", true},   {1168, "Hilfe", true},
};

}  // namespace

MainHelpHandler::~MainHelpHandler() = default;

bool MainHelpHandler::keysHelp(IEvent& event) {
    event.setResult(kKeysHelpPanel);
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

bool confirmProgramExit(ICommandEvent& event) {
    if (event.commandId() != SC_CLOSE) return false;
    IMessageBox box(event.window());
    IMessageBox::Response answer =
        box.show("Soll das Programm wirklich beendet werden ?",
                 IMessageBox::yesNoButton | IMessageBox::informationIcon | IMessageBox::moveable);
    return answer == IMessageBox::no;
}

GridMouseHandler::~GridMouseHandler() = default;

MainWindow::MainWindow(int windowId)
    : IFrameWindow(windowId),
      toolBar(250, this),
      rowScrollBar(253, this),
      monthScrollBar(251, this),
      accelerators(250, this),
      menuBar(250, this),
      title(this),
      helpWindow(kHelpTable, this),
      exitHandler(this),
      mouseHandler(this) {
    for (int i = 0; i < 8; ++i) {
        const ToolButton& b = kToolButtons[i];
        toolBar.addButton(b.id, b.text, b.startsGroup);
        toolButtons[static_cast<std::size_t>(i + 1)] = toolBar.buttonWithId(b.id);
    }

    ICommandHandler::handleEventsFor(this);
    IScrollHandler::handleEventsFor(this);
    mouseHandler.handleEventsFor(this);
    // The title bar's close offers to save a modified table before the exit
    // question; the close system command (from "Programm Ende") does not.
    setCloseCommand(kCloseFromTitleBar);

    updateTitle();
    initialize();

    try {
        helpWindow.addLibraries("kelba3.hlp");
        helpWindow.setTitle("Vorelandix Online Hilfe");
        helpHandler.handleEventsFor(this);
        helpAttached = true;
    } catch (...) {
        IMessageBox box(this);
        box.show("Datei KELBA3.HLP nicht gefunden !",
                 IMessageBox::enterCancelButton | IMessageBox::warningIcon);
    }
}

MainWindow::~MainWindow() {
    ICommandHandler::stopHandlingEventsFor(this);
    IScrollHandler::stopHandlingEventsFor(this);
    mouseHandler.stopHandlingEventsFor(this);
    if (helpAttached) helpHandler.stopHandlingEventsFor(this);
}

void MainWindow::initialize() {
    loadSettings();
    loadTemplates();

    visibleColumn = visibleRow = firstVisibleMonth = firstVisibleRow = currentMonth = currentRow =
        1;

    for (int c = 1; c <= 4; ++c) {
        monthHeaders[c] = std::make_unique<IStaticText>(178 + c, this);
        columnSums[c] = std::make_unique<IStaticText>(182 + c, this);
    }
    grandTotalText = std::make_unique<IStaticText>(187, this);
    for (int r = 1; r <= 13; ++r) {
        rowLabels[r] = std::make_unique<IStaticText>(152 + r, this);
        rowTotals[r] = std::make_unique<IStaticText>(165 + r, this);
        for (int c = 1; c <= 4; ++c) {
            auto cell = std::make_unique<IStaticText>(101 + (r - 1) * 4 + (c - 1), this);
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
    if (tableModified == 1) {
        if (IAskQuestion(this, "Tabelle speichern ?")) saveTable();
    }
    sendSystemCommand(SC_CLOSE);
}
