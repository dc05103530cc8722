/*
 * Graphic objects break down into three primitives (line, rectangle, string), and a context
 * records each one with a copy of the attributes in force at that moment. If the context has a
 * painter, the primitive just recorded is painted at once, and only that step turns y over for Qt.
 * Objects are drawn through drawOn(), which lays the object's bundle over the context's
 * attributes, calls draw() and puts the old attributes back. A list draws its members the same
 * way, so its own bundle reaches them and a member's bundle wins over it. Text widths are cached
 * for the same font that painting uses.
 */
#include "platform/window/igraphics.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/core/iexception.h"
#include "platform/window/windowprivate.h"

namespace {

QColor toQColor(IColor c) {
    return QColor(c.red, c.green, c.blue);
}

// Graphic strings are drawn and measured in the application's font, the one
// every window of the program shows its texts in.
QFont screenFont() {
    return QApplication::font();
}

QPen penFor(const IGraphicAttributes& a) {
    QPen pen(toQColor(a.penColor));
    // setPenWidth() keeps the width at 1 or more, but setAttributes() takes it unchecked, and a
    // width of 0 would break the division below.
    pen.setWidth(std::max(1, a.penWidth));
    if (a.penType == IGraphicAttributes::shortDash) {
        // Dashes of four pixels whatever the width (Qt counts in widths).
        const qreal unit = 4.0 / pen.width();
        // Width 1 gives a unit of 4 and width 2 a unit of 2, so both come out as 4 pixels on and 4
        // off.
        pen.setDashPattern({unit, unit});
        // Any other cap would lengthen each dash by half the pen width at both ends and eat into
        // the gaps.
        pen.setCapStyle(Qt::FlatCap);
    } else {
        // Wide segments meet without gaps, and a segment of no length shows
        // as a dot.
        pen.setCapStyle(pen.width() > 1 ? Qt::RoundCap : Qt::SquareCap);
    }
    // Mitred joins keep the corners of a wide rectangle outline square.
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

}  // namespace

// IGraphicBundle

IGraphicBundle& IGraphicBundle::setPenColor(IColor color) {
    penColor_ = color;
    return *this;
}

IGraphicBundle& IGraphicBundle::setFillColor(IColor color) {
    fillColor_ = color;
    return *this;
}

IGraphicBundle& IGraphicBundle::setFillPattern(IGraphicAttributes::FillPattern pattern) {
    fillPattern_ = pattern;
    return *this;
}

// An attribute the bundle does not set keeps the value it has in `attributes`.
void IGraphicBundle::applyTo(IGraphicAttributes& attributes) const {
    if (penColor_) attributes.penColor = *penColor_;
    if (fillColor_) attributes.fillColor = *fillColor_;
    if (fillPattern_) attributes.fillPattern = *fillPattern_;
}

// IGraphicContext

IGraphicContext::IGraphicContext(ISize size) : size_(size) {}

// The painter is borrowed and must outlive the context. Its font is set once here, so that painted
// strings match what IGString measures.
IGraphicContext::IGraphicContext(ISize size, QPainter& painter) : size_(size), painter_(&painter) {
    painter_->setFont(screenFont());
}

IGraphicContext& IGraphicContext::setAttributes(const IGraphicAttributes& attributes) {
    attributes_ = attributes;
    return *this;
}

IGraphicContext& IGraphicContext::setPenColor(IColor color) {
    attributes_.penColor = color;
    return *this;
}

IGraphicContext& IGraphicContext::setFillColor(IColor color) {
    attributes_.fillColor = color;
    return *this;
}

IGraphicContext& IGraphicContext::setPenWidth(int pixels) {
    attributes_.penWidth = std::max(1, pixels);
    return *this;
}

IGraphicContext& IGraphicContext::setPenType(IGraphicAttributes::PenType type) {
    attributes_.penType = type;
    return *this;
}

IGraphicContext& IGraphicContext::setFillPattern(IGraphicAttributes::FillPattern pattern) {
    attributes_.fillPattern = pattern;
    return *this;
}

IGraphicContext& IGraphicContext::setDrawOperation(IGraphicAttributes::DrawOperation operation) {
    attributes_.drawOperation = operation;
    return *this;
}

void IGraphicContext::drawLine(IPoint from, IPoint to) {
    // The attributes are copied into the record, so later setter calls do not change what was
    // drawn. Painting then reads that record, which keeps the canvas and drawn() in step.
    drawn_.push_back({IDrawnGraphic::line, from, to, IString(), attributes_});
    if (painter_) paint(drawn_.back());
}

void IGraphicContext::drawRectangle(IPoint lowerLeft, IPoint upperRight) {
    drawn_.push_back({IDrawnGraphic::rectangle, lowerLeft, upperRight, IString(), attributes_});
    if (painter_) paint(drawn_.back());
}

void IGraphicContext::drawString(const IString& text, IPoint baselineStart) {
    drawn_.push_back({IDrawnGraphic::string, baselineStart, baselineStart, text, attributes_});
    if (painter_) paint(drawn_.back());
}

// Pixel row y from the bottom is Qt's row height - 1 - y.
void IGraphicContext::paint(const IDrawnGraphic& g) {
    QPainter& p = *painter_;
    const int h = size_.height;
    // With a height of 100, y 0 becomes row 99 and y 99 becomes row 0.
    const auto at = [h](IPoint point) { return QPoint(point.x, h - 1 - point.y); };
    const IGraphicAttributes& a = g.attributes;
    switch (g.kind) {
        case IDrawnGraphic::line:
            p.setPen(penFor(a));
            p.drawLine(at(g.from), at(g.to));
            break;
        case IDrawnGraphic::rectangle: {
            // A QRect made from two points includes both of them. In a height of 10, corners (2,3)
            // and (5,7) give rows 2 to 6 and columns 2 to 5. The min and max are needed because
            // drawRectangle() accepts its corners in any order.
            const QRect box(QPoint(std::min(g.from.x, g.to.x), h - 1 - std::max(g.from.y, g.to.y)),
                            QPoint(std::max(g.from.x, g.to.x), h - 1 - std::min(g.from.y, g.to.y)));
            // A hollow pattern leaves the inside alone even when the operation is `fill`; such a
            // rectangle is recorded but paints nothing.
            if (a.drawOperation != IGraphicAttributes::frame &&
                a.fillPattern == IGraphicAttributes::filled)
                p.fillRect(box, toQColor(a.fillColor));
            if (a.drawOperation != IGraphicAttributes::fill) {
                // The outline runs through the corner pixels of the box itself. Qt's drawRect()
                // would put the right and bottom edges one pixel further out.
                const QPoint corners[4] = {box.topLeft(), box.topRight(), box.bottomRight(),
                                           box.bottomLeft()};
                p.setPen(penFor(a));
                // Without this the polygon would be filled with whatever brush the painter holds.
                p.setBrush(Qt::NoBrush);
                p.drawPolygon(corners, 4);
            }
            break;
        }
        case IDrawnGraphic::string:
            // The baseline lies under the bottom row of the glyphs, which
            // stand on row y.
            p.setPen(toQColor(a.penColor));
            // This is one more than at() gives: with a height of 100 and y 10, the baseline is 90
            // while row 10 itself is 89.
            p.drawText(QPoint(g.from.x, h - g.from.y), vlx::toQt(g.text));
            break;
    }
}

// IGraphic

IGraphic::~IGraphic() = default;

IGraphic& IGraphic::drawOn(IGraphicContext& context) {
    // Without a bundle the graphic takes the context's attributes as they are, including those of
    // an enclosing list.
    if (!bundle_) {
        draw(context);
        return *this;
    }
    // This has to be a copy: attributes() returns a reference to the very member that
    // setAttributes() overwrites.
    const IGraphicAttributes before = context.attributes();
    IGraphicAttributes mine = before;
    bundle_->applyTo(mine);
    context.setAttributes(mine);
    draw(context);
    context.setAttributes(before);
    return *this;
}

IGraphic& IGraphic::setGraphicBundle(const IGraphicBundle& bundle) {
    bundle_ = bundle;
    return *this;
}

const IGraphicBundle& IGraphic::graphicBundle() const {
    // Ask hasGraphicBundle() first when a graphic may have none.
    if (!bundle_) throw IInvalidRequest("graphic without an attribute bundle");
    return *bundle_;
}

void IGLine::draw(IGraphicContext& context) {
    context.drawLine(from_, to_);
}

// Sorts the coordinates, so any two opposite corners will do: (5,1) and (2,8) become (2,1) and
// (5,8).
IGRectangle::IGRectangle(IPoint corner, IPoint oppositeCorner)
    : lowerLeft_{std::min(corner.x, oppositeCorner.x), std::min(corner.y, oppositeCorner.y)},
      upperRight_{std::max(corner.x, oppositeCorner.x), std::max(corner.y, oppositeCorner.y)} {}

void IGRectangle::draw(IGraphicContext& context) {
    context.drawRectangle(lowerLeft_, upperRight_);
}

namespace {
// Measuring a text shapes it, which costs more than drawing a short line; a
// drawing measures the same labels at every paint, so their widths are kept
// for as long as the font stays.
struct Measures {
    QFont font;
    std::optional<QFontMetrics> metrics;
    std::unordered_map<std::string, int> widths;

    static Measures& now() {
        static Measures measures;
        const QFont current = screenFont();
        // True on the first call, when there are no metrics yet, and after the application's font
        // has changed. The stored widths hold for one font only, so they are dropped together with
        // the old metrics.
        if (!measures.metrics || !(current == measures.font)) {
            measures.font = current;
            measures.metrics.emplace(current);
            measures.widths.clear();
        }
        return measures;
    }
};
}  // namespace

int IGString::textWidth(const IString& text) {
    Measures& m = Measures::now();
    if (auto it = m.widths.find(text.bytes()); it != m.widths.end()) return it->second;
    // Only so many texts are kept; a long run of different ones starts over.
    if (m.widths.size() >= 1024) m.widths.clear();
    const int width = m.metrics->horizontalAdvance(vlx::toQt(text));
    m.widths.emplace(text.bytes(), width);
    return width;
}

// The height is the font's ascent plus descent, the same for every text.
int IGString::maxCharHeight() {
    return Measures::now().metrics->height();
}

void IGString::draw(IGraphicContext& context) {
    context.drawString(text_, at_);
}

// A graphic added twice is drawn twice. A list must not contain itself, even through another list,
// or drawing would never end.
IGList& IGList::addAsLast(IGraphic& graphic) {
    graphics_.push_back(&graphic);
    return *this;
}

// Drops only the pointers; the graphics themselves are left untouched.
IGList& IGList::removeAll() {
    graphics_.clear();
    return *this;
}

void IGList::draw(IGraphicContext& context) {
    // Calling drawOn() rather than draw() applies each member's own bundle and undoes it before
    // the next member is drawn.
    for (IGraphic* graphic : graphics_) graphic->drawOn(context);
}
