#include "notes/notessorter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "data/datastore.h"
#include "data/datehelper.h"

IString NotesSorter::noteSortKey(std::size_t position, int field) const {
    const NoteRecord& note = currentNotes.elementAtPosition(position);
    switch (field) {
        case 0:
            return note.amount;
        case 1:
            return DateHelper::sortKey(note.date);
        case 2:
            return note.remark;
        default:
            return IString(" ");
    }
}

void NotesSorter::swapNotes(std::size_t a, std::size_t b) {
    if (a == b) {
        currentNotes.elementAtPosition(a);  // still checks the position
        return;
    }
    NoteRecord& first = currentNotes.elementAtPositionForUpdate(a);
    NoteRecord& second = currentNotes.elementAtPositionForUpdate(b);
    std::swap(first.amount, second.amount);
    std::swap(first.date, second.date);
    std::swap(first.remark, second.remark);
}

namespace {

// Byte-wise, unsigned, a prefix before the longer text: as IString compares.
int compareTexts(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    if (common > 0) {
        if (const int c = std::memcmp(a.data(), b.data(), common)) return c;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// A key with its first eight bytes as a big-endian number, zero-padded. Two
// keys whose heads differ compare as their heads do (a zero of padding only
// meets a byte of the longer text, which it sorts before, as a prefix does),
// so most comparisons look at the entries alone; only equal heads read on.
struct SortKey {
    std::uint64_t head = 0;
    std::string_view text;

    explicit SortKey(std::string_view t) : text(t) {
        for (std::size_t k = 0; k < 8; ++k)
            head = head << 8 | (k < t.size() ? static_cast<unsigned char>(t[k]) : 0u);
    }
};

int compareKeys(const SortKey& a, const SortKey& b) {
    if (a.head != b.head) return a.head < b.head ? -1 : 1;
    if (a.text.size() <= 8 && b.text.size() <= 8)
        return a.text.size() < b.text.size() ? -1 : a.text.size() > b.text.size() ? 1 : 0;
    return compareTexts(a.text, b.text);
}

}  // namespace

// One sort works on a row of entries, one per note of lo..hi: the note's key,
// built once (a date's key) or read where the note stands (an amount, a
// remark), and the position the note had. The partitions exchange entries
// exactly where they would exchange notes; the notes then move once into the
// order the entries ended in. Every comparison thus sees the key noteSortKey
// would build at that moment, and the result is the same, exchange for
// exchange, while neither a key nor a note is copied on the way.
class NotesSorter::Entries {
  public:
    struct Entry {
        SortKey key;
        std::size_t from;
    };

    Entries(std::size_t lo, std::size_t hi, int field) : lo(lo) {
        const std::size_t count = hi - lo + 1;
        entries.reserve(count);
        if (field == 1) dateKeys.reserve(count);
        for (std::size_t p = lo; p <= hi; ++p) {
            const NoteRecord& note = currentNotes.elementAtPosition(p);
            std::string_view key = blank;
            switch (field) {
                case 0:
                    key = note.amount.view();
                    break;
                case 1:
                    // Reserved above: the texts the keys point into stay put.
                    key = dateKeys.emplace_back(DateHelper::sortKey(note.date)).view();
                    break;
                case 2:
                    key = note.remark.view();
                    break;
                default:
                    break;
            }
            entries.push_back({SortKey(key), p});
        }
    }

    const SortKey& key(std::size_t position) const { return entries[position - lo].key; }
    void exchange(std::size_t a, std::size_t b) { std::swap(entries[a - lo], entries[b - lo]); }

    // Moves the notes into the order of the entries, in place, one cycle of
    // the permutation after the other: each note moves once, and no second
    // list of all the notes is built and filled.
    void apply() {
        std::vector<bool> placed(entries.size());
        for (std::size_t k = 0; k < entries.size(); ++k) {
            if (placed[k] || entries[k].from == lo + k) continue;
            NoteRecord held = std::move(currentNotes.elementAtPositionForUpdate(lo + k));
            for (std::size_t target = k;;) {
                placed[target] = true;
                const std::size_t source = entries[target].from - lo;
                NoteRecord& slot = currentNotes.elementAtPositionForUpdate(lo + target);
                if (source == k) {
                    slot = std::move(held);
                    break;
                }
                slot = std::move(currentNotes.elementAtPositionForUpdate(lo + source));
                target = source;
            }
        }
    }

  private:
    static constexpr std::string_view blank = " ";
    std::size_t lo;
    std::vector<Entry> entries;
    std::vector<IString> dateKeys;
};

void NotesSorter::sortNotesAscending(std::size_t lo, std::size_t hi, int field) {
    sortRange(lo, hi, field, false);
}

void NotesSorter::sortNotesDescending(std::size_t lo, std::size_t hi, int field) {
    sortRange(lo, hi, field, true);
}

void NotesSorter::sortRange(std::size_t lo, std::size_t hi, int field, bool descending) {
    if (lo > hi) {
        // Nothing to exchange; the scans still read these keys, and a
        // position outside the list raises as it would there.
        for (std::size_t p : {(lo + hi) / 2, lo, hi}) currentNotes.elementAtPosition(p);
        return;
    }
    Entries entries(lo, hi, field);  // raises for a range outside the list
    sort(entries, lo, hi, descending);
    entries.apply();
}

// Each pass partitions lo..hi exactly as the plain recursive form would
// (pivot the key at (lo + hi) / 2, scans that stop at keys equal to it, then
// lo..j and i..hi). The two parts are disjoint, so the order in which they
// are sorted does not change the result: the smaller one is sorted by a
// recursive call and the larger one by the next pass, which keeps the depth
// below log2 of the count whatever the input.
void NotesSorter::sort(Entries& entries, std::size_t lo, std::size_t hi, bool descending) {
    for (;;) {
        std::size_t i = lo;
        std::size_t j = hi;
        // The pivot's text stays where it is while the entries move.
        const SortKey pivot = entries.key((lo + hi) / 2);
        do {
            if (descending) {
                while (compareKeys(entries.key(i), pivot) > 0 && i < hi) ++i;
                while (compareKeys(entries.key(j), pivot) < 0 && j > lo) --j;
            } else {
                while (compareKeys(entries.key(i), pivot) < 0 && i < hi) ++i;
                while (compareKeys(entries.key(j), pivot) > 0 && j > lo) --j;
            }
            if (i <= j) {
                entries.exchange(i, j);
                ++i;
                --j;  // may become lo - 1, 0 for lo = 1; then it is only compared
            }
        } while (i <= j);

        const bool left = lo < j;
        const bool right = i < hi;
        if (left && right) {
            if (j - lo < hi - i) {
                sort(entries, lo, j, descending);
                lo = i;
            } else {
                sort(entries, i, hi, descending);
                hi = j;
            }
        } else if (left) {
            hi = j;
        } else if (right) {
            lo = i;
        } else {
            return;
        }
    }
}
