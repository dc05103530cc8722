#include "notes/notessorter.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include "data/conversions.h"
#include "data/datastore.h"
#include "data/datehelper.h"
#include "platform/core/iexception.h"
#include "platform/core/isidebyside.h"
#include "platform/core/iworkers.h"

namespace {

// An amount's value, read as the program reads amounts (a text with no
// number counts as 0), as eight bytes that compare as unsigned bytes do as
// the numbers do: the bits of a double, the sign bit flipped for amounts of
// 0 and more and all bits for negative ones, most significant byte first.
//
// Amounts as the program writes them ("%.2f") are read here directly: digits
// with a point and no exponent, fifteen digits at most, are a whole number
// below 2^53 divided by a power of ten that a double holds exactly, and that
// one division rounds as the conversion does. Anything else goes to the
// conversion itself.
constexpr std::size_t kAmountKeyBytes = 8;
double amountValue(std::string_view text) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr int kMostDigits = 15;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::uint64_t whole = 0;
    int digits = 0;
    int decimals = 0;
    for (; i < text.size() && isDigit(text[i]); ++i, ++digits)
        whole = whole * 10 + static_cast<std::uint64_t>(text[i] - '0');
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i, ++digits, ++decimals)
            whole = whole * 10 + static_cast<std::uint64_t>(text[i] - '0');
    }
    if (digits == 0) return 0.0;  // no number, whatever follows
    const bool exponent = i < text.size() && (text[i] == 'e' || text[i] == 'E');
    if (exponent || digits > kMostDigits) {
        double value = 0.0;
        LeadingDecimal(text, value);
        return value;
    }
    const double value = static_cast<double>(whole) / kPowers[decimals];
    return negative ? -value : value;
}

std::size_t writeAmountKey(const IString& amount, char* key) {
    const double value = amountValue(amount.view());
    // -0.00 is the same amount as 0.00.
    const auto bits = std::bit_cast<std::uint64_t>(value + 0.0);
    const std::uint64_t ordered = bits >> 63 ? ~bits : bits | std::uint64_t(1) << 63;
    for (std::size_t k = 0; k < kAmountKeyBytes; ++k)
        key[k] = static_cast<char>(ordered >> (8 * (kAmountKeyBytes - 1 - k)));
    return kAmountKeyBytes;
}

}  // namespace

IString NotesSorter::noteSortKey(std::size_t position, int field) const {
    const NoteRecord& note = currentNotes.elementAtPosition(position);
    switch (field) {
        case 0: {
            char key[kAmountKeyBytes];
            return IString(key, writeAmountKey(note.amount, key));
        }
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

// Eight bytes of a text from `from` on as a big-endian number, zero-padded.
std::uint64_t wordAt(std::string_view text, std::size_t from) {
    unsigned char padded[8] = {};
    if (from < text.size())
        std::memcpy(padded, text.data() + from, std::min<std::size_t>(text.size() - from, 8));
    std::uint64_t word;
    std::memcpy(&word, padded, 8);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    return word;
}

// The first bytes of a key, zero-padded, as a number that compares as they
// do: eight bytes, or sixteen for keys that are mostly longer. Two keys whose
// heads differ compare as their heads do (a zero of padding only meets a byte
// of the longer text, which it sorts before, as a prefix does), so most
// comparisons look at the heads alone.
struct Head8 {
    static constexpr std::size_t kBytes = 8;
    std::uint64_t word;
    Head8() = default;
    explicit Head8(std::string_view text) : word(wordAt(text, 0)) {}
    friend bool operator==(Head8 a, Head8 b) { return a.word == b.word; }
    friend bool operator<(Head8 a, Head8 b) { return a.word < b.word; }
};

struct Head16 {
    static constexpr std::size_t kBytes = 16;
    std::uint64_t high, low;
    Head16() = default;
    explicit Head16(std::string_view text) : high(wordAt(text, 0)), low(wordAt(text, 8)) {}
    friend bool operator==(Head16 a, Head16 b) {
        return ((a.high ^ b.high) | (a.low ^ b.low)) == 0;
    }
    friend bool operator<(Head16 a, Head16 b) {
        return a.high < b.high || (a.high == b.high && a.low < b.low);
    }
};

// Work is shared out only from this many notes on: below it, starting a
// thread costs more than the work takes, and the caller's cache is lost.
constexpr std::size_t kConcurrentWork = 16384;
// Within a sort of that many, a part goes to another thread from this many
// entries on.
constexpr std::ptrdiff_t kConcurrentPart = 4096;

// Threads that work beside the calling one (kept threads, see IWork): as
// many as IThreadsBeside gives, at most seven, or three for a pass that
// reads each note just once to build its key (more only wait for memory).
constexpr unsigned kMostHelpers = NotesSorter::kAllHelpers;
constexpr unsigned kMostKeyHelpers = 3;
unsigned helperCount(std::size_t count, unsigned most = kMostHelpers) {
    return count >= kConcurrentWork ? static_cast<unsigned>(IThreadsBeside(most)) : 0;
}

// 0..count cut into one slice for this thread and one for each helper,
// alike every time for the same count, so that one pass can use what an
// earlier one found per slice.
class Slices {
  public:
    Slices(std::size_t count, unsigned most)
        : count_(count), number_(helperCount(count, most) + 1), size_(count / number_) {}
    std::size_t number() const { return number_; }

    // Runs work(slice, begin, end) for every slice, side by side, and
    // returns when all are done; a raise comes after all have ended.
    template <class Work>
    void run(const Work& work) const {
        IRunSideBySide(number_, [&](std::size_t s) { work(s, begin(s), end(s)); });
    }

  private:
    std::size_t begin(std::size_t slice) const { return slice * size_; }
    std::size_t end(std::size_t slice) const {
        return slice + 1 == number_ ? count_ : begin(slice + 1);
    }
    std::size_t count_, number_, size_;
};

// The texts of one sort's keys: which field of the notes they are (none for
// the amount, the date and the unknown fields, whose keys are built and at
// most eight bytes long), and what each key holds past its eighth byte, copied in the
// notes' order into one block, which comparisons of equal heads read instead
// of the notes spread through memory. Here each slice of the notes only
// counts its bytes; the keys' pass copies them.
struct KeyTexts {
    KeyTexts(const NoteRecord* notes, const Slices& slices, std::size_t count, int field)
        : text(field == 2 ? &NoteRecord::remark : nullptr) {
        if (!text) return;
        std::array<std::size_t, kMostHelpers + 1> longer{};
        slices.run([&](std::size_t slice, std::size_t begin, std::size_t end) {
            std::size_t bytes = 0;
            std::size_t keys = 0;
            for (std::size_t k = begin; k < end; ++k) {
                const std::size_t length = (notes[k].*text).size();
                if (length > 8) {
                    bytes += length - 8;
                    ++keys;
                }
            }
            sliceStarts[slice + 1] = bytes;
            longer[slice] = keys;
        });
        for (std::size_t s = 0; s < slices.number(); ++s) {
            sliceStarts[s + 1] += sliceStarts[s];
            longKeys += longer[s];
        }
        starts = std::make_unique_for_overwrite<std::size_t[]>(count + 1);
        starts[count] = sliceStarts[slices.number()];
        block = std::make_unique_for_overwrite<char[]>(starts[count]);
    }
    // Notes the rest of the key of note k, in its slice's turn.
    void keep(std::size_t k, std::string_view key, std::size_t& at) {
        starts[k] = at;
        if (key.size() > 8) {
            std::memcpy(&block[at], key.data() + 8, key.size() - 8);
            at += key.size() - 8;
        }
    }
    // The note's key from its ninth byte on.
    std::string_view rest(std::size_t note) const {
        return {block.get() + starts[note], starts[note + 1] - starts[note]};
    }

    const IString NoteRecord::*text;
    std::array<std::size_t, kMostHelpers + 2> sliceStarts{};  // where each slice's rests begin
    std::unique_ptr<std::size_t[]> starts;  // where each note's rest begins in block
    std::unique_ptr<char[]> block;
    std::size_t longKeys = 0;  // keys longer than eight bytes
};

// The keys of one sort, one entry per note, in two rows that the partitions
// exchange in step, so that the scans read only the entries: the heads, and
// tags holding the index of the note in the row of notes sorted and the
// key's length past the head (every length beyond the head counts as one
// byte more: equal heads need to know no more before they read on). The
// tags are 32 bits wide where the count leaves room.
template <class Tag, class Head>
class Keys {
  public:
    static constexpr unsigned kLengthBits = 5;
    static constexpr Tag kLengthMask = (Tag(1) << kLengthBits) - 1;
    static constexpr Tag kLong = Head::kBytes + 1;
    static constexpr std::size_t kMaxCount = (std::size_t(Tag(-1)) >> kLengthBits) + 1;

    // An amount's and a date's key are at most eight bytes, so their head and
    // length are the whole key: it is written on the stack and never kept as
    // a text. So is the blank of an unknown field.
    Keys(const NoteRecord* notes, const Slices& slices, std::size_t count, int field,
         KeyTexts& texts)
        : texts_(texts),
          count_(count),
          heads_(std::make_unique_for_overwrite<Head[]>(count)),
          tags_(std::make_unique_for_overwrite<Tag[]>(count)),
          spare_(static_cast<int>(helperCount(count))) {
        slices.run([&](std::size_t slice, std::size_t begin, std::size_t end) {
            std::size_t at = texts.sliceStarts[slice];
            for (std::size_t k = begin; k < end; ++k) {
                std::string_view key = " ";
                char built[8];
                if (texts.text) {
                    key = (notes[k].*texts.text).view();
                    texts.keep(k, key, at);
                } else if (field == 0) {
                    key = {built, writeAmountKey(notes[k].amount, built)};
                } else if (field == 1) {
                    key = {built, DateHelper::writeSortKey(notes[k].date, built)};
                }
                heads_[k] = Head(key);
                tags_[k] = static_cast<Tag>(Tag(k) << kLengthBits |
                                            std::min<std::size_t>(key.size(), kLong));
            }
        });
    }

    // The index of the note whose key ended up at entry k.
    std::size_t from(std::size_t k) const {
        return static_cast<std::size_t>(tags_[k] >> kLengthBits);
    }

    void sort(bool descending) {
        const auto last = static_cast<std::ptrdiff_t>(count_) - 1;
        Helpers helpers;
        if (descending)
            sortPart<true>(0, last, 0, helpers);
        else
            sortPart<false>(0, last, 0, helpers);
        helpers.join();
    }

  private:
    // A part of the keys that another thread sorts, with the helpers it
    // finds in turn, joined before it counts as spare again.
    struct Part {
        Keys* keys;
        std::ptrdiff_t lo, hi;
        std::size_t depth;
        bool down;
        void operator()() const {
            struct Spare {
                Keys* keys;
                ~Spare() { keys->spare_.fetch_add(1, std::memory_order_relaxed); }
            } spare{keys};
            Helpers own;
            if (down)
                keys->sortPart<true>(lo, hi, depth, own);
            else
                keys->sortPart<false>(lo, hi, depth, own);
            own.join();
        }
    };
    struct Helper {
        Part part;
        IWork work;  // waits for its part, should it go first
    };

    // The parts one thread handed out, joined when it has done its own
    // work: every one ends before a raise of any goes on.
    struct Helpers {
        Helpers() = default;
        Helpers(const Helpers&) = delete;
        Helpers& operator=(const Helpers&) = delete;
        void join() {
            std::exception_ptr raised;
            for (std::size_t k = 0; k < count; ++k) {
                try {
                    parts[k].work.wait();
                } catch (...) {
                    if (!raised) raised = std::current_exception();
                }
            }
            count = 0;
            if (raised) std::rethrow_exception(raised);
        }
        std::array<Helper, kMostHelpers> parts;
        std::size_t count = 0;
    };

    // The keys from byte `depth` on, after equal heads: the shorter key is
    // the other's beginning; two keys longer than their heads read on.
    int compareRest(Tag a, Tag b, std::size_t depth) const {
        const Tag la = a & kLengthMask;
        const Tag lb = b & kLengthMask;
        if (la != lb) return la < lb ? -1 : 1;
        if (la < kLong) return 0;
        const std::size_t skip = depth + Head::kBytes - 8;
        return compareTexts(texts_.rest(a >> kLengthBits).substr(skip),
                            texts_.rest(b >> kLengthBits).substr(skip));
    }

    // Whether the first key comes before the second in the sort's direction.
    template <bool Down>
    bool before(Head ha, Tag ta, Head hb, Tag tb, std::size_t depth) const {
        if (!(ha == hb)) return Down ? hb < ha : ha < hb;
        const int c = compareRest(ta, tb, depth);
        return Down ? c > 0 : c < 0;
    }

    struct Split {
        std::ptrdiff_t i, j;
        bool alike;  // every key of the range has the pivot's head and reads on
    };

    // One partition of lo..hi exactly as the plain recursive form makes it:
    // pivot the key at (lo + hi) / 2, scans that stop at keys equal to it,
    // equal keys exchanged too. Gives i and j; j may end at lo - 1. The scans
    // look at every key of the range, so they also tell whether all of them
    // agree with the pivot in their heads.
    template <bool Down>
    Split partition(std::ptrdiff_t lo, std::ptrdiff_t hi, std::size_t depth) {
        Head* const heads = heads_.get();
        Tag* const tags = tags_.get();
        const std::ptrdiff_t middle = (lo + hi) / 2;
        const Head pivotHead = heads[middle];
        const Tag pivotTag = tags[middle];  // its rest stays put while entries move
        const auto differs = [&](std::ptrdiff_t k) {
            return !(heads[k] == pivotHead) | ((tags[k] & kLengthMask) != kLong);
        };
        bool mixed = false;
        std::ptrdiff_t i = lo;
        std::ptrdiff_t j = hi;
        do {
            for (;; ++i) {
                mixed |= differs(i);
                if (!(before<Down>(heads[i], tags[i], pivotHead, pivotTag, depth) && i < hi)) break;
            }
            for (;; --j) {
                mixed |= differs(j);
                if (!(before<Down>(pivotHead, pivotTag, heads[j], tags[j], depth) && j > lo)) break;
            }
            if (i <= j) {
                std::swap(heads[i], heads[j]);
                std::swap(tags[i], tags[j]);
                ++i;
                --j;
            }
        } while (i <= j);
        return {i, j, !mixed};
    }

    // Keys that all agree up to depth + the head's width compare as what
    // follows: the heads of lo..hi are taken from there on, once for each
    // key, so that comparisons again read the heads alone.
    void deepen(std::ptrdiff_t lo, std::ptrdiff_t hi, std::size_t depth) {
        const std::size_t skip = depth + Head::kBytes - 8;
        for (std::ptrdiff_t k = lo; k <= hi; ++k) {
            const std::size_t note = from(static_cast<std::size_t>(k));
            const std::string_view after = texts_.rest(note).substr(skip);
            heads_[k] = Head(after);
            tags_[k] = static_cast<Tag>(Tag(note) << kLengthBits |
                                        std::min<std::size_t>(after.size(), kLong));
        }
    }

    // The two parts after a partition, lo..j and i..hi, are disjoint, so the
    // order in which they are sorted, or sorting them at the same time, does
    // not change the result. The smaller one is sorted by a recursive call,
    // or by another thread while one is to be had and the part is large; the
    // larger one by the next pass. That keeps the depth below log2 of the
    // count whatever the input. The heads hold the key bytes from `depth` on;
    // all keys of lo..hi agree before it.
    template <bool Down>
    void sortPart(std::ptrdiff_t lo, std::ptrdiff_t hi, std::size_t depth, Helpers& helpers) {
        for (;;) {
            const auto [i, j, alike] = partition<Down>(lo, hi, depth);
            const bool left = lo < j;
            const bool right = i < hi;
            if ((left || right) && alike) {
                deepen(lo, hi, depth);
                depth += Head::kBytes;
            }
            if (left && right) {
                const bool leftSmaller = j - lo < hi - i;
                const std::ptrdiff_t smallLo = leftSmaller ? lo : i;
                const std::ptrdiff_t smallHi = leftSmaller ? j : hi;
                lo = leftSmaller ? i : lo;
                hi = leftSmaller ? hi : j;
                if (smallHi - smallLo + 1 < kConcurrentPart ||
                    !sortBeside<Down>(smallLo, smallHi, depth, helpers))
                    sortPart<Down>(smallLo, smallHi, depth, helpers);
            } else if (left) {
                hi = j;
            } else if (right) {
                lo = i;
            } else {
                return;
            }
        }
    }

    // Hands lo..hi to a kept thread if one is spare; false if none is.
    template <bool Down>
    bool sortBeside(std::ptrdiff_t lo, std::ptrdiff_t hi, std::size_t depth, Helpers& helpers) {
        if (helpers.count == helpers.parts.size()) return false;
        int spare = spare_.load(std::memory_order_relaxed);
        do {
            if (spare <= 0) return false;
        } while (!spare_.compare_exchange_weak(spare, spare - 1, std::memory_order_relaxed));
        Helper& helper = helpers.parts[helpers.count];
        helper.part = {this, lo, hi, depth, Down};
        helper.work.set(helper.part);
        if (!helper.work.start()) {
            spare_.fetch_add(1, std::memory_order_relaxed);
            return false;
        }
        ++helpers.count;
        return true;
    }

    const KeyTexts& texts_;
    std::size_t count_;
    std::unique_ptr<Head[]> heads_;
    std::unique_ptr<Tag[]> tags_;
    std::atomic<int> spare_;  // threads that may still be started
};

// The notes copied next lie anywhere in memory: each is asked for a few
// copies ahead, and then the texts it points to.
constexpr std::size_t kAhead = 8;
void prefetchNote(const NoteRecord* note) {
    const char* const bytes = reinterpret_cast<const char*>(note);
    for (std::size_t line = 0; line < sizeof(NoteRecord); line += 64)
        __builtin_prefetch(bytes + line);
}
void prefetchCopy(const NoteRecord* notes, const std::size_t* from, const NoteRecord* target,
                  std::size_t k, std::size_t end) {
    if (k + 2 * kAhead < end) prefetchNote(&notes[from[k + 2 * kAhead]]);
    if (k + kAhead < end) {
        const NoteRecord& note = notes[from[k + kAhead]];
        for (const IString* text : {&note.amount, &note.date, &note.remark})
            __builtin_prefetch(text->data());
        __builtin_prefetch(target[k + kAhead].remark.data(), 1);
    }
}

template <class Tag, class Head, class Use>
void sortKeys(const NoteRecord* notes, const Slices& slices, std::size_t count, int field,
              bool descending, KeyTexts& texts, Use& use) {
    Keys<Tag, Head> keys(notes, slices, count, field, texts);
    keys.sort(descending);
    use(keys);
}

// Builds and sorts the keys of count notes from `notes` on, then hands them
// to use(keys): with sixteen bytes in each head where most keys are longer
// than eight, and tags as narrow as the count allows.
template <class Use>
void withSortedKeys(const NoteRecord* notes, std::size_t count, int field, bool descending,
                    Use&& use) {
    const Slices slices(count, kMostKeyHelpers);
    KeyTexts texts(notes, slices, count, field);
    const bool wide = texts.longKeys > count / 2;
    if (count <= Keys<std::uint32_t, Head8>::kMaxCount) {
        if (wide)
            sortKeys<std::uint32_t, Head16>(notes, slices, count, field, descending, texts, use);
        else
            sortKeys<std::uint32_t, Head8>(notes, slices, count, field, descending, texts, use);
    } else if (wide) {
        sortKeys<std::uint64_t, Head16>(notes, slices, count, field, descending, texts, use);
    } else {
        sortKeys<std::uint64_t, Head8>(notes, slices, count, field, descending, texts, use);
    }
}

}  // namespace

void NotesSorter::sortNotesAscending(std::size_t lo, std::size_t hi, int field) {
    sortRange(lo, hi, field, false);
}

void NotesSorter::sortNotesDescending(std::size_t lo, std::size_t hi, int field) {
    sortRange(lo, hi, field, true);
}

// The partitions exchange keys exactly where they would exchange notes; the
// notes then move once into the order the keys ended in, in place, one cycle
// of the permutation after the other: each note moves once, and no second
// list of all the notes is built and filled. Every comparison thus sees the
// key noteSortKey would build at that moment, and the result is the same,
// exchange for exchange.
void NotesSorter::sortRange(std::size_t lo, std::size_t hi, int field, bool descending) {
    if (lo > hi) {
        // Nothing to exchange; the scans still read these keys, and a
        // position outside the list raises as it would there.
        for (std::size_t p : {(lo + hi) / 2, lo, hi}) currentNotes.elementAtPosition(p);
        return;
    }
    currentNotes.elementAtPosition(hi);  // raises for a range outside the list
    NoteRecord* const notes = &currentNotes.elementAtPositionForUpdate(lo);
    const std::size_t count = hi - lo + 1;
    const auto moveInOrder = [&](const auto& keys) {
        std::vector<bool> placed(count);  // taken before any note moves
        for (std::size_t k = 0; k < count; ++k) {
            if (placed[k] || keys.from(k) == k) continue;
            NoteRecord held = std::move(notes[k]);
            // A cycle visits the notes anywhere in memory: `ahead` walks
            // it a few notes before the moves and asks for each.
            std::size_t ahead = k;
            for (std::size_t step = 0; step < kAhead && (ahead = keys.from(ahead)) != k; ++step)
                prefetchNote(&notes[ahead]);
            for (std::size_t target = k;;) {
                placed[target] = true;
                const std::size_t source = keys.from(target);
                if (source == k) {
                    notes[target] = std::move(held);
                    break;
                }
                notes[target] = std::move(notes[source]);
                target = source;
                if (ahead != k && (ahead = keys.from(ahead)) != k) prefetchNote(&notes[ahead]);
            }
        }
    };
    try {
        withSortedKeys(notes, count, field, descending, moveInOrder);
    } catch (const std::bad_alloc&) {
        // Raised before any note moved: the list is as it was.
        throw IOutOfCollectionMemory("NotesSorter::sortRange");
    }
}

std::vector<std::size_t> NotesSorter::sortedOrder(const NoteList& source, int field,
                                                  bool descending) {
    const std::size_t count = source.numberOfElements();
    if (count == 0) return {};
    std::vector<std::size_t> order;
    const auto takeOrder = [&](const auto& keys) {
        order.resize(count);
        for (std::size_t k = 0; k < count; ++k) order[k] = keys.from(k);
    };
    try {
        withSortedKeys(&source.firstElement(), count, field, descending, takeOrder);
    } catch (const std::bad_alloc&) {
        throw IOutOfCollectionMemory("NotesSorter::sortedOrder");
    }
    return order;
}

// The notes are copied in slices of currentNotes side by side: the slices'
// elements are apart, and the source is only read.
void NotesSorter::copyInOrder(const NoteList& source, const std::vector<std::size_t>& order,
                              unsigned helpers) {
    const std::size_t count = order.size();
    if (count == 0) {
        currentNotes.removeAll();
        return;
    }
    try {
        currentNotes.resize(count, NoteRecord(IString(), IString(), IString()));
        const NoteRecord* const notes = &source.firstElement();
        NoteRecord* const target = &currentNotes.elementAtPositionForUpdate(1);
        const std::size_t* const from = order.data();
        // A slice that runs out of memory raises once every slice has ended.
        try {
            Slices(count, std::min(helpers, kMostHelpers))
                .run([&](std::size_t, std::size_t begin, std::size_t end) {
                    for (std::size_t k = begin; k < end; ++k) {
                        prefetchCopy(notes, from, target, k, end);
                        target[k] = notes[from[k]];
                    }
                });
        } catch (const std::bad_alloc&) {
            throw IOutOfCollectionMemory("NotesSorter::copyInOrder");
        }
    } catch (const IOutOfCollectionMemory&) {
        currentNotes.removeAll();
        throw;
    }
}

void NotesSorter::sortedCopy(const NoteList& source, int field, bool descending) {
    if (&source == &currentNotes) {
        // The same order comes from sorting in place, with nothing to copy.
        const std::size_t count = source.numberOfElements();
        if (count > 0) sortRange(1, count, field, descending);
        return;
    }
    std::vector<std::size_t> order;
    try {
        order = sortedOrder(source, field, descending);
    } catch (const IOutOfCollectionMemory&) {
        currentNotes.removeAll();
        throw;
    }
    copyInOrder(source, order);
}
