#pragma once

// A container of objects shown in details view: one line per object, one
// column per field, with headings, per-column alignment and separators,
// single selection, and an optional split bar that divides the columns into a
// left and a right pane, each scrolling sideways on its own while both scroll
// up and down together.
//
// Positions of objects count from 1 (the rule for those outside the list is
// in icontrols.h). A right click or the menu key over the
// container asks the IMenuHandlers attached to it for a pop-up menu.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/window/icontrols.h"

class IContainerModel;

// One line of a container. The program derives its own objects from it and
// names their fields in the columns. A container owns the objects added to it.
class IContainerObject {
  public:
    IContainerObject() = default;
    explicit IContainerObject(const IString& iconText) { setIconText(iconText); }
    virtual ~IContainerObject();
    IContainerObject(const IContainerObject&) = delete;
    IContainerObject& operator=(const IContainerObject&) = delete;

    // The object's icon text; the details view does not show it.
    const IString& iconText() const;
    IContainerObject& setIconText(const IString& text);

  private:
    friend class IContainerModel;
    // Kept only when there is one: lists of many lines seldom have any, and
    // a smaller object is quicker to make and to go through.
    std::unique_ptr<IString> iconText_;
    // The container that holds the object and the object's order key there:
    // finding an object's position needs no search through the others.
    const IContainerModel* holder_ = nullptr;
    std::uint64_t order_ = 0;
};

// A details-view column: which text of an object it shows, its heading, how
// the data is aligned and which separators are drawn. A container takes a
// copy of the column when it is added, so set it up first.
class IContainerColumn {
  public:
    enum HorizontalAlignment { defaultHorizontal, left, centered, right };
    enum VerticalAlignment { defaultVertical, top, middle, bottom };
    enum Separator : unsigned {
        noSeparator = 0,
        verticalSeparator = 1u << 0,    // a line after the column
        horizontalSeparator = 1u << 1,  // a line under each of its cells
    };
    using Data = std::function<IString(const IContainerObject&)>;

    explicit IContainerColumn(Data data) : data_(std::move(data)) {}
    // A text field of the program's object class.
    template <class Object>
    explicit IContainerColumn(IString Object::*field)
        : field_([field](const IContainerObject& o) -> const IString& {
              return static_cast<const Object&>(o).*field;
          }) {}
    // A text the program's object class keeps and hands out, e.g.
    // &NoteObject::amount.
    template <class Object>
    explicit IContainerColumn(const IString& (Object::*text)() const)
        : field_([text](const IContainerObject& o) -> const IString& {
              return (static_cast<const Object&>(o).*text)();
          }) {}

    IContainerColumn& setHeadingText(const IString& text) {
        heading_ = text;
        return *this;
    }
    IContainerColumn& justifyData(VerticalAlignment vertical, HorizontalAlignment horizontal) {
        vertical_ = vertical;
        horizontal_ = horizontal;
        return *this;
    }
    IContainerColumn& showSeparators(unsigned separators) {
        separators_ = separators;
        return *this;
    }

    const IString& headingText() const { return heading_; }
    VerticalAlignment verticalAlignment() const { return vertical_; }
    HorizontalAlignment horizontalAlignment() const { return horizontal_; }
    unsigned separators() const { return separators_; }
    IString textOf(const IContainerObject& object) const {
        if (field_) return field_(object);
        return data_ ? data_(object) : IString();
    }
    // Whether the column hands out a text its objects keep (a field or an
    // accessor) rather than making one.
    bool handsOut() const { return static_cast<bool>(field_); }

  private:
    friend class IContainerModel;
    // A field is read where it stands, so measuring many lines copies no text.
    using Field = std::function<const IString&(const IContainerObject&)>;
    Data data_;
    Field field_;
    IString heading_;
    VerticalAlignment vertical_ = defaultVertical;
    HorizontalAlignment horizontal_ = defaultHorizontal;
    unsigned separators_ = noSeparator;
};

class IContainerControl : public IControl {
  public:
    // A new, empty container inside `parent` (for frames without a template).
    IContainerControl(int id, IWindow* parent, IWindow* owner);
    // Destroys the objects it still holds.
    ~IContainerControl() override;

    // Columns, in the order they are added. Changes to a column after it was
    // added do not reach the container.
    IContainerControl& addColumn(const IContainerColumn& column);
    std::size_t columnCount() const;
    // Details view is the only view; it shows the headings.
    IContainerControl& showDetailsView();
    // A line under the column headings.
    IContainerControl& showTitleSeparator(bool show = true);
    bool hasTitleSeparator() const;

    // A split bar after column `lastLeftColumn` (1-based; that column and the
    // ones before it form the left pane), `position` pixels from the
    // container's left edge. The user may drag it; detailsViewSplit gives
    // where it stands now.
    IContainerControl& setDetailsViewSplit(std::size_t lastLeftColumn, int position);
    int detailsViewSplit() const;
    // Where the split bar must stand at least for the first columns to show
    // `texts` (one per column, from the first) whole in the left pane, in
    // the container's font: the columns before the last as wide as they are
    // made for such a text, the last with its text margins.
    int detailsViewSplitFor(const std::vector<IString>& texts) const;

    // Objects. Each add takes ownership (and destroys the object when memory
    // for it runs out, raising IOutOfCollectionMemory with the container as
    // it was); remove destroys the object. Finding
    // an object's position takes logarithmic time and adding one at the end
    // constant time, so filling the container is linear; the panes learn of
    // objects added at the end in one batch, before they next draw.
    IContainerControl& addObject(IContainerObject* object);
    // Objects in a container already (this or another one) or null are
    // refused before any is added; otherwise all are added at the end, in
    // their order, and owned from here on.
    IContainerControl& addObjects(const std::vector<IContainerObject*>& objects);
    // Right after `after`; at the end when `after` is not in the container.
    IContainerControl& addObjectAfter(IContainerObject* object, IContainerObject* after);
    // Room for `count` objects in all, taken now: adding objects up to that
    // count then runs out of memory nowhere, neither in the add nor when the
    // panes learn of the objects; deleting all objects keeps the room.
    // Raises IOutOfCollectionMemory, with nothing changed, when there is
    // none.
    IContainerControl& reserveObjects(std::size_t count);
    IContainerControl& removeObject(IContainerObject* object);
    IContainerControl& deleteAllObjects();
    std::size_t objectCount() const;
    // 1 to objectCount.
    IContainerObject* objectAtPosition(std::size_t position) const;
    // 0 when the object is not in the container.
    std::size_t positionOf(const IContainerObject* object) const;

    // Single selection: selecting an object deselects the others. The
    // selection is the same in both panes, and it never moves by itself: an
    // object removed while selected leaves nothing selected.
    bool isSelected(const IContainerObject* object) const;
    IContainerControl& setSelected(IContainerObject* object, bool selected = true);
    // The selected objects in their order (one at most).
    std::vector<IContainerObject*> selectedObjects() const;

    // The text a column shows for the object at a position (for tests and
    // printing what is shown).
    IString cellText(std::size_t position, std::size_t column) const;

  private:
    IContainerModel* model() const;
};
