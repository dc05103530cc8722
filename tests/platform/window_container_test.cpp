// The container in details view: objects and their positions, the lines as
// both panes show them, their heights, the selection and the keys.

#define UITEST_NO_PROGRAM_RESOURCES
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/iexception.h"
#include "platform/window/icontainer.h"
#include "platform/window/windowprivate.h"
#include "tests/support/uitest.h"

namespace {

class Line : public IContainerObject {
  public:
    Line(const IString& a, const IString& b, const IString& c) : a(a), b(b), c(c) {}
    IString a, b, c;
};

class ContainerTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        frame = std::make_unique<IFrameWindow>(8100, IWindow::desktop(), nullptr);
        container = std::make_unique<IContainerControl>(8101, frame.get(), frame.get());
        container->addColumn(IContainerColumn(&Line::a).setHeadingText("Eins"))
            .addColumn(IContainerColumn(&Line::b).setHeadingText("Zwei"))
            .addColumn(IContainerColumn(&Line::c).setHeadingText("Drei"))
            .setDetailsViewSplit(2, 120)
            .showDetailsView();
        frame->setClient(container.get());
        frame->sizeTo(ISize{420, 300});
        frame->show();
        uitest::processEvents();
    }
    void TearDown() override {
        frame->setClient(nullptr);
        container.reset();
        frame.reset();
        UiTest::TearDown();
    }

    QTableView* pane(const char* name) const {
        return container->widget()->findChild<QTableView*>(QString::fromLatin1(name));
    }
    Line* add(const std::string& a, const std::string& c = "") {
        auto* line = new Line(IString(a), IString("b"), IString(c));
        container->addObject(line);
        return line;
    }
    // The first column of each line as the left pane shows it.
    std::vector<std::string> shown() {
        uitest::processEvents();
        std::vector<std::string> out;
        QAbstractItemModel* model = pane("left-pane")->model();
        for (int row = 0; row < model->rowCount(); ++row)
            out.push_back(model->index(row, 0).data().toString().toStdString());
        return out;
    }
    // Every line as high as its text lines, in both panes and their ranges.
    void checkHeights(int count);
    std::vector<std::size_t> selected() const {
        std::vector<std::size_t> out;
        for (IContainerObject* o : container->selectedObjects())
            out.push_back(container->positionOf(o));
        return out;
    }
    void clickLine(int position, const char* paneName) {
        uitest::processEvents();
        QTableView* view = pane(paneName);
        int column = 0;
        while (view->isColumnHidden(column)) ++column;
        const QRect r = view->visualRect(view->model()->index(position - 1, column));
        ASSERT_TRUE(r.isValid()) << "line " << position;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    }

    std::unique_ptr<IFrameWindow> frame;
    std::unique_ptr<IContainerControl> container;
};

// Random additions at the end and after any line, removals, and many
// insertions into one gap, against a plain list of the same objects.
TEST_F(ContainerTest, PositionsFollowEveryAdditionAndRemoval) {
    std::vector<Line*> expected;
    std::mt19937 random(7);
    int made = 0;
    const auto check = [&] {
        ASSERT_EQ(container->objectCount(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k) {
            ASSERT_EQ(container->positionOf(expected[k]), k + 1);
            ASSERT_EQ(container->objectAtPosition(k + 1), expected[k]);
        }
        std::vector<std::string> texts;
        for (Line* line : expected) texts.push_back(line->a.bytes());
        ASSERT_EQ(shown(), texts);
    };
    for (int step = 0; step < 400; ++step) {
        const unsigned what = random() % 10;
        if (what < 4 || expected.empty()) {
            expected.push_back(add(std::to_string(made++)));
        } else if (what < 7) {
            const std::size_t after = random() % expected.size();
            auto* line = new Line(IString(std::to_string(made++)), "b", "");
            container->addObjectAfter(line, expected[after]);
            expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(after) + 1, line);
        } else {
            const std::size_t at = random() % expected.size();
            container->removeObject(expected[at]);
            expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
        }
        if (step % 50 == 0) check();
    }
    // Sixty insertions right after the same line use up the room between
    // two order keys many times over.
    Line* first = expected.front();
    for (int k = 0; k < 60; ++k) {
        auto* line = new Line(IString("gap" + std::to_string(k)), "b", "");
        container->addObjectAfter(line, first);
        expected.insert(expected.begin() + 1, line);
    }
    check();

    // What is not in the container has no position and changes nothing.
    Line stranger("x", "b", "");
    EXPECT_EQ(container->positionOf(&stranger), 0u);
    EXPECT_EQ(container->positionOf(nullptr), 0u);
    container->removeObject(&stranger);
    auto* last = new Line("after nothing", "b", "");
    container->addObjectAfter(last, &stranger);  // at the end
    expected.push_back(last);
    container->addObject(last);  // already there: stays where it is
    check();
    EXPECT_THROW(container->objectAtPosition(0), IPositionInvalidException);
    EXPECT_THROW(container->objectAtPosition(expected.size() + 1), IPositionInvalidException);

    // An object cannot belong to two containers.
    IContainerControl other(8102, frame.get(), frame.get());
    EXPECT_THROW(other.addObject(expected.front()), IInvalidRequest);
    EXPECT_EQ(other.objectCount(), 0u);
    EXPECT_EQ(container->positionOf(expected.front()), 1u);

    container->deleteAllObjects();
    expected.clear();
    check();
}

// Lines added at the end reach the panes together, once the code that added
// them is done; any other change first brings them in, so rows and
// positions never disagree.
TEST_F(ContainerTest, LinesAddedAtTheEndReachThePanesInOneBatch) {
    QSignalSpy inserted(pane("left-pane")->model(), &QAbstractItemModel::rowsInserted);
    for (int k = 0; k < 500; ++k) add(std::to_string(k));
    EXPECT_EQ(container->objectCount(), 500u);
    EXPECT_EQ(shown().size(), 500u);
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 0);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 499);

    Line* waiting = add("500");
    Line* alsoWaiting = add("501");
    container->setSelected(waiting);  // brings both in first
    EXPECT_EQ(pane("right-pane")->model()->rowCount(), 502);
    EXPECT_EQ(selected(), (std::vector<std::size_t>{501}));
    container->removeObject(alsoWaiting);
    EXPECT_EQ(shown().back(), "500");
}

// A line is as high as its tallest cell, in both panes: a remark's CR LF or
// LF starts a line, a CR alone does not. A new font measures them again.
TEST_F(ContainerTest, LinesAreAsHighAsTheirTallestCellInBothPanes) {
    struct Case {
        const char* text;
        int lines;
    };
    const std::vector<Case> cases = {
        {"eine Zeile", 1}, {"zwei\r\nZeilen", 2},   {"drei\nZeilen\r\nhier", 3}, {"nur\rCR", 1},
        {"", 1},           {"leer am Ende\r\n", 2},
    };
    for (const Case& c : cases) add("1.00", c.text);
    const auto check = [&](const std::string& when) {
        QTableView* left = pane("left-pane");
        QTableView* right = pane("right-pane");
        uitest::processEvents();
        const int text = QFontMetrics(right->font()).height();
        const int one = left->rowHeight(0);
        for (std::size_t row = 0; row < cases.size(); ++row) {
            const int r = static_cast<int>(row);
            EXPECT_EQ(left->rowHeight(r), right->rowHeight(r)) << when << " line " << row + 1;
            EXPECT_EQ(right->rowHeight(r), one + (cases[row].lines - 1) * text)
                << when << " line " << row + 1;
            EXPECT_GE(right->rowHeight(r), cases[row].lines * text) << when;
            EXPECT_EQ(right->rowViewportPosition(r), left->rowViewportPosition(r)) << when;
        }
    };
    check("at first");
    // Added after the others, and in the middle.
    auto* tall = new Line("2.00", "b", "a\r\nb\r\nc\r\nd");
    container->addObjectAfter(tall, container->objectAtPosition(2));
    uitest::processEvents();
    EXPECT_EQ(
        pane("right-pane")->rowHeight(2),
        pane("left-pane")->rowHeight(0) + 3 * QFontMetrics(pane("right-pane")->font()).height());
    container->removeObject(tall);

    QFont bigger = container->widget()->font();
    bigger.setPointSize(bigger.pointSize() * 2);
    container->widget()->setFont(bigger);
    check("with a larger font");
    EXPECT_GE(pane("left-pane")->rowHeight(0), QFontMetrics(bigger).height());
}

// Objects added together go to the end in their order, as one by one; a list
// with an object that is held already, or none, is refused before any of it
// is added.
TEST_F(ContainerTest, ObjectsAddedTogetherGoToTheEndInTheirOrder) {
    Line* first = add("1.00");
    std::vector<IContainerObject*> batch;
    for (const char* a : {"2.00", "3.00", "4.00"}) batch.push_back(new Line(a, "b", ""));
    container->addObjects(batch);
    EXPECT_EQ(shown(), (std::vector<std::string>{"1.00", "2.00", "3.00", "4.00"}));
    for (std::size_t k = 0; k < batch.size(); ++k)
        EXPECT_EQ(container->positionOf(batch[k]), k + 2);
    // Inserting and removing still find every object where it stands.
    auto* between = new Line("2.50", "b", "");
    container->addObjectAfter(between, batch[0]);
    container->removeObject(first);
    EXPECT_EQ(shown(), (std::vector<std::string>{"2.00", "2.50", "3.00", "4.00"}));
    EXPECT_EQ(container->positionOf(batch[2]), 4u);

    auto* fresh = new Line("5.00", "b", "");
    for (const std::vector<IContainerObject*>& refused :
         {std::vector<IContainerObject*>{fresh, batch[1]},
          std::vector<IContainerObject*>{fresh, nullptr},
          std::vector<IContainerObject*>{fresh, fresh}}) {
        EXPECT_THROW(container->addObjects(refused), IInvalidRequest);
        EXPECT_EQ(container->objectCount(), 4u);
        EXPECT_EQ(container->positionOf(fresh), 0u);
    }
    container->addObjects({});
    EXPECT_EQ(container->objectCount(), 4u);
    // Refused, it stayed free: it can still be added.
    container->addObjects({fresh});
    EXPECT_EQ(container->positionOf(fresh), 5u);
    EXPECT_EQ(shown(), (std::vector<std::string>{"2.00", "2.50", "3.00", "4.00", "5.00"}));
}

TEST(ContainerObject, IconTextIsKeptAsSet) {
    Line line("a", "b", "c");
    EXPECT_TRUE(line.iconText().isEmpty());
    line.setIconText("Notiz");
    EXPECT_EQ(line.iconText(), IString("Notiz"));
    line.setIconText("Miete");
    EXPECT_EQ(line.iconText(), IString("Miete"));
    line.setIconText("");
    EXPECT_TRUE(line.iconText().isEmpty());
    struct Named : IContainerObject {
        Named() : IContainerObject("Zeile") {}
    } named;
    EXPECT_EQ(named.iconText(), IString("Zeile"));
}

// Many lines at once get their heights in one go: each as high as its tallest
// cell, and both panes and their ranges know of every height.
// Tens of thousands are measured in slices side by side: the same heights,
// and the widest text of a fitted column wherever it stands.
TEST_F(ContainerTest, ManyLinesAddedAtOnceGetTheirHeightsInBothPanes) {
    for (const int count : {500, 40000}) {
        SCOPED_TRACE(count);
        container->deleteAllObjects();
        std::vector<IContainerObject*> lines;
        for (int k = 0; k < count; ++k) {
            const bool widest = k == count - 3;
            lines.push_back(new Line(widest ? "-1234567.89" : "1.00", "b",
                                     k % 7 == 3 ? "zwei\r\nZeilen" : "eine"));
        }
        container->addObjects(lines);
        checkHeights(count);
        EXPECT_GE(pane("left-pane")->columnWidth(0),
                  QFontMetrics(pane("left-pane")->font())
                      .horizontalAdvance(QStringLiteral("-1234567.89")));
    }
}

void ContainerTest::checkHeights(int count) {
    uitest::processEvents();
    QTableView* left = pane("left-pane");
    QTableView* right = pane("right-pane");
    const int one = left->rowHeight(0);
    const int text = QFontMetrics(right->font()).height();
    int total = 0;
    for (int row = 0; row < count; ++row) {
        const int expected = row % 7 == 3 ? one + text : one;
        ASSERT_EQ(left->rowHeight(row), expected) << "line " << row + 1;
        ASSERT_EQ(right->rowHeight(row), expected) << "line " << row + 1;
        total += expected;
    }
    for (QTableView* view : {left, right}) {
        EXPECT_EQ(view->verticalHeader()->length(), total);
        EXPECT_EQ(view->verticalScrollBar()->maximum(), total - view->viewport()->height());
    }
    right->verticalScrollBar()->setValue(right->verticalScrollBar()->maximum());
    uitest::processEvents();
    EXPECT_EQ(left->rowViewportPosition(count - 1), right->rowViewportPosition(count - 1));
    EXPECT_EQ(right->rowViewportPosition(count - 1) + right->rowHeight(count - 1),
              right->viewport()->height());
}

// Removing a line never moves the selection to another: the selected object
// stays selected where another goes, and a removed selected object leaves
// nothing selected.
TEST_F(ContainerTest, TheSelectionStaysPutWhenLinesGo) {
    struct Case {
        const char* name;
        int select;  // 0: none
        int remove;
        std::vector<std::size_t> after;
    };
    const std::vector<Case> cases = {
        {"the selected line", 2, 2, {}},
        {"the selected last line", 4, 4, {}},
        {"the selected first line", 1, 1, {}},
        {"a line above the selected one", 3, 1, {2}},
        {"a line below the selected one", 2, 4, {2}},
        {"a line when none is selected", 0, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        container->deleteAllObjects();
        for (int k = 1; k <= 4; ++k) add(std::to_string(k));
        if (c.select) clickLine(c.select, "right-pane");
        container->removeObject(container->objectAtPosition(static_cast<std::size_t>(c.remove)));
        EXPECT_EQ(selected(), c.after);
        EXPECT_EQ(pane("left-pane")->selectionModel()->selectedRows().size(), c.after.size());
        EXPECT_EQ(shown().size(), 3u);
    }
}

// The arrow keys go on from the line the user clicked, in whichever pane;
// Home and End go to the first and the last line.
TEST_F(ContainerTest, KeysGoOnFromTheLineClickedInEitherPane) {
    for (int k = 1; k <= 6; ++k) add(std::to_string(k), k == 3 ? "zwei\r\nZeilen" : "x");
    struct Step {
        const char* pane;  // a click there first, or nullptr
        int line;
        Qt::Key key;
        std::size_t expected;
    };
    const std::vector<Step> steps = {
        {"right-pane", 2, Qt::Key_Down, 3}, {nullptr, 0, Qt::Key_Down, 4},
        {nullptr, 0, Qt::Key_Up, 3},        {nullptr, 0, Qt::Key_End, 6},
        {nullptr, 0, Qt::Key_Home, 1},      {"left-pane", 5, Qt::Key_Up, 4},
        {"right-pane", 6, Qt::Key_Up, 5},   {"left-pane", 1, Qt::Key_Down, 2},
    };
    for (const Step& s : steps) {
        if (s.pane) clickLine(s.line, s.pane);
        QTest::keyClick(QApplication::focusWidget(), s.key);
        EXPECT_EQ(selected(), (std::vector<std::size_t>{s.expected}))
            << (s.pane ? s.pane : "") << " " << s.line << " key " << s.key;
    }
    // After a click in the right pane, the keys reach the left one too.
    clickLine(2, "right-pane");
    pane("left-pane")->setFocus();
    QTest::keyClick(pane("left-pane"), Qt::Key_Down);
    EXPECT_EQ(selected(), (std::vector<std::size_t>{3}));
}

// The first column of the left pane fits its widest text, also one added
// later; when that line goes, the column fits the others again.
TEST_F(ContainerTest, AColumnFitsItsWidestText) {
    for (const char* a : {"1.00", "-12.00", "7.50"}) add(a);
    QTableView* left = pane("left-pane");
    uitest::processEvents();
    const int narrow = left->columnWidth(0);
    const QFontMetrics metrics(left->font());
    EXPECT_GE(narrow, metrics.horizontalAdvance(QStringLiteral("-12.00")));
    EXPECT_GE(narrow, left->horizontalHeader()->sectionSizeHint(0));
    Line* wide = add("-1234567.89");
    uitest::processEvents();
    EXPECT_GE(left->columnWidth(0), metrics.horizontalAdvance(QStringLiteral("-1234567.89")));
    container->removeObject(wide);
    uitest::processEvents();
    EXPECT_EQ(left->columnWidth(0), narrow);
}

// Divided panes show a horizontal bar both or neither: only when the columns
// of a pane are wider than it, and then in both, so that their lines stay
// level at the bottom.
TEST_F(ContainerTest, DividedPanesShowTheirHorizontalBarsTogether) {
    for (int k = 0; k < 40; ++k) add("1.00", "Bemerkung");
    QTableView* left = pane("left-pane");
    QTableView* right = pane("right-pane");
    const auto expectBars = [&](bool shown, const std::string& when) {
        uitest::processEvents();
        EXPECT_EQ(left->horizontalScrollBar()->isVisible(), shown) << when;
        EXPECT_EQ(right->horizontalScrollBar()->isVisible(), shown) << when;
        EXPECT_EQ(left->viewport()->height(), right->viewport()->height()) << when;
        // Scrolled to the end, the last line stands at the same height in both.
        right->verticalScrollBar()->setValue(right->verticalScrollBar()->maximum());
        uitest::processEvents();
        EXPECT_EQ(left->verticalScrollBar()->value(), right->verticalScrollBar()->value()) << when;
        EXPECT_EQ(left->rowViewportPosition(39), right->rowViewportPosition(39)) << when;
    };
    expectBars(false, "short texts");
    Line* wide = add("-1234567890123456789.00");
    expectBars(true, "an amount wider than the left pane");
    auto* split = container->widget()->findChild<QSplitter*>(QStringLiteral("split"));
    ASSERT_NE(split, nullptr);
    split->setSizes({300, 115});
    expectBars(false, "the left pane widened");
    split->setSizes({120, 300});
    expectBars(true, "narrowed again");
    container->removeObject(wide);
    expectBars(false, "the wide amount gone");
}

// A cell draws the lines of its text the pane shows, each where it stands
// in the text and cut at the cell's right edge: a text of thousands of lines
// scrolled to its middle, and its last line, far wider than the cell. Line i
// is 1 + i % 7 letters wide, so the ink of each band of the picture tells
// which line it shows.
TEST_F(ContainerTest, ACellShowsTheLinesScrolledToAndCutsWideOnes) {
    constexpr int kLines = 3000;
    std::string text;
    for (int i = 0; i < kLines; ++i) text += std::string(1 + i % 7, 'M') + "\r\n";
    text += std::string(5000, 'M');
    add("1.00", text);
    QTableView* right = pane("right-pane");
    uitest::processEvents();
    const QFontMetrics metrics(right->font());
    const int line = metrics.height();
    const int margin =
        right->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, right) + 1;
    // The rightmost dark pixel of the band of picture lines top..top+line-1.
    const auto inkEnd = [&](const QImage& picture, int top) {
        int end = -1;
        for (int y = std::max(0, top); y < std::min(picture.height(), top + line); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qGray(picture.pixel(x, y)) < 100) end = std::max(end, x);
        return end;
    };
    const auto check = [&](int scrolled) {
        right->verticalScrollBar()->setValue(scrolled);
        uitest::processEvents();
        const int at = right->verticalScrollBar()->value();
        const QImage picture = right->viewport()->grab().toImage();
        const int first = (at + line - 1) / line;  // the first line wholly in sight
        for (int i = first; (i + 1) * line - at <= picture.height() && i < kLines; ++i) {
            const int width = metrics.horizontalAdvance(QString(1 + i % 7, u'M'));
            EXPECT_NEAR(inkEnd(picture, i * line - at), margin + width, 3)
                << "line " << i << " scrolled to " << at;
        }
        return std::pair(picture, at);
    };
    check(1500 * line + line / 2);
    const auto [last, at] = check(right->verticalScrollBar()->maximum());
    const int cellEnd = right->columnViewportPosition(2) + right->columnWidth(2);
    const int end = inkEnd(last, kLines * line - at);
    EXPECT_LE(end, cellEnd - margin);
    EXPECT_GE(end, cellEnd - margin - 2 * metrics.horizontalAdvance(u'M'));
}

}  // namespace
