#include "tests/data/allocation_probe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> probing{false};
std::atomic<std::size_t> largestRequest{0};
}  // namespace

AllocationProbe::AllocationProbe() {
    largestRequest = 0;
    probing = true;
}

AllocationProbe::~AllocationProbe() {
    probing = false;
}

std::size_t AllocationProbe::largest() const {
    return largestRequest;
}

// The replacement sees every plain new of the test program; it only watches
// sizes and leaves the allocating to malloc.
void* operator new(std::size_t size) {
    if (probing) {
        std::size_t seen = largestRequest;
        while (size > seen && !largestRequest.compare_exchange_weak(seen, size)) {
        }
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
