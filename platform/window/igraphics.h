#pragma once

// 2-D graphic objects (lines, rectangles, strings and lists of them) and the
// graphic context they draw on. Coordinates are pixels of the drawing canvas
// with the origin at its lower-left corner and y growing upward; the canvas
// maps every point when it paints, so text stands upright.
//
// A context keeps what was drawn on it, each object with the attributes it
// was drawn with, in drawing order: the canvas paints from it and the tests
// read it.

#include <optional>
#include <vector>

#include "platform/core/istring.h"
#include "platform/window/iwindow.h"

class QPainter;

// The attributes a context draws with.
struct IGraphicAttributes {
    enum PenType { solid, shortDash };
    enum FillPattern { filled, hollow };
    // What a closed figure gets: its inside filled, its outline drawn, or both.
    enum DrawOperation { fill, frame, fillAndFrame };

    IColor penColor = IColor::black();
    IColor fillColor = IColor::white();
    int penWidth = 1;
    PenType penType = solid;
    FillPattern fillPattern = filled;
    DrawOperation drawOperation = fillAndFrame;

    friend bool operator==(const IGraphicAttributes&, const IGraphicAttributes&) = default;
};

// Some of the attributes, given to a graphic: only those set here change the
// context it draws on.
class IGraphicBundle {
  public:
    IGraphicBundle& setPenColor(IColor color);
    IGraphicBundle& setFillColor(IColor color);
    IGraphicBundle& setFillPattern(IGraphicAttributes::FillPattern pattern);
    // Changes what the bundle sets in `attributes`.
    void applyTo(IGraphicAttributes& attributes) const;

  private:
    std::optional<IColor> penColor_, fillColor_;
    std::optional<IGraphicAttributes::FillPattern> fillPattern_;
};

// One object as it was drawn.
struct IDrawnGraphic {
    enum Kind { line, rectangle, string };
    Kind kind = line;
    // A line's ends; a rectangle's lower-left and upper-right corners; the
    // start of a string's baseline (in `from`).
    IPoint from, to;
    IString text;
    IGraphicAttributes attributes;

    friend bool operator==(const IDrawnGraphic&, const IDrawnGraphic&) = default;
};

class IGraphicContext {
  public:
    // A context for a canvas of `size` that keeps what is drawn and paints
    // nothing.
    explicit IGraphicContext(ISize size);
    // One that also paints on `painter`, whose device is `size` large.
    IGraphicContext(ISize size, QPainter& painter);
    IGraphicContext(const IGraphicContext&) = delete;
    IGraphicContext& operator=(const IGraphicContext&) = delete;

    ISize size() const { return size_; }

    const IGraphicAttributes& attributes() const { return attributes_; }
    IGraphicContext& setAttributes(const IGraphicAttributes& attributes);
    IGraphicContext& setPenColor(IColor color);
    IGraphicContext& setFillColor(IColor color);
    IGraphicContext& setPenWidth(int pixels);
    IGraphicContext& setPenType(IGraphicAttributes::PenType type);
    IGraphicContext& setFillPattern(IGraphicAttributes::FillPattern pattern);
    IGraphicContext& setDrawOperation(IGraphicAttributes::DrawOperation operation);
    IColor penColor() const { return attributes_.penColor; }
    IColor fillColor() const { return attributes_.fillColor; }
    int penWidth() const { return attributes_.penWidth; }
    IGraphicAttributes::PenType penType() const { return attributes_.penType; }
    IGraphicAttributes::DrawOperation drawOperation() const { return attributes_.drawOperation; }

    // The primitives the graphic objects draw with.
    void drawLine(IPoint from, IPoint to);
    void drawRectangle(IPoint lowerLeft, IPoint upperRight);
    void drawString(const IString& text, IPoint baselineStart);

    const std::vector<IDrawnGraphic>& drawn() const { return drawn_; }
    std::vector<IDrawnGraphic> takeDrawn() { return std::move(drawn_); }

  private:
    void paint(const IDrawnGraphic& graphic);

    ISize size_;
    QPainter* painter_ = nullptr;
    IGraphicAttributes attributes_;
    std::vector<IDrawnGraphic> drawn_;
};

class IGraphic {
  public:
    IGraphic() = default;
    virtual ~IGraphic();
    IGraphic(const IGraphic&) = default;
    IGraphic& operator=(const IGraphic&) = default;

    // Draws the graphic with its bundle, if it has one, on top of the
    // context's attributes; the context's attributes are as before after.
    virtual IGraphic& drawOn(IGraphicContext& context);

    IGraphic& setGraphicBundle(const IGraphicBundle& bundle);
    bool hasGraphicBundle() const { return bundle_.has_value(); }
    const IGraphicBundle& graphicBundle() const;

  protected:
    // What the graphic draws, with the attributes in force.
    virtual void draw(IGraphicContext& context) {}

  private:
    std::optional<IGraphicBundle> bundle_;
};

class IGLine : public IGraphic {
  public:
    IGLine(IPoint from, IPoint to) : from_(from), to_(to) {}

  protected:
    void draw(IGraphicContext& context) override;

  private:
    IPoint from_, to_;
};

// The rectangle between two corners, filled and outlined as the context's
// draw operation says.
class IGRectangle : public IGraphic {
  public:
    IGRectangle(IPoint corner, IPoint oppositeCorner);

  protected:
    void draw(IGraphicContext& context) override;

  private:
    IPoint lowerLeft_, upperRight_;
};

// A text in the pen colour, starting on its baseline at `baselineStart`, in
// the screen's default font.
class IGString : public IGraphic {
  public:
    IGString(const IString& text, IPoint baselineStart) : text_(text), at_(baselineStart) {}

    // Measures in the font the strings are drawn in (an application must
    // exist): the text's width and the font's largest character height.
    static int textWidth(const IString& text);
    static int maxCharHeight();

  protected:
    void draw(IGraphicContext& context) override;

  private:
    IString text_;
    IPoint at_;
};

// Graphics drawn in the order they were added; the list holds them by
// reference, their owners keep them alive.
class IGList : public IGraphic {
  public:
    IGList& addAsLast(IGraphic& graphic);
    IGList& removeAll();
    std::size_t numberOfElements() const { return graphics_.size(); }

  protected:
    void draw(IGraphicContext& context) override;

  private:
    std::vector<IGraphic*> graphics_;
};
