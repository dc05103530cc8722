// The column list box: where its separator lines go, the line size it
// reports, and what it draws, read back from the rendered list.

#include "mainwin/columnlistbox.h"

#include <QAbstractItemDelegate>
#include <QImage>
#include <QListWidget>
#include <QStyleOptionViewItem>
#include <memory>
#include <string>
#include <vector>

#include "resources/ids.h"
#include "tests/support/uitest.h"

namespace {

struct ColumnSpec {
    std::uint16_t x, width;
    std::uint32_t flags;
};

std::vector<int> separatorsOf(const ColumnListBox& list) {
    std::vector<int> out;
    for (const ColumnListBox::Column& c : list.columnList()) out.push_back(c.separatorX);
    return out;
}

QColor qt(IColor c) {
    return QColor(c.red, c.green, c.blue);
}

}  // namespace

// The list of the table editor's template, outside any modal run.
class ColumnListBoxTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        frame = std::make_unique<IFrameWindow>(ids::kTableEditDialog, IWindow::desktop(), nullptr);
        list = std::make_unique<ColumnListBox>(ids::kTableEditRowList, frame.get());
        frame->show();
        widget()->resize(320, widget()->height());
        uitest::processEvents();
    }
    void TearDown() override {
        list.reset();
        frame.reset();
        UiTest::TearDown();
    }

    QListWidget* widget() const { return static_cast<QListWidget*>(list->widget()); }

    // The editors' set-up.
    void twoColumns() {
        list->setStyle(ColumnListBox::columnLines);
        list->addColumn(0, 25, DT_RIGHT);
        list->addColumn(30, 250, DT_LEFT);
    }

    // The size the list is told for its lines.
    QSize reportedSize() const {
        if (widget()->count() == 0) list->addAsLast("x");
        QStyleOptionViewItem option;
        return widget()->itemDelegate()->sizeHint(option, widget()->model()->index(0, 0));
    }

    // The picture of one line, as the list draws it.
    QImage line(int index) const {
        uitest::processEvents();
        const QImage all = widget()->viewport()->grab().toImage();
        return all.copy(widget()->visualItemRect(widget()->item(index)));
    }

    // True when some pixel in the columns [from, to) of the picture is not
    // the background colour.
    static bool hasInk(const QImage& image, int from, int to, const QColor& background) {
        for (int x = from; x < to && x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixelColor(x, y) != background) return true;
        return false;
    }
    // Every pixel of column x is `colour`.
    static bool isLine(const QImage& image, int x, const QColor& colour) {
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y) != colour) return false;
        return true;
    }

    std::unique_ptr<IFrameWindow> frame;
    std::unique_ptr<ColumnListBox> list;
};

TEST_F(ColumnListBoxTest, SeparatorLinesStandHalfwayBetweenColumns) {
    struct Case {
        const char* what;
        std::vector<ColumnSpec> columns;
        std::vector<int> separators;
    };
    const Case cases[] = {
        {"the editors' two columns", {{0, 25, DT_RIGHT}, {30, 250, DT_LEFT}}, {27, 282}},
        {"one column alone", {{0, 25, DT_RIGHT}}, {35}},
        {"odd gap, truncated", {{0, 25, DT_RIGHT}, {32, 10, DT_LEFT}}, {28, 45}},
        {"overlap, truncated toward zero", {{0, 40, DT_LEFT}, {35, 50, DT_LEFT}}, {38, 83}},
        {"three columns", {{0, 20, 0}, {30, 20, 0}, {60, 40, 0}}, {25, 55, 105}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ColumnListBox fresh(ids::kTableEditRowList, frame.get());
        for (const ColumnSpec& s : c.columns) fresh.addColumn(s.x, s.width, s.flags);
        EXPECT_EQ(separatorsOf(fresh), c.separators);
    }
}

TEST_F(ColumnListBoxTest, ReportedLineSize) {
    const int lineHeight = QFontMetrics(widget()->font()).lineSpacing();
    EXPECT_EQ(reportedSize(), QSize(0, lineHeight)) << "no column yet";
    list->addColumn(0, 25, DT_RIGHT).addColumn(30, 250, DT_LEFT);
    EXPECT_EQ(reportedSize(), QSize(280, lineHeight)) << "without column lines";
    list->setStyle(ColumnListBox::columnLines);
    EXPECT_EQ(reportedSize(), QSize(282, lineHeight)) << "up to the last line";
    list->setHeightMultiplier(3);
    EXPECT_EQ(reportedSize(), QSize(282, 3 * lineHeight));
}

TEST_F(ColumnListBoxTest, NumberRightAlignedNameFromThirtyAndLinesAtTheSeparators) {
    twoColumns();
    list->addAsLast("7 \tMiete").addAsLast("8 \tStrom");
    list->select(1);
    const QColor ink = qt(list->foregroundColor());
    const QColor paper = qt(list->backgroundColor());
    const QImage plain = line(0);
    EXPECT_TRUE(isLine(plain, 27, ink));
    EXPECT_TRUE(isLine(plain, 282, ink));
    EXPECT_FALSE(hasInk(plain, 0, 12, paper)) << "a one-digit number keeps to the right";
    EXPECT_TRUE(hasInk(plain, 12, 25, paper));
    EXPECT_FALSE(hasInk(plain, 25, 27, paper)) << "nothing right of the number column";
    EXPECT_FALSE(hasInk(plain, 28, 30, paper));
    EXPECT_TRUE(hasInk(plain, 30, 60, paper)) << "the name";

    // The selected line in the list's highlight colours, lines included.
    const QImage chosen = line(1);
    const QColor hiliteInk = qt(list->hiliteForegroundColor());
    const QColor hilitePaper = qt(list->hiliteBackgroundColor());
    EXPECT_EQ(chosen.pixelColor(2, chosen.height() / 2), hilitePaper);
    EXPECT_EQ(chosen.pixelColor(200, chosen.height() / 2), hilitePaper);
    EXPECT_TRUE(isLine(chosen, 27, hiliteInk));
    EXPECT_TRUE(isLine(chosen, 282, hiliteInk));

    // A change of selection draws both lines anew.
    list->select(0);
    EXPECT_EQ(line(0).pixelColor(2, 2), hilitePaper);
    EXPECT_EQ(line(1).pixelColor(2, 2), paper);
    EXPECT_TRUE(isLine(line(1), 27, ink));
}

// Pairs of texts that must look the same: how a text is split into pieces.
TEST_F(ColumnListBoxTest, TextsSplitIntoTheSamePiecesLookTheSame) {
    twoColumns();
    struct Case {
        const char* what;
        std::string a, b;
    };
    const Case cases[] = {
        {"trailing blanks are not drawn", "7 \tMiete", "7\tMiete"},
        {"trailing white space of every kind", "7\tMiete \t", "7\tMiete"},
        {"a doubled separator is one TAB in the first piece", "a\t\tb",
         "a\x7f"
         "b"},
        {"pieces after the last column are lost", "1\tMiete\tStrom", "1\tMiete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list->removeAll();
        list->addAsLast(IString(c.a)).addAsLast(IString(c.b));
        EXPECT_EQ(line(0), line(1));
    }
    // A leading blank stays: the name moves to the right.
    list->removeAll();
    list->addAsLast("1\t Miete").addAsLast("1\tMiete");
    EXPECT_NE(line(0), line(1));
}

TEST_F(ColumnListBoxTest, MissingPiecesLeaveColumnsEmptyWithTheirLines) {
    twoColumns();
    list->addAsLast("12").addAsLast("a\t\tb");
    const QColor ink = qt(list->foregroundColor());
    const QColor paper = qt(list->backgroundColor());
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        const QImage image = line(i);
        EXPECT_TRUE(hasInk(image, 0, 25, paper));
        EXPECT_FALSE(hasInk(image, 28, 282, paper)) << "the second column is empty";
        EXPECT_TRUE(isLine(image, 27, ink));
        EXPECT_TRUE(isLine(image, 282, ink));
    }
}

TEST_F(ColumnListBoxTest, LineStylesAndNoColumns) {
    const QColor paper = qt(list->backgroundColor());
    const QColor ink = qt(list->foregroundColor());
    list->addAsLast("7\tMiete");

    // No column: the whole text from the left, no lines.
    QImage image = line(0);
    EXPECT_TRUE(hasInk(image, 0, 8, paper));
    EXPECT_FALSE(isLine(image, 27, ink));

    // Item lines: one along the bottom edge of each line.
    list->setStyle(ColumnListBox::itemLines);
    list->addColumn(0, 25, DT_RIGHT).addColumn(30, 250, DT_LEFT);
    widget()->viewport()->update();
    image = line(0);
    for (int x = 0; x < 282; ++x)
        ASSERT_EQ(image.pixelColor(x, image.height() - 1), ink) << "bottom line at " << x;
    EXPECT_FALSE(isLine(image, 27, ink)) << "no column lines";

    list->setStyle(ColumnListBox::normal);
    widget()->viewport()->update();
    image = line(0);
    EXPECT_NE(image.pixelColor(100, image.height() - 1), ink);
    EXPECT_FALSE(isLine(image, 27, ink));
}

// A column with word breaks goes on on the next line as long as the item has
// room for it.
TEST_F(ColumnListBoxTest, WordBreakColumnsWrapOntoFurtherLines) {
    const QFontMetrics metrics(widget()->font());
    const int width = metrics.horizontalAdvance(QStringLiteral("Strom und")) + 2;
    list->addColumn(0, static_cast<std::uint16_t>(width), DT_LEFT | DT_WORDBREAK);
    list->setHeightMultiplier(2);
    list->addAsLast("Strom und Gas");
    const QColor paper = qt(list->backgroundColor());
    const QImage image = line(0);
    const int lineHeight = metrics.lineSpacing();
    EXPECT_TRUE(hasInk(image.copy(0, 0, width, lineHeight), 0, width, paper));
    EXPECT_TRUE(hasInk(image.copy(0, lineHeight, width, lineHeight), 0, width, paper))
        << "\"Gas\" on the second line";
}

TEST_F(ColumnListBoxTest, TheEditorsLineFormat) {
    EXPECT_EQ(NumberedLine(7, "Miete"), IString("7 \tMiete"));
    EXPECT_EQ(NumberedLine(99, ""), IString("99 \t"));
}
