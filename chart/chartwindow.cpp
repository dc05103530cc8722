#include "chart/chartwindow.h"

#include "data/datastore.h"
#include "platform/core/iexception.h"
#include "platform/core/ifailurelog.h"
#include "platform/core/iprofile.h"
#include "platform/window/iapplication.h"
#include "platform/window/iwindowplace.h"
#include "platform/window/resource.h"
#include "resources/ids.h"

namespace {

using namespace ids::chart;

constexpr const char* kApplication = names::kClientWin;
constexpr const char* kPlaceKeys = "ChartWin";

}  // namespace

ChartResizeHandler::~ChartResizeHandler() = default;

bool ChartResizeHandler::windowResize(IResizeEvent& event) {
    window.resizeChart(event.newSize());
    return false;
}

ChartMenuHandler::~ChartMenuHandler() = default;

void ChartMenuHandler::setItemStates() {
    for (int m = 1; m <= 12; ++m) {
        menu->enableItem(kFromJanuary + m - 1, m < chartLastMonth)
            .uncheckItem(kFromJanuary + m - 1);
        menu->enableItem(kToJanuary + m - 1, m > chartFirstMonth).uncheckItem(kToJanuary + m - 1);
    }
    menu->checkItem(kFromJanuary + chartFirstMonth - 1).checkItem(kToJanuary + chartLastMonth - 1);
}

// The states are set before the menu shows: showing it waits for the choice.
bool ChartMenuHandler::makePopUpMenu(IMenuEvent& event) {
    const bool atPlot = event.isFromKeyboard();
    menu = std::make_unique<IPopUpMenu>(kMenu, atPlot ? &window.canvas : event.window());
    setItemStates();
    if (chartType == 0)
        menu->disableItem(kIncomeExpense).enableItem(kAsset);
    else
        menu->enableItem(kIncomeExpense).disableItem(kAsset);
    const ChartGraphic& plot = window.chartGraphic;
    menu->show(atPlot ? IPoint{plot.plotLeft, plot.plotTop} : event.mousePosition());
    return true;
}

ChartWindow::ChartWindow(IWindow* owner)
    : IModalDialog(kWindow, owner, kClose),
      canvas(kCanvas, this, this),
      chartGraphic(IRectangle{}),
      resizeHandler(*this),
      menuHandler(*this),
      title(this) {
    setClient(&canvas);
    graphicList = std::make_unique<IGList>();
    graphicList->addAsLast(chartGraphic);
    canvas.setGraphicList(graphicList.get());
    canvas.setBackgroundColor(ChartGraphic::kPaleGrey);
    chartGraphic.setGraphicBundle(IGraphicBundle()
                                      .setPenColor(ChartGraphic::kBlack)
                                      .setFillColor(ChartGraphic::kWhite)
                                      .setFillPattern(IGraphicAttributes::filled));
    resizeHandler.handleEventsFor(&canvas);
    // The canvas may have its size already: the chart starts from it.
    resizeChart(canvas.size());
    menuHandler.handleEventsFor(this);
    menuHandler.handleEventsFor(&canvas);
    restoreSettings();
    updateTitle();
    run();
}

ChartWindow::~ChartWindow() {
    saveSettings();
    resizeHandler.stopHandlingEventsFor(&canvas);
    menuHandler.stopHandlingEventsFor(&canvas);
    menuHandler.stopHandlingEventsFor(this);
    canvas.setGraphicList(nullptr);
    graphicList.reset();
    // The canvas is a member and goes before the frame does.
    setClient(nullptr);
}

bool ChartWindow::command(ICommandEvent& event) {
    const int id = event.commandId();
    if (id == kClose) {
        dismiss(kClose);
        return true;
    }
    if (id == kIncomeExpense)
        chartType = 0;
    else if (id == kAsset)
        chartType = 1;
    else if (id >= kFromJanuary && id < kFromJanuary + 12)
        chartFirstMonth = id - kFromJanuary + 1;
    else if (id >= kToJanuary && id < kToJanuary + 12)
        chartLastMonth = id - kToJanuary + 1;
    else if (id == kPrint)
        IApplication::beep(1500, 250);  // the chart is not printed
    // Every other command too (F4, F7) redraws the chart and goes no further.
    updateTitle();
    refresh();
    canvas.refresh();
    return false;
}

// What cannot be read leaves the defaults, without a message: a place
// already taken stays, the size only comes with every key read. A span no
// chart can show (a first month not before the last, a month outside 1 to
// 12) is taken as the whole year.
void ChartWindow::restoreSettings() {
    try {
        IProfile profile(names::kProfileFile);
        moveTo(IReadWindowPosition(profile, kPlaceKeys, kApplication));
        const ISize savedSize = IReadWindowSize(profile, kPlaceKeys, kApplication);
        chartType = static_cast<int>(profile.integerWithKey("ChartType", kApplication));
        chartFirstMonth = static_cast<int>(profile.integerWithKey("ChartVon", kApplication));
        chartLastMonth = static_cast<int>(profile.integerWithKey("ChartBis", kApplication));
        sizeTo(savedSize);
    } catch (const IException& failure) {
        ILogFailure("Chart-Einstellungen laden", failure);
        chartType = 0;
        chartFirstMonth = 1;
        chartLastMonth = 12;
    }
    if (!IsChartSpan(chartFirstMonth, chartLastMonth)) {
        chartFirstMonth = 1;
        chartLastMonth = 12;
    }
}

void ChartWindow::saveSettings() {
    try {
        IProfile profile(names::kProfileFile);
        IWriteWindowPlace(profile, *this, kPlaceKeys, kApplication);
        profile.addOrReplaceElementWithKey("ChartType", chartType, kApplication);
        profile.addOrReplaceElementWithKey("ChartVon", chartFirstMonth, kApplication);
        profile.addOrReplaceElementWithKey("ChartBis", chartLastMonth, kApplication);
    } catch (const IException& failure) {
        // The settings are a convenience; a profile that cannot be written
        // loses them.
        ILogFailure("Chart-Einstellungen speichern", failure);
    }
}

void ChartWindow::updateTitle() {
    const char* text = res::findString(chartType == 0 ? kIncomeExpenseTitle : kAssetTitle);
    title.setTitleText(text ? text : "");
}

void ChartWindow::resizeChart(ISize newSize) {
    chartGraphic.setArea(IRectangle{0, 0, newSize.width, newSize.height});
}
