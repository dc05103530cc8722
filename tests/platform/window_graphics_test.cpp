// Graphic objects, the graphic context that keeps what it drew, and the
// drawing canvas that paints them in lower-left, y-up pixels.

#define UITEST_NO_PROGRAM_RESOURCES
#include <QColor>
#include <QImage>
#include <QWidget>
#include <vector>

#include "platform/core/iexception.h"
#include "platform/window/iapplication.h"
#include "platform/window/icanvas.h"
#include "platform/window/igraphics.h"
#include "tests/support/uitest.h"

namespace {

// Draws graphic objects in two ways and compares what comes out with what was asked for. The first
// tests draw straight into a context of a given size and read back its record of each shape and
// the attributes in force. The canvas tests put graphics into the fixture's list, which the canvas
// already points to, then call picture() to run pending events and grab the widget as an image to
// sample. Others follow a new size to the resize handlers and to the graphics, and a beep to its
// listener.
constexpr IColor kRed{255, 0, 0};
constexpr IColor kGreen{0, 255, 0};
constexpr IColor kBlue{0, 0, 255};
constexpr IColor kGrey{200, 200, 200};

using Attributes = IGraphicAttributes;

class GraphicsTest : public UiTest {};

// Draws with the context as it finds it, changing its pen width, and notes
// the size and the attributes it was given.
class Probe : public IGraphic {
  public:
    explicit Probe(int width = 7) : width(width) {}
    int width;
    std::vector<ISize> sizes;
    std::vector<Attributes> seen;

  protected:
    // The attributes are noted before the pen width changes, so seen holds what the probe was
    // handed, while the recorded line carries the width it set itself.
    void draw(IGraphicContext& context) override {
        sizes.push_back(context.size());
        seen.push_back(context.attributes());
        context.setPenWidth(width);
        context.drawLine(IPoint{1, 2}, IPoint{3, 4});
    }
};

TEST_F(GraphicsTest, ContextKeepsEachObjectWithTheAttributesItWasDrawnWith) {
    IGraphicContext context(ISize{200, 100});
    context.setPenColor(kRed).setPenWidth(3).setPenType(Attributes::shortDash);
    IGLine(IPoint{0, 0}, IPoint{10, 20}).drawOn(context);
    context.setFillColor(kGreen).setDrawOperation(Attributes::fill);
    IGRectangle(IPoint{40, 30}, IPoint{5, 6}).drawOn(context);
    context.setPenColor(kBlue);
    IGString("Mär"_cp, IPoint{7, 8}).drawOn(context);

    // The context's settings pile up from shape to shape, so each expected set starts as a copy of
    // the one before: the box keeps the line's red, three wide, dashed pen, and the text differs
    // from the box by its blue pen alone.
    Attributes line;
    line.penColor = kRed;
    line.penWidth = 3;
    line.penType = Attributes::shortDash;
    Attributes box = line;
    box.fillColor = kGreen;
    box.drawOperation = Attributes::fill;
    Attributes text = box;
    text.penColor = kBlue;
    const std::vector<IDrawnGraphic> expected = {
        {IDrawnGraphic::line, {0, 0}, {10, 20}, IString(), line},
        // The corners as lower-left and upper-right, whichever way given.
        {IDrawnGraphic::rectangle, {5, 6}, {40, 30}, IString(), box},
        {IDrawnGraphic::string, {7, 8}, {7, 8}, "Mär"_cp, text},
    };
    EXPECT_EQ(context.drawn(), expected);
}

TEST_F(GraphicsTest, ABundleChangesOnlyWhatItSetsAndOnlyWhileItsGraphicDraws) {
    IGraphicContext context(ISize{50, 40});
    context.setPenColor(kRed).setFillColor(kGreen).setPenWidth(2);
    // A copy, taken before anything draws, because drawing the list changes the context.
    const Attributes before = context.attributes();

    Probe plain(7), bundled(9);
    bundled.setGraphicBundle(
        IGraphicBundle().setPenColor(kBlue).setFillPattern(Attributes::hollow));
    EXPECT_FALSE(plain.hasGraphicBundle());
    // Asking for a bundle that was never set throws, so hasGraphicBundle() has to be asked first.
    EXPECT_THROW(plain.graphicBundle(), IException);
    IGList list;
    // The same probe goes in twice, and both draws land in its one seen vector. The pen width runs
    // 2, then 7 from plain, 9 inside bundled, back to 7, and the last plain finds 7.
    list.addAsLast(plain).addAsLast(bundled).addAsLast(plain);
    EXPECT_EQ(list.numberOfElements(), 3u);
    list.drawOn(context);

    // What a graphic without a bundle changes stays; a graphic with one
    // leaves the context as it found it.
    Attributes afterPlain = before;
    afterPlain.penWidth = 7;
    Attributes withBundle = afterPlain;
    withBundle.penColor = kBlue;
    withBundle.fillPattern = Attributes::hollow;
    ASSERT_EQ(plain.seen.size(), 2u);
    EXPECT_EQ(plain.seen[0], before);
    ASSERT_EQ(bundled.seen.size(), 1u);
    EXPECT_EQ(bundled.seen[0], withBundle);
    EXPECT_EQ(plain.seen[1], afterPlain);
    EXPECT_EQ(context.attributes(), afterPlain);
    ASSERT_EQ(context.drawn().size(), 3u);
    // The record keeps the 9 that the bundled probe set while drawing, although the context is
    // back at 7 by now.
    EXPECT_EQ(context.drawn()[1].attributes.penWidth, 9);
    EXPECT_EQ(context.drawn()[1].attributes.penColor, kBlue);
}

// A frame with a drawing canvas as its client, shown.
class CanvasTest : public GraphicsTest {
  protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        frame = std::make_unique<IFrameWindow>(9500, IWindow::desktop(), nullptr);
        canvas = std::make_unique<IDrawingCanvas>(9501, frame.get(), frame.get());
        frame->setClient(canvas.get());
        canvas->setBackgroundColor(kGrey);
        // The canvas is given the address of the still empty list; what a test adds later shows up
        // at the next paint.
        canvas->setGraphicList(&list);
        frame->show();
        uitest::processEvents();
    }
    void TearDown() override {
        // Taken down in the reverse order of the set-up: the frame lets go of its client before
        // the canvas is destroyed, and the canvas goes before the frame it was built on.
        frame->setClient(nullptr);
        canvas.reset();
        frame.reset();
        GraphicsTest::TearDown();
    }
    // The events run first so that pending size changes are settled; grab() then paints the widget
    // itself, so a test needs no refresh before calling this.
    QImage picture() {
        uitest::processEvents();
        return canvas->widget()->grab().toImage();
    }
    static QColor qt(IColor c) { return QColor(c.red, c.green, c.blue); }

    IGList list;
    std::unique_ptr<IFrameWindow> frame;
    std::unique_ptr<IDrawingCanvas> canvas;
};

TEST_F(CanvasTest, PaintsFromTheLowerLeftCornerWithYUp) {
    IGLine bottom(IPoint{0, 0}, IPoint{30, 0});
    IGLine left(IPoint{0, 0}, IPoint{0, 30});
    IGRectangle box(IPoint{40, 10}, IPoint{60, 20});
    bottom.setGraphicBundle(IGraphicBundle().setPenColor(kRed));
    left.setGraphicBundle(IGraphicBundle().setPenColor(kGreen));
    box.setGraphicBundle(IGraphicBundle().setPenColor(kBlue).setFillColor(kRed));
    list.addAsLast(bottom).addAsLast(left).addAsLast(box);
    const QImage image = picture();
    const int h = image.height();
    // The samples below count one image row per canvas pixel, so a scaled grab has to stop the
    // test here. Height y lies in image row h - 1 - y: y 20 is row h - 21.
    ASSERT_EQ(h, canvas->size().height);
    EXPECT_EQ(image.pixelColor(15, h - 1), qt(kRed));  // y 0 is the bottom row
    EXPECT_EQ(image.pixelColor(0, h - 1 - 20), qt(kGreen));
    // One row above the line is background already, so the default pen is one pixel wide.
    EXPECT_EQ(image.pixelColor(15, h - 2), qt(kGrey));       // the background
    EXPECT_EQ(image.pixelColor(50, h - 1 - 15), qt(kRed));   // filled
    EXPECT_EQ(image.pixelColor(40, h - 1 - 15), qt(kBlue));  // outlined
    EXPECT_EQ(image.pixelColor(50, h - 1 - 20), qt(kBlue));
    EXPECT_EQ(image.pixelColor(50, h - 1 - 10), qt(kBlue));
    EXPECT_EQ(image.pixelColor(50, h - 1 - 22), qt(kGrey));
    // Both corners belong to the box: its right edge lies in column 60 itself, and column 61 is
    // outside.
    EXPECT_EQ(image.pixelColor(60, h - 1 - 15), qt(kBlue));
    EXPECT_EQ(image.pixelColor(61, h - 1 - 15), qt(kGrey));
    // The paint kept what it drew.
    ASSERT_EQ(canvas->drawnGraphics().size(), 3u);
    EXPECT_EQ(canvas->drawnGraphics()[2].kind, IDrawnGraphic::rectangle);
    EXPECT_EQ(canvas->drawnGraphics()[2].attributes.fillColor, kRed);
}

TEST_F(CanvasTest, HollowOrFrameOnlyRectanglesAreNotFilled) {
    IGRectangle hollow(IPoint{10, 10}, IPoint{30, 30});
    // The red fill colour is set on purpose: if the pattern were ignored, the middle would come
    // out red instead of grey.
    hollow.setGraphicBundle(IGraphicBundle().setFillColor(kRed).setFillPattern(Attributes::hollow));
    list.addAsLast(hollow);
    QImage image = picture();
    EXPECT_EQ(image.pixelColor(20, image.height() - 1 - 20), qt(kGrey));
    // The bundle names no pen colour, so the outline shows the default black.
    EXPECT_EQ(image.pixelColor(10, image.height() - 1 - 20), qt(IColor::black()));
}

// An "L" upright and not mirrored: its foot at the bottom, its stem on the
// left, standing on the baseline.
TEST_F(CanvasTest, TextStandsUprightOnItsBaseline) {
    IGString letter("L", IPoint{20, 15});
    letter.setGraphicBundle(IGraphicBundle().setPenColor(IColor::black()));
    list.addAsLast(letter);
    const QImage image = picture();
    const int h = image.height();
    // The bounds start inside out, so the first dark pixel sets all four, and bottom stays -1 if
    // there is none. The limit of 100 leaves out the background, whose grey is 200.
    int top = h, bottom = -1, left = image.width(), right = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(bottom, 0) << "nothing drawn";
    // An L has nothing below the baseline, so its lowest dark row is the baseline itself: y 15,
    // image row h - 16.
    EXPECT_EQ(bottom, h - 1 - 15) << "the glyph stands on row 15 from the bottom";
    EXPECT_GE(left, 20);
    EXPECT_LT(bottom - top + 1, IGString::maxCharHeight());
    const auto darkInRow = [&](int y) {
        int n = 0;
        for (int x = left; x <= right; ++x) n += qGray(image.pixel(x, y)) < 100;
        return n;
    };
    const auto darkInColumn = [&](int x) {
        int n = 0;
        for (int y = top; y <= bottom; ++y) n += qGray(image.pixel(x, y)) < 100;
        return n;
    };
    // The foot fills the bottom row while the top row crosses just the stem; upside down, the
    // counts would swap.
    EXPECT_GT(darkInRow(bottom), darkInRow(top));
    // The left column runs the height of the stem, the right one meets just the end of the foot; a
    // mirrored letter would fail here.
    EXPECT_GT(darkInColumn(left), darkInColumn(right));
    EXPECT_GT(IGString::textWidth("LL"), IGString::textWidth("L"));
}

// Notes the canvas sizes its resize handler is told.
class Sizes : public IResizeHandler {
  public:
    std::vector<ISize> sizes;

  protected:
    bool windowResize(IResizeEvent& event) override {
        sizes.push_back(event.newSize());
        // False leaves the event unclaimed; the handler just listens.
        return false;
    }
};

TEST_F(CanvasTest, EachNewSizeReachesTheHandlersBeforeThePaintThatFollows) {
    Sizes sizes;
    sizes.handleEventsFor(canvas.get());
    Probe probe;
    list.addAsLast(probe);
    frame->sizeTo(ISize{420, 330});
    picture();
    ASSERT_FALSE(sizes.sizes.empty());
    // The size is read back from the canvas, since 420 by 330 was asked of the frame and not of
    // its client.
    const ISize now = canvas->size();
    EXPECT_EQ(sizes.sizes.back(), now);
    ASSERT_FALSE(probe.sizes.empty());
    EXPECT_EQ(probe.sizes.back(), now);
    // Counted after the first picture has settled the new size, so that the refresh and second
    // paint can be seen to add nothing.
    const std::size_t told = sizes.sizes.size();
    canvas->refresh();
    picture();
    EXPECT_EQ(sizes.sizes.size(), told) << "a paint without a new size tells nothing";
    // The handler is a local and the canvas lives until TearDown, so it must be detached before
    // the test returns.
    sizes.stopHandlingEventsFor(canvas.get());
}

// A canvas's new size is the canvas's own: its frame, which did not change,
// is told nothing.
TEST_F(CanvasTest, ANewSizeOfTheCanvasAloneDoesNotReachItsFrame) {
    Sizes canvasSizes, frameSizes;
    canvasSizes.handleEventsFor(canvas.get());
    // Attached after SetUp has shown the frame and run its events, so the sizes from opening the
    // window are not counted.
    frameSizes.handleEventsFor(frame.get());
    canvas->sizeTo(ISize{200, 150});
    uitest::processEvents();
    ASSERT_FALSE(canvasSizes.sizes.empty());
    // The first size told is the one compared, so a later change of layout would not disturb the
    // check.
    EXPECT_EQ(canvasSizes.sizes.front(), (ISize{200, 150}));
    EXPECT_TRUE(frameSizes.sizes.empty());
    frameSizes.stopHandlingEventsFor(frame.get());
    canvasSizes.stopHandlingEventsFor(canvas.get());
}

TEST_F(GraphicsTest, BeepsReachTheirListenerWithPitchAndLength) {
    std::vector<std::pair<int, int>> heard;
    IApplication::setBeepListener([&](int hz, int ms) { heard.emplace_back(hz, ms); });
    IApplication::beep(1500, 250);
    // The listener holds a reference to the local vector and is set on the application, not on an
    // object of this test, so it has to go before the test ends. The 440 beep after it must leave
    // the record at one entry.
    IApplication::setBeepListener(nullptr);
    IApplication::beep(440, 10);
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{1500, 250}}));
}

}  // namespace
