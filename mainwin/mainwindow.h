#pragma once

#include <array>
#include <memory>

#include "data/records.h"
#include "platform/core/istring.h"
#include "platform/window/icontrols.h"
#include "platform/window/idialogs.h"
#include "platform/window/iframe.h"
#include "platform/window/iwindow.h"
#include "resources/ids.h"

class MainWindow;

// Offers its panel when the help window asks for the keys help.
class MainHelpHandler : public IHelpHandler {
  public:
    MainHelpHandler() = default;
    ~MainHelpHandler() override;

  protected:
    bool keysHelp(IEvent& event) override;
};

// Asks before the program is closed and, when the close goes through, has
// the window write its settings; attaches itself to its window at once.
class ExitCommandHandler : public ICommandHandler {
  public:
    explicit ExitCommandHandler(MainWindow* window);
    ~ExitCommandHandler() override;

  protected:
    bool systemCommand(ICommandEvent& event) override;

  private:
    MainWindow* window;  // not owned
};

// Clicks on the grid: moves the cursor, opens the amount and note entry on a
// double click and the grid's pop-up menu on the right button.
class GridMouseHandler : public IMouseHandler {
  public:
    explicit GridMouseHandler(MainWindow* window) : window(window) {}
    ~GridMouseHandler() override;

  protected:
    bool mouseClicked(IMouseClickEvent& event) override;

  private:
    MainWindow* window;  // not owned
};

// The grid's pop-up menu asked for by the keyboard (Shift+F10, the menu key),
// at the current cell; the right button's is the mouse handler's.
class GridMenuHandler : public IMenuHandler {
  public:
    explicit GridMenuHandler(MainWindow* window) : window(window) {}
    ~GridMenuHandler() override;

  protected:
    bool makePopUpMenu(IMenuEvent& event) override;

  private:
    MainWindow* window;  // not owned
};

// The exit question of a close system command; true stops the close.
bool confirmProgramExit(ICommandEvent& event);

// The program's one top-level window: the table as a grid of 13 rows by 4
// months with names, totals, month sums and the grand total, the tool bar,
// scroll bars, menu bar, accelerator table and the on-line help.
// Screen rows and columns and table rows and months count from 1; the grid
// arrays are indexed the same way, slot 0 unused.
class MainWindow : public IFrameWindow, public ICommandHandler, public IScrollHandler {
  public:
    explicit MainWindow(int windowId = ids::kMainWindow);
    ~MainWindow() override;

    // Start-up: settings, templates, cursor, the grid's texts, scroll ranges,
    // the first table, the current month, the first drawing.
    void initialize();
    void updateTitle();

    // Grid display.
    void placeGridRows();
    void refreshGrid();
    float cellValue(int row, int column) const;  // column 13 is the row total
    IString cellText(int row, int column) const;
    void showCursor(bool on);
    void loadRow(int row);   // into rowValues
    void storeRow(int row);  // from rowValues
    NoteList cellNotes(int row, int month) const;

    // Cursor moves (keys, scroll-bar arrows and pages).
    void cursorLeft();
    void cursorRight();
    void cursorDown();
    void cursorUp();
    void pageLeft();
    void pageRight();
    void pageDown();
    void pageUp();

    // Command dispatch: every id is reported handled.
    bool command(ICommandEvent& event) override;

    // Table file.
    void newEmptyTable();
    void loadTable();
    // True when the table was written; false when it was not (a failure, or
    // a No to a question before it), and the table then stays as it was.
    bool saveTable();
    void newTable();
    void openTable();
    void saveTableAs();
    void newTableFromTemplate();

    // Template file and settings profile.
    void loadTemplates();
    void saveTemplates();
    void loadSettings();
    void saveSettings();

    // Table commands.
    void addAmount(float value);
    void clearCell(int row, int month);
    void recomputeTotals();
    void setPasswordMenuState(int isProtected);
    // False when the table should have been saved on the way out and was
    // not: the program then stays.
    bool prepareExit();
    // The settings as the program ends, whatever road it ends by; "Programm
    // Ende" has written them before its exit question already.
    void saveSettingsForExit();
    void enterAmount();
    void enterAmountAndNote();
    void clearField();
    void clearRow();
    void clearColumn();
    void clearTable();
    void destroyTable();
    void editTable();
    void editTemplates();
    void editSettings();
    void setPassword();
    void changePassword();
    void removePassword();
    void printTable();
    void printerSetup();
    void showChart();
    void showNotes();
    void showProductInfo();

    // The window's parts; the grid, cursor and command code and the tests use them.
    std::array<std::unique_ptr<IStaticText>, 5> monthHeaders;  // ids::MonthHeader
    std::array<std::unique_ptr<IStaticText>, 5> columnSums;    // ids::MonthSum
    std::unique_ptr<IStaticText> grandTotalText;
    std::array<std::unique_ptr<IStaticText>, 14> rowLabels;  // ids::RowName
    std::array<std::unique_ptr<IStaticText>, 14> rowTotals;  // ids::RowTotal
    // [screen column][screen row]; cell (r, c) is control ids::GridCell(r, c).
    std::array<std::array<std::unique_ptr<IStaticText>, 14>, 5> cells;
    IToolBar toolBar;
    std::array<IWindow*, 9> toolButtons{};  // positions 1 to 8
    IScrollBar rowScrollBar;
    IScrollBar monthScrollBar;
    IAccelerator accelerators;
    IMenuBar menuBar;
    ITitle title;
    IHelpWindow helpWindow;
    MainHelpHandler helpHandler;
    ExitCommandHandler exitHandler;
    GridMouseHandler mouseHandler;
    GridMenuHandler menuHandler;

    // Scroll bars: each reports the event handled, so a bar never moves its
    // box by itself; showCursor places the boxes.
    bool lineUp(IScrollEvent& event) override;
    bool lineDown(IScrollEvent& event) override;
    bool pageUp(IScrollEvent& event) override;
    bool pageDown(IScrollEvent& event) override;
    bool lineLeft(IScrollEvent& event) override;
    bool lineRight(IScrollEvent& event) override;
    bool pageLeft(IScrollEvent& event) override;
    bool pageRight(IScrollEvent& event) override;
    bool scrollBoxTrack(IScrollEvent& event) override;
    bool scrollBoxPosition(IScrollEvent& event) override;
    bool endScroll(IScrollEvent& event) override;

  private:
    // The close from the title bar: offers to save a modified table, then the
    // usual close with its exit question.
    void closeFromTitleBar();
    // Asks `question` when the table is modified and saves it on Yes. False
    // when the user wanted it saved and it was not: the way that asked (out
    // of the program, to another table) stops there.
    bool offerToSave(const IString& question);
    // The save itself; Save As replaces a file that is not this table's
    // without asking, as it always did.
    bool storeTable(bool askBeforeReplacingAnother);
    // True when a file stands under `name` that this table was neither loaded
    // from nor saved to: a save or a destroy would take someone else's work.
    static bool isAnotherFile(const IString& name);
    bool helpAttached = false;
    bool exitSettingsWritten = false;  // by "Programm Ende", during its close
};
