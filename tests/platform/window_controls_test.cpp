// Controls: entry fields, multi-line fields, check boxes, list boxes, scroll
// bars, static texts, and the mouse over a frame.

#define UITEST_NO_PROGRAM_RESOURCES
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/iexception.h"
#include "platform/window/icontainer.h"
#include "platform/window/icontrols.h"
#include "platform/window/resource.h"
#include "tests/support/uitest.h"

namespace {

using namespace res;

// Boxes 8003 and 8004 differ in AutoCheck, so one test can compare a box that sets its own state
// with one left to the program. Text 8009 holds markup to show that a static text is not read as
// HTML.
constexpr ControlTemplate controls[] = {
    {8001, ControlKind::EntryField, "", 4, 80, 80, 8, Visible | TabStop},
    {8002, ControlKind::MultiLineEntryField, "", 4, 40, 80, 36, Visible | TabStop | WordWrap},
    {8003, ControlKind::CheckBox, "~Schutz", 90, 80, 60, 10, Visible | TabStop | AutoCheck},
    {8004, ControlKind::CheckBox, "Manuell", 90, 68, 60, 10, Visible | TabStop},
    {8005, ControlKind::ListBox, "", 90, 20, 60, 44, Visible | TabStop | SingleSelect},
    {8006, ControlKind::VerticalScrollBar, "", 160, 20, 8, 70, Visible},
    {8007, ControlKind::HorizontalScrollBar, "", 4, 4, 100, 7, Visible},
    {8008, ControlKind::StaticText, "12.50", 4, 20, 40, 8, Visible | AlignRight},
    {8009, ControlKind::StaticText, "<b>x</b>", 50, 20, 30, 8, Visible},
};
constexpr DialogTemplate dialogs[] = {
    {8000, "Steuerelemente", 0, 0, 175, 95, DialogBorder | TitleBar | SystemMenu, "8.SYSTEM",
     controls},
};

// Each test gets a fresh, shown frame 8000. The tests wrap its controls by id in local variables,
// and those wrappers are gone by the time TearDown drops the frame.
class ControlsTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // The templates are registered before the frame is made, since the frame takes its
        // controls from the entry for 8000.
        addDialogs(dialogs);
        frame = std::make_unique<IFrameWindow>(8000, IWindow::desktop(), nullptr);
        frame->show();
    }
    void TearDown() override {
        // The frame goes first and the base afterwards, the reverse of SetUp, so the frame is
        // destroyed while what the base set up still stands.
        frame.reset();
        UiTest::TearDown();
    }
    std::unique_ptr<IFrameWindow> frame;
};

// Sends one key press for each UTF-16 unit, with no release. Key_unknown leaves the text as the
// part that counts, and sendEvent returns once the widget has handled the press, so a caller can
// check the field straight away.
void typeInto(QWidget* w, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

TEST_F(ControlsTest, EntryFieldRefusesCharactersOutsideTheCodePageAndKeepsItsLimit) {
    IEntryField field(8001, frame.get());
    // No limit was set here, so 32 is what a field starts with; the 40 letters typed below are cut
    // to that length.
    EXPECT_EQ(field.limit(), 32u);
    field.setFocus();
    typeInto(field.widget(), QStringLiteral("Bär€\u0141\u4e2dx"));  // Ł and 中 have no byte
    // Refused characters are dropped one at a time: the x typed after them still arrives, so seven
    // typed characters leave five.
    EXPECT_EQ(field.text(), IString("Bär€x"_cp));
    field.setText("");
    typeInto(field.widget(), QString(40, u'a'));
    EXPECT_EQ(field.text().length(), 32u);
    field.setLimit(5);
    // The field still holds 32 letters when the limit drops to 5, so it is emptied before typing.
    // Of the eight letters typed, the first five stay and the rest are refused.
    field.setText("");
    typeInto(field.widget(), QStringLiteral("abcdefgh"));
    EXPECT_EQ(field.text(), IString("abcde"));
}

TEST_F(ControlsTest, PasswordEchoHidesTheTextFromScreenAndClipboard) {
    IEntryField field(8001, frame.get());
    field.enablePasswordEcho();
    field.setText("geheim");
    auto* edit = static_cast<QLineEdit*>(field.widget());
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    // A known text is put on the clipboard first, so a copy that got through would show up as a
    // change from "vorher".
    QApplication::clipboard()->setText(QStringLiteral("vorher"));
    edit->selectAll();
    edit->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("vorher"));
    EXPECT_EQ(edit->displayText().contains(QStringLiteral("geheim")), false);
    // Hiding concerns the display and the clipboard; the program still reads the clear text.
    EXPECT_EQ(field.text(), IString("geheim"));
}

TEST_F(ControlsTest, MultiLineFieldHoldsCrLfForTheProgram) {
    IMultiLineEdit mle(8002, frame.get());
    // The program's side uses CR LF and the widget's side a bare LF. Both directions are checked:
    // setText to toPlainText here, and setPlainText to text below.
    mle.setText("eins\r\nzwei\r\n");
    auto* edit = static_cast<QPlainTextEdit*>(mle.widget());
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("eins\nzwei\n"));
    EXPECT_EQ(mle.text(), IString("eins\r\nzwei\r\n"));
    edit->setPlainText(QStringLiteral("a\nb"));
    EXPECT_EQ(mle.text(), IString("a\r\nb"));
    // Plain text only, and only what the code page holds.
    edit->selectAll();
    // The selection covers the whole text, so an accepted insertion would replace it. One
    // character outside the code page refuses the insertion as a whole, the x included, and the
    // selected text stays. Typing into an entry field differs: there the bad character alone is
    // dropped.
    edit->insertPlainText(QStringLiteral("x\u4e2d"));
    EXPECT_EQ(mle.text(), IString("a\r\nb"));
    // The limit counts bytes as the program sees them. The insertions bring the text to 2, 4 and
    // 6, and the 5 would make 7. Counting the line end as one would give 5 before the last
    // insertion and wrongly let it in.
    mle.setLimit(6);
    mle.setText("");
    edit->insertPlainText(QStringLiteral("12"));
    edit->insertPlainText(QStringLiteral("\n"));
    edit->insertPlainText(QStringLiteral("34"));
    edit->insertPlainText(QStringLiteral("5"));  // CR LF counts two: 7 bytes
    EXPECT_EQ(mle.text(), IString("12\r\n34"));
}

// Writes down which control a select or enter event came from. The handler is attached to the
// frame, so the id in each entry tells the controls apart. Returning true ends the handling of the
// event.
class Selections : public ISelectHandler {
  public:
    std::vector<std::string> log;

  protected:
    bool selected(IControlEvent& e) override {
        log.push_back("select " + std::to_string(e.controlId()));
        return true;
    }
    bool enter(IControlEvent& e) override {
        log.push_back("enter " + std::to_string(e.controlId()));
        return true;
    }
};

TEST_F(ControlsTest, CheckBoxClicksReachTheFrameAsSelections) {
    Selections handler;
    handler.handleEventsFor(frame.get());
    ICheckBox automatic(8003, frame.get()), manual(8004, frame.get());
    // The tilde that marks the mnemonic letter is part of the text the program gets back, as in
    // the template.
    EXPECT_EQ(automatic.text(), IString("~Schutz"));
    click(&automatic);
    EXPECT_TRUE(automatic.isSelected());
    // Without the auto-check style the program sets the state itself.
    click(&manual);
    // The box stays unchecked although its click was reported: the log below holds "select 8004"
    // too.
    EXPECT_FALSE(manual.isSelected());
    // Setting the state from code sends nothing.
    automatic.deselect();
    // Two clicks give two entries. An event from deselect() would have added a third.
    EXPECT_EQ(handler.log, (std::vector<std::string>{"select 8003", "select 8004"}));
}

TEST_F(ControlsTest, ListBoxSelectsAndEntersByIdAndStaysQuietWhileFilled) {
    Selections handler;
    handler.handleEventsFor(frame.get());
    IListBox list(8005, frame.get());
    for (const char* line : {"1 \tMiete", "2 \tStrom", "3 \tGas"}) list.addAsLast(line);
    // Inserting at 0 pushes the other lines down, so the number in each text now equals its row:
    // row 2 is "2 \tStrom".
    list.addAtPosition(0, "0 \tLohn");
    EXPECT_EQ(list.count(), 4);
    EXPECT_EQ(list.selection(), IListBox::notFound);
    EXPECT_TRUE(handler.log.empty());
    list.select(2);
    EXPECT_EQ(list.selection(), 2);
    EXPECT_EQ(list.itemText(2), IString("2 \tStrom"));
    auto* widget = static_cast<QListWidget*>(list.widget());
    QRect line = widget->visualItemRect(widget->item(1));
    // The double click goes to the frame's window, not to the list's viewport, so Qt finds the
    // widget under the point as it does for a real mouse. That is why the centre of the line is
    // mapped into frame coordinates.
    QTest::mouseDClick(frame->widget()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                       widget->viewport()->mapTo(frame->widget(), line.center()));
    EXPECT_EQ(list.selection(), 1);
    // Just the last entry is compared, because a double click begins with an ordinary press that
    // may log a selection before it.
    EXPECT_EQ(handler.log.back(), "enter 8005");
    handler.log.clear();
    list.removeAll();
    EXPECT_TRUE(handler.log.empty());
    EXPECT_THROW(list.itemText(0), IException);
}

// A list given the focus has its cursor on the first line and nothing
// selected; every cursor key selects the line the cursor is on afterwards,
// also when it did not move, and says so to the frame.
TEST_F(ControlsTest, EveryCursorKeySelectsTheLineItLandsOn) {
    struct Case {
        const char* name;
        Qt::Key key;
        int startAt;  // a line clicked first; -1 for none
        int selected;
    };
    // The list has 20 lines, rows 0 to 19. In the rows that start and end on the same line the
    // cursor does not move, so Qt has no change of the current row to report, and the selection
    // has to come from the key itself.
    const Case cases[] = {
        {"Home on the first line", Qt::Key_Home, -1, 0},
        {"Page Up at the top", Qt::Key_PageUp, -1, 0},
        {"Up at the top", Qt::Key_Up, -1, 0},
        {"Left", Qt::Key_Left, -1, 0},
        {"Right", Qt::Key_Right, -1, 0},
        {"Down", Qt::Key_Down, -1, 1},
        {"End", Qt::Key_End, -1, 19},
        {"Home from below", Qt::Key_Home, 5, 0},
        {"End on the last line", Qt::Key_End, 19, 19},
        {"Page Down at the bottom", Qt::Key_PageDown, 19, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IListBox list(8005, frame.get());
        // The frame and its list live through the whole loop, so the lines of the case before are
        // taken out first.
        list.removeAll();
        for (int i = 1; i <= 20; ++i) list.addAsLast(IString(std::to_string(i).c_str()));
        auto* widget = static_cast<QListWidget*>(list.widget());
        // The focus comes into the filled list, as a dialog puts it there.
        frame->widget()->activateWindow();
        // Widgets get keyboard focus events while their window is active, so the rest of the case
        // would mean nothing before that.
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame->widget()));
        // The focus is first moved away to the entry field. From the second case on the list could
        // still have it, and then setFocus would bring no new focus-in event.
        IEntryField(8001, frame.get()).setFocus();
        list.setFocus();
        // The state each key starts from: the cursor on row 0 and nothing selected. ASSERT stops
        // the test here, since the results below depend on it.
        ASSERT_EQ(widget->currentRow(), 0);
        ASSERT_EQ(list.selection(), IListBox::notFound);
        if (c.startAt >= 0) {
            list.select(c.startAt);
            // Takes away the selection but leaves the cursor, so the key starts on row 5 or 19
            // with nothing selected, just as it does on row 0 in the other cases.
            widget->clearSelection();
            ASSERT_EQ(widget->currentRow(), c.startAt);
        }
        Selections handler;
        // Attached after the list is prepared, so select() and the focus changes leave no entry
        // and the log can be compared with exactly one.
        handler.handleEventsFor(frame.get());
        sendKey(&list, c.key);
        EXPECT_EQ(list.selection(), c.selected);
        EXPECT_EQ(widget->currentRow(), c.selected);
        EXPECT_EQ(handler.log, (std::vector<std::string>{"select 8005"}));
        // The frame outlives this handler, so the two are parted before the next case attaches its
        // own.
        handler.stopHandlingEventsFor(frame.get());
    }
}

TEST_F(ControlsTest, PositionsOutsideAListRaiseAndChangeNothing) {
    IListBox list(8005, frame.get());
    for (const char* line : {"Miete", "Strom", "Gas"}) list.addAsLast(line);
    list.select(1);
    // No template entry has the id 8100; unlike the controls wrapped elsewhere, this one does not
    // come from the dialog template.
    IContainerControl container(8100, frame.get(), frame.get());
    struct Object : IContainerObject {
        IString name = "Lohn";
    };
    container.addColumn(IContainerColumn(&Object::name)).addObject(new Object);
    // Each call goes just past a limit. With three lines the list takes positions 0 to 2, and 0 to
    // 3 for inserting. The container counts from 1, so with one object and one column the value 1
    // is valid, and 0 and 2 are its wrong neighbours.
    struct Case {
        const char* call;
        std::function<void()> act;
    } cases[] = {
        {"addAtPosition(-1)", [&] { list.addAtPosition(-1, "x"); }},
        {"addAtPosition(4)", [&] { list.addAtPosition(4, "x"); }},
        {"setItemText(3)", [&] { list.setItemText(3, "x"); }},
        {"remove(-1)", [&] { list.remove(-1); }},
        {"remove(3)", [&] { list.remove(3); }},
        {"itemText(3)", [&] { list.itemText(3); }},
        {"select(3)", [&] { list.select(3); }},
        {"select(-1)", [&] { list.select(-1); }},
        {"setTop(3)", [&] { list.setTop(3); }},
        {"isSelected(3)", [&] { list.isSelected(3); }},
        {"objectAtPosition(0)", [&] { container.objectAtPosition(0); }},
        {"objectAtPosition(2)", [&] { container.objectAtPosition(2); }},
        {"cellText(2, 1)", [&] { container.cellText(2, 1); }},
        {"cellText(1, 0)", [&] { container.cellText(1, 0); }},
        {"cellText(1, 2)", [&] { container.cellText(1, 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_THROW(c.act(), IPositionInvalidException);
        // A refused call must leave no trace, so the same state is checked after each case. The
        // count is an ASSERT because itemText(2) below would itself raise if a line had gone.
        ASSERT_EQ(list.count(), 3);
        EXPECT_EQ(list.itemText(2), IString("Gas"));
        EXPECT_EQ(list.selection(), 1);
        EXPECT_EQ(container.objectCount(), 1u);
    }
    // The place after the last line is one to insert at.
    list.addAtPosition(3, "Wasser");
    EXPECT_EQ(list.itemText(3), IString("Wasser"));
    EXPECT_FALSE(list.isSelected(3));
    EXPECT_EQ(container.cellText(1, 1), IString("Lohn"));
}

// Draws "number TAB name" in two columns with a separator line after each,
// as the program's column list does.
class Columns : public IListBoxDrawItemHandler {
  public:
    // Keeps a plain pointer for reading the texts and colours while painting, so the list has to
    // live as long as lines are drawn. The test declares the list before this handler.
    explicit Columns(IListBox* box) : box(box) {}
    IListBox* box;
    int sized = 0;

  protected:
    // Gives a line the width at which the second separator is drawn and the height of one text
    // line, and counts the calls so the test can tell that the size was asked for.
    bool setItemSize(IListBoxSizeEvent& e) override {
        ++sized;
        e.setItemSize({282, e.lineHeight()});
        return true;
    }
    bool highlightItem(IListBoxDrawItemEvent& e) override { return paint(e, true); }
    bool unhighlightItem(IListBoxDrawItemEvent& e) override { return paint(e, false); }

  private:
    // Both drawing events end here and differ just in their colours. The colours are asked from
    // the list, so the test can compare pixels with the same getters.
    bool paint(IListBoxDrawItemEvent& e, bool selected) {
        IPresentationSpace& ps = e.presentationSpace();
        ps.setColor(selected ? box->hiliteForegroundColor() : box->foregroundColor());
        ps.setBackColor(selected ? box->hiliteBackgroundColor() : box->backgroundColor());
        IRectangle r = e.itemRect();
        // An empty text with DT_ERASERECT fills the whole line with the back colour. It has to
        // come first, since it would wipe out whatever was drawn before it, and the gaps between
        // the columns get their colour from it.
        ps.drawText("", r, DT_ERASERECT | DT_TEXTATTRS);
        IString text = box->itemText(e.itemIndex());
        // Positions in the string count from 1. In "7 \tMiete" the tab is at 3, so the number is
        // subString(1, 2), "7 " with its blank, and the name starts at 4. The lines are expected
        // to contain a tab.
        std::size_t tab = text.indexOf('\t');
        ps.drawText(text.subString(1, tab - 1), {r.x, r.y, 25, r.height}, DT_RIGHT | DT_TEXTATTRS);
        ps.drawText(text.subString(tab + 1), {r.x + 30, r.y, 250, r.height},
                    DT_LEFT | DT_TEXTATTRS);
        // The first separator at 27 falls between the number box, which ends at 25, and the name,
        // which starts at 30. The ends are the outermost rows of the item: for a height of 15 they
        // are r.y + 14 and r.y.
        for (int x : {27, 282}) ps.drawLine({r.x + x, r.y + r.height - 1}, {r.x + x, r.y});
        return true;
    }
};

TEST_F(ControlsTest, OwnerDrawnListLinesAreSizedAndDrawnByTheirHandler) {
    IListBox list(8005, frame.get());
    Columns columns(&list);
    // The handler is attached to the list itself and before any line is added, so it is in place
    // when the lines need their size.
    columns.handleEventsFor(&list);
    list.enableDrawItem();
    EXPECT_TRUE(list.isDrawItem());
    list.addAsLast("7 \tMiete").addAsLast("8 \tStrom");
    list.select(1);
    auto* widget = static_cast<QListWidget*>(list.widget());
    // Widened so that the columns, which reach to 282, lie inside the list; the events are then
    // processed so that the new layout holds before positions are read.
    widget->resize(300, widget->height());
    uitest::processEvents();
    EXPECT_GT(columns.sized, 0);
    QRect first = widget->visualItemRect(widget->item(0));
    EXPECT_EQ(first.height(), QFontMetrics(widget->font()).lineSpacing());
    QImage image = widget->viewport()->grab().toImage();
    QRect second = widget->visualItemRect(widget->item(1));
    // Row 0 is not selected, so the separator at 27 has the list's normal foreground colour.
    QColor line = image.pixelColor(first.x() + 27, first.center().y());
    EXPECT_EQ(line, QColor(list.foregroundColor().red, list.foregroundColor().green,
                           list.foregroundColor().blue));
    IColor hilite = list.hiliteBackgroundColor();
    // 28 lies right of the separator at 27 and left of the name at 30, so this pixel shows the
    // bare background of the selected row.
    EXPECT_EQ(image.pixelColor(second.x() + 28, second.center().y()),
              QColor(hilite.red, hilite.green, hilite.blue));
    // Some ink of the right-aligned number lies near the column's right edge.
    bool inkNearRight = false;
    // The digit is followed by a blank, so it ends somewhat left of the box edge at 25; the
    // columns 15 to 24 allow for that. A pixel counts as ink if it differs from the one at column
    // 5 of the top row.
    for (int x = first.x() + 15; x < first.x() + 25; ++x)
        for (int y = first.top(); y <= first.bottom(); ++y)
            inkNearRight |= image.pixelColor(x, y) != image.pixelColor(first.x() + 5, first.top());
    EXPECT_TRUE(inkNearRight);
    columns.stopHandlingEventsFor(&list);
}

TEST_F(ControlsTest, WordBreakDrawsTheWholeWordsOfTheFirstLineAndCountsThem) {
    IListBox list(8005, frame.get());
    // Handles drawItem as a whole instead of the highlight pair, narrows the rectangle to the
    // chosen width and keeps what drawText returns.
    struct Probe : IListBoxDrawItemHandler {
        std::vector<int> counts;
        int width = 0;
        bool drawItem(IListBoxDrawItemEvent& e) override {
            IRectangle r = e.itemRect();
            r.width = width;
            counts.push_back(e.presentationSpace().drawText("Strom und Gas", r, DT_WORDBREAK));
            return true;
        }
    } probe;
    QFontMetrics listFont(list.widget()->font());
    // Measured in the list's own font, so that "Strom und" fits with two pixels to spare and "Gas"
    // does not, whatever font is installed.
    probe.width = listFont.horizontalAdvance(QStringLiteral("Strom und")) + 2;
    probe.handleEventsFor(&list);
    list.enableDrawItem().addAsLast("x");
    // Grabbing paints the widget at once, so the counts are there on the next line without waiting
    // for a paint event.
    list.widget()->grab();
    ASSERT_FALSE(probe.counts.empty());
    // Five letters, a blank, three letters and the blank at the break make 10; a caller can go on
    // with "Gas" at that offset.
    EXPECT_EQ(probe.counts.front(), 10);  // "Strom und " with its blank
    probe.stopHandlingEventsFor(&list);
}

class Scrolls : public IScrollHandler {
  public:
    std::vector<std::string> log;
    // The bar that scrollBoxPosition moves to target, as a program would; null leaves the event
    // without a reaction.
    IScrollBar* moveTo = nullptr;
    int target = 0;

  protected:
    // Builds entries such as "lineDown 8006 10": the kind of event, the id of the bar and the
    // position the event carries.
    bool add(const char* what, IScrollEvent& e) {
        log.push_back(std::string(what) + " " + std::to_string(e.scrollBarWindow()->id()) + " " +
                      std::to_string(e.newScrollBoxPosition()));
        return true;
    }
    bool lineUp(IScrollEvent& e) override { return add("lineUp", e); }
    bool lineDown(IScrollEvent& e) override { return add("lineDown", e); }
    bool pageUp(IScrollEvent& e) override { return add("pageUp", e); }
    bool pageDown(IScrollEvent& e) override { return add("pageDown", e); }
    bool lineLeft(IScrollEvent& e) override { return add("lineLeft", e); }
    bool lineRight(IScrollEvent& e) override { return add("lineRight", e); }
    bool pageLeft(IScrollEvent& e) override { return add("pageLeft", e); }
    bool pageRight(IScrollEvent& e) override { return add("pageRight", e); }
    bool scrollBoxTrack(IScrollEvent& e) override { return add("track", e); }
    bool scrollBoxPosition(IScrollEvent& e) override {
        // The bar is moved before the entry is written, yet the test expects 50 in the log and 44
        // on the bar: the event keeps the position it was sent with.
        if (moveTo) moveTo->moveScrollBoxTo(target);
        return add("position", e);
    }
};

TEST_F(ControlsTest, ScrollBarsReportAndNeverMoveByThemselves) {
    Scrolls handler;
    handler.handleEventsFor(frame.get());
    IScrollBar rows(8006, frame.get()), months(8007, frame.get());
    rows.setScrollBarRange(1, 98);
    months.setScrollBarRange(1, 11);
    rows.moveScrollBoxTo(10);
    months.moveScrollBoxTo(3);
    auto* vbar = static_cast<QScrollBar*>(rows.widget());
    auto* hbar = static_cast<QScrollBar*>(months.widget());
    // triggerAction stands in for clicks on the arrows and the bar. The same Qt action is reported
    // as lineDown for the vertical bar and as lineRight for the horizontal one.
    vbar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    vbar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    vbar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    vbar->triggerAction(QAbstractSlider::SliderPageStepSub);
    hbar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    hbar->triggerAction(QAbstractSlider::SliderPageStepSub);
    // Six actions have run and both boxes are where the program put them. The log agrees: the
    // entries carry the old positions 10 and 3, so moving the box is left to the program.
    EXPECT_EQ(rows.scrollBoxPosition(), 10);
    EXPECT_EQ(months.scrollBoxPosition(), 3);
    EXPECT_EQ(handler.log,
              (std::vector<std::string>{"lineDown 8006 10", "lineUp 8006 10", "pageDown 8006 10",
                                        "pageUp 8006 10", "lineRight 8007 3", "pageLeft 8007 3"}));
    // Dragging the box: tracked while it moves, its place on release; the
    // program then puts it where it wants.
    handler.log.clear();
    handler.moveTo = &rows;
    handler.target = 44;
    // Qt treats position changes between these two calls as a drag: the change to 50 gives the
    // track event and letting go gives the position event.
    vbar->setSliderDown(true);
    vbar->setSliderPosition(50);
    vbar->setSliderDown(false);
    EXPECT_EQ(handler.log, (std::vector<std::string>{"track 8006 50", "position 8006 50"}));
    EXPECT_EQ(rows.scrollBoxPosition(), 44);
    // A position beyond the range is cut to its end, here 98, and does not raise.
    rows.moveScrollBoxTo(500);
    EXPECT_EQ(rows.scrollBoxPosition(), 98);
    // A click into the bar below the box pages down, without moving it.
    rows.moveScrollBoxTo(1);
    handler.log.clear();
    // With the box at 1, the start of the range, a point 20 pixels above the lower end lies in the
    // free part of the bar below the box.
    QTest::mouseClick(vbar, Qt::LeftButton, Qt::NoModifier,
                      QPoint(vbar->width() / 2, vbar->height() - 20));
    EXPECT_EQ(handler.log, (std::vector<std::string>{"pageDown 8006 1"}));
    EXPECT_EQ(rows.scrollBoxPosition(), 1);
}

// Logs the control events it sees as "<tag> <kind>"; stops them when told.
class Road : public ISelectHandler, public IScrollHandler, public IMouseHandler {
  public:
    // Two of these share one log, so the order of the entries shows the way an event took. The log
    // is not owned and must outlive both.
    Road(std::string tag, std::vector<std::string>* log, bool stop)
        : tag(std::move(tag)), log(log), stop(stop) {}
    // Registers the object once for each of its three handler kinds; the calls name their base
    // because each kind has its own registration.
    void attach(IWindow* window) {
        ISelectHandler::handleEventsFor(window);
        IScrollHandler::handleEventsFor(window);
        IMouseHandler::handleEventsFor(window);
    }

  protected:
    bool selected(IControlEvent&) override { return note("select"); }
    bool lineDown(IScrollEvent&) override { return note("scroll"); }
    bool mouseClicked(IMouseClickEvent& e) override {
        // Press and release come through this method too. They are neither logged nor stopped, so
        // one mouse click gives one entry.
        return e.mouseAction() == IMouseClickEvent::click && note("click");
    }

  private:
    bool note(const char* kind) {
        log->push_back(tag + " " + kind);
        return stop;
    }
    std::string tag;
    std::vector<std::string>* log;
    bool stop;
};

// Gives the constructors of different control classes one function type, so the case table can
// hold them as plain pointers. The caller owns the wrapper.
template <class Control>
std::unique_ptr<IWindow> wrap(int id, IWindow* frame) {
    return std::make_unique<Control>(id, frame);
}

TEST_F(ControlsTest, EveryControlEventGoesToTheControlFirstThenToItsFrame) {
    struct Case {
        int id;
        const char* kind;
        std::unique_ptr<IWindow> (*wrap)(int id, IWindow* frame);
        void (*act)(IWindow* control);
    } cases[] = {
        {8003, "select", wrap<ICheckBox>,
         [](IWindow* box) {
             box->setFocus();
             QTest::keyClick(box->widget(), Qt::Key_Space);
         }},
        {8005, "select", wrap<IListBox>,
         [](IWindow* list) {
             static_cast<IListBox*>(list)->addAsLast("1 \tMiete").addAsLast("2 \tStrom");
             list->setFocus();
             QTest::keyClick(list->widget(), Qt::Key_Down);
         }},
        {8006, "scroll", wrap<IScrollBar>,
         [](IWindow* bar) {
             static_cast<QScrollBar*>(bar->widget())
                 ->triggerAction(QAbstractSlider::SliderSingleStepAdd);
         }},
        {8008, "click", wrap<IStaticText>, [](IWindow* text) { UiTest::click(text); }},
    };
    // Two rounds over four controls make eight runs. When the control's handler returns false the
    // frame's entry follows; when it returns true the log ends with the control's.
    for (bool stopAtControl : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.id) + (stopAtControl ? " stopped" : " passed on"));
            std::vector<std::string> log;
            Road atFrame("frame", &log, true), atControl("control", &log, stopAtControl);
            atFrame.attach(frame.get());
            // Declared after the two handlers, so the wrapper is destroyed before the handler
            // attached to it.
            std::unique_ptr<IWindow> control = c.wrap(c.id, frame.get());
            atControl.attach(control.get());
            c.act(control.get());
            std::vector<std::string> expected{std::string("control ") + c.kind};
            if (!stopAtControl) expected.push_back(std::string("frame ") + c.kind);
            EXPECT_EQ(log, expected);
        }
    }
}

class Mouse : public IMouseHandler {
  public:
    std::vector<std::string> log;

  protected:
    bool mouseClicked(IMouseClickEvent& e) override {
        // Indexed with the value of mouseAction(), so the order of these words has to match the
        // order of that enumeration.
        static const char* actions[] = {"down", "up", "click", "double"};
        // The button is counted from 1 in the log: the left one is written as 1, the right one as
        // 2.
        log.push_back(std::to_string(e.mouseButton() + 1) + " " + actions[e.mouseAction()] + " " +
                      std::to_string(e.windowUnderPointer()->id()));
        // The event is passed on, so a right click can still lead to the request for a pop-up menu
        // that Menus counts.
        return false;
    }
};

class Menus : public IMenuHandler {
  public:
    int asked = 0;
    IPoint where;

  protected:
    bool makePopUpMenu(IMenuEvent& e) override {
        ++asked;
        where = e.mousePosition();
        return true;
    }
};

TEST_F(ControlsTest, MouseClicksOnControlsReachTheFrameWithTheControlUnderThePointer) {
    Mouse mouse;
    mouse.handleEventsFor(frame.get());
    Menus menus;
    menus.handleEventsFor(frame.get());
    // The program wraps no control here: the frame's own wrappers answer.
    IWindow* amount = frame->windowWithId(8008);
    ASSERT_NE(amount, nullptr);
    click(amount);
    doubleClick(amount);
    // A double click starts with a full click. The second press is then reported as "double" in
    // place of "down", and its release brings no further "click", so both calls together give 3 +
    // 5 entries.
    EXPECT_EQ(mouse.log,
              (std::vector<std::string>{"1 down 8008", "1 up 8008", "1 click 8008",  // click
                                        "1 down 8008", "1 up 8008", "1 click 8008",  // double click
                                        "1 double 8008", "1 up 8008"}));
    mouse.log.clear();
    click(amount, Qt::RightButton);
    EXPECT_EQ(mouse.log, (std::vector<std::string>{"2 down 8008", "2 up 8008", "2 click 8008"}));
    EXPECT_EQ(menus.asked, 1);
    // In the frame's coordinates, from its lower-left corner.
    QWidget* w = amount->widget();
    QPoint centre = w->mapTo(frame->widget(), w->rect().center());
    EXPECT_EQ(menus.where.x, centre.x());
    // Qt counts y from the top and the program from the bottom, both from 0. In a frame 200 pixels
    // high, Qt's 50 becomes 200 - 1 - 50 = 149.
    EXPECT_EQ(menus.where.y, frame->widget()->height() - 1 - centre.y());
    // A click on the frame's empty client area names the frame.
    mouse.log.clear();
    IStaticText(8009, frame.get());  // the program's wrapper may exist too
    QTest::mouseClick(frame->widget()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(2, 2));
    ASSERT_FALSE(mouse.log.empty());
    EXPECT_EQ(mouse.log.front(), "1 down 8000");
}

TEST_F(ControlsTest, StaticTextsArePlainAndTakeTheirColours) {
    IStaticText amount(8008, frame.get()), markup(8009, frame.get());
    auto* label = static_cast<QLabel*>(markup.widget());
    // A QLabel left to its default guesses the format and would show "<b>x</b>" as a bold x.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_TRUE(static_cast<QLabel*>(amount.widget())->alignment() & Qt::AlignRight);
    amount.setBackgroundColor(IColor::white()).setForegroundColor(IColor{200, 0, 0});
    EXPECT_EQ(amount.backgroundColor(), IColor::white());
    EXPECT_EQ(amount.foregroundColor(), (IColor{200, 0, 0}));
    QImage picture = amount.widget()->grab().toImage();
    // The text is right-aligned, so the upper-left corner holds no ink and shows whether the
    // background reaches the edge.
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::white));  // the whole control is painted
    // The ampersand and the angle brackets mean something to Qt, and the ü is a code page byte;
    // the text must come back with all of them unchanged.
    amount.setText("Müll & <Co>"_cp);
    EXPECT_EQ(amount.text(), IString("Müll & <Co>"_cp));
    IEntryField field(8001, frame.get());
    field.setForegroundColor(field.backgroundColor());
    EXPECT_EQ(field.foregroundColor(), field.backgroundColor());
}

}  // namespace
