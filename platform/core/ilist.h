#pragma once

#include <cstddef>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/core/iexception.h"

// The ordered list of every collection: 1-based positions, value semantics,
// cursors. Elements are held contiguously; a reference or cursor into the list
// stays valid until the list is changed.
template <class Element>
class ILinkedSequence {
  public:
    class Cursor {
      public:
        explicit Cursor(const ILinkedSequence& list) : list_(&list) {}
        bool setToFirst() {
            position_ = list_->elements_.empty() ? 0 : 1;
            return position_ != 0;
        }
        bool setToNext() {
            if (!isValid()) throw ICursorInvalidException("ILinkedSequence::Cursor::setToNext");
            position_ = position_ < list_->elements_.size() ? position_ + 1 : 0;
            return position_ != 0;
        }
        bool isValid() const { return position_ != 0 && position_ <= list_->elements_.size(); }
        void invalidate() { position_ = 0; }
        const Element& element() const { return list_->elementAt(*this); }
        std::size_t position() const { return position_; }

      private:
        friend class ILinkedSequence;
        const ILinkedSequence* list_;
        std::size_t position_ = 0;
    };

    // The hint sets no limit; it only reserves room.
    explicit ILinkedSequence(std::size_t sizeHint = 100) {
        guard([&] { elements_.reserve(sizeHint); });
    }
    // Copying makes new elements, so running out of memory is the list's
    // exception here as for every other way an element is added.
    ILinkedSequence(const ILinkedSequence& other) {
        guard([&] { elements_ = other.elements_; });
    }
    ILinkedSequence(ILinkedSequence&&) noexcept = default;
    ILinkedSequence& operator=(const ILinkedSequence& other) {
        if (this != &other) guard([&] { elements_ = other.elements_; });
        return *this;
    }
    ILinkedSequence& operator=(ILinkedSequence&&) noexcept = default;

    std::size_t numberOfElements() const { return elements_.size(); }
    bool isEmpty() const { return elements_.empty(); }

    void addAsLast(const Element& element) {
        guard([&] { elements_.push_back(element); });
    }
    void addAsLast(Element&& element) {
        guard([&] { elements_.push_back(std::move(element)); });
    }
    // Positions 1 to count + 1; count + 1 appends.
    void addAtPosition(std::size_t position, const Element& element) {
        if (position < 1 || position > elements_.size() + 1)
            throw IPositionInvalidException("ILinkedSequence::addAtPosition");
        guard([&] { elements_.insert(elements_.begin() + (position - 1), element); });
    }
    void addAllFrom(const ILinkedSequence& other) {
        if (&other == this) throw IIdenticalCollectionException("ILinkedSequence::addAllFrom");
        guard([&] {
            elements_.insert(elements_.end(), other.elements_.begin(), other.elements_.end());
        });
    }

    const Element& elementAtPosition(std::size_t position) const {
        check(position, "ILinkedSequence::elementAtPosition");
        return elements_[position - 1];
    }
    const Element& elementAt(const Cursor& cursor) const {
        checkCursor(cursor, "ILinkedSequence::elementAt");
        return elements_[cursor.position_ - 1];
    }
    const Element& firstElement() const { return elementAtPosition(1); }
    const Element& lastElement() const { return elementAtPosition(elements_.size()); }

    void setToPosition(std::size_t position, Cursor& cursor) const {
        check(position, "ILinkedSequence::setToPosition");
        cursor.list_ = this;
        cursor.position_ = position;
    }
    void replaceAt(const Cursor& cursor, const Element& element) {
        checkCursor(cursor, "ILinkedSequence::replaceAt");
        guard([&] { elements_[cursor.position_ - 1] = element; });
    }
    void replaceAt(const Cursor& cursor, Element&& element) {
        checkCursor(cursor, "ILinkedSequence::replaceAt");
        elements_[cursor.position_ - 1] = std::move(element);
    }
    // Shorthand for setToPosition and replaceAt.
    void replaceAtPosition(std::size_t position, const Element& element) {
        Cursor cursor(*this);
        setToPosition(position, cursor);
        replaceAt(cursor, element);
    }
    // An element moved in takes nothing new: the old one is either replaced
    // whole or, for a bad position, left as it was.
    void replaceAtPosition(std::size_t position, Element&& element) {
        Cursor cursor(*this);
        setToPosition(position, cursor);
        replaceAt(cursor, std::move(element));
    }

    void removeAtPosition(std::size_t position) {
        check(position, "ILinkedSequence::removeAtPosition");
        elements_.erase(elements_.begin() + (position - 1));
    }
    void removeAll() { elements_.clear(); }
    // Makes the list `count` elements long: the ones before count stay as
    // they are, those after it go, and new places get copies of `fill`. A
    // list refilled in place this way keeps the room its elements hold.
    void resize(std::size_t count, const Element& fill) {
        guard([&] { elements_.resize(count, fill); });
    }

    Cursor newCursor() const { return Cursor(*this); }

    // Range-for over the elements, for read-only loops.
    auto begin() const { return elements_.begin(); }
    auto end() const { return elements_.end(); }

    // In-place access for the few algorithms that exchange elements.
    Element& elementAtPositionForUpdate(std::size_t position) {
        check(position, "ILinkedSequence::elementAtPositionForUpdate");
        return elements_[position - 1];
    }

    friend bool operator==(const ILinkedSequence& a, const ILinkedSequence& b) {
        return a.elements_ == b.elements_;
    }

  private:
    template <class F>
    static void guard(F&& f) {
        try {
            f();
        } catch (const std::bad_alloc&) {
            throw IOutOfCollectionMemory("ILinkedSequence");
        } catch (const std::length_error&) {
            throw IOutOfCollectionMemory("ILinkedSequence");
        }
    }
    void check(std::size_t position, const char* where) const {
        if (position < 1 || position > elements_.size()) throw IPositionInvalidException(where);
    }
    void checkCursor(const Cursor& cursor, const char* where) const {
        if (cursor.list_ != this || !cursor.isValid()) throw ICursorInvalidException(where);
    }

    std::vector<Element> elements_;
};
