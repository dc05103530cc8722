#include "tests/data/allocation_probe.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <stdexcept>

namespace {
std::atomic<bool> probing{false};
std::atomic<std::size_t> largestRequest{0};
// Held counts every block through the program's whole run, so a block made
// before a probe and freed during it lowers the level, as it should.
std::atomic<long long> held{0};
std::atomic<long long> base{0};
std::atomic<long long> highest{0};
std::atomic<std::size_t> counted{0};
std::atomic<bool> fired{false};
std::atomic<std::size_t> failingIndex{0};
std::atomic<std::size_t> failingSize{0};  // 0: every allocation counts
std::atomic<std::size_t> countedLarge{0};
std::atomic<AllocationProbe::Failure> failing{AllocationProbe::Failure::none};

void raiseTo(std::atomic<std::size_t>& value, std::size_t to) {
    std::size_t seen = value;
    // A failed exchange reloads `seen`, so the loop ends once another thread has stored a larger
    // value.
    while (to > seen && !value.compare_exchange_weak(seen, to)) {
    }
}
}  // namespace

AllocationProbe::AllocationProbe() {
    largestRequest = 0;
    counted = 0;
    failing = Failure::none;
    // The baseline is set before `probing` is switched on.
    base = held.load();
    highest = held.load();
    probing = true;
}

AllocationProbe::~AllocationProbe() {
    probing = false;
    failing = Failure::none;
    failingSize = 0;
}

void AllocationProbe::failAt(std::size_t index, Failure kind) {
    counted = 0;
    fired = false;
    failingSize = 0;
    failingIndex = index;
    failing = kind;
}

void AllocationProbe::failLargeAt(std::size_t index, std::size_t atLeast) {
    counted = 0;
    countedLarge = 0;
    fired = false;
    failingSize = atLeast;
    failingIndex = index;
    failing = Failure::badAlloc;
}

std::size_t AllocationProbe::largeAllocations() const {
    return countedLarge;
}

std::size_t AllocationProbe::allocations() const {
    return counted;
}

bool AllocationProbe::failed() const {
    return fired;
}

std::size_t AllocationProbe::largest() const {
    return largestRequest;
}

std::size_t AllocationProbe::current() const {
    const long long above = held - base;
    // Freeing older blocks can push the level below the baseline; 900 against 1000 gives 0, not a
    // huge unsigned number.
    return above > 0 ? static_cast<std::size_t>(above) : 0;
}

std::size_t AllocationProbe::peak() const {
    const long long above = highest - base;
    return above > 0 ? static_cast<std::size_t>(above) : 0;
}

// The replacement sees every plain new of the test program; it only watches
// sizes and leaves the allocating to malloc.
void* operator new(std::size_t size) {
    if (probing) {
        const std::size_t large = failingSize;
        std::size_t index = counted++;
        if (large != 0) index = size >= large ? countedLarge++ : static_cast<std::size_t>(-1);
        const AllocationProbe::Failure kind = failing;
        if (kind != AllocationProbe::Failure::none && index == failingIndex) {
            failing = AllocationProbe::Failure::none;
            fired = true;
            if (kind == AllocationProbe::Failure::badAlloc) throw std::bad_alloc();
            throw std::length_error("basic_string::_M_create");
        }
    }
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    const long long now = held += static_cast<long long>(malloc_usable_size(p));
    if (probing) {
        raiseTo(largestRequest, size);
        long long seen = highest;
        while (now > seen && !highest.compare_exchange_weak(seen, now)) {
        }
    }
    return p;
}

void operator delete(void* p) noexcept {
    if (!p) return;
    // The size has to be read before the block is freed.
    held -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

// Qt takes some blocks with the nothrow form; they come back through the
// plain delete above, so they are taken here as the plain new takes them.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    operator delete(p);
}
