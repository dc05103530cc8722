#pragma once

#include <cstddef>

// Watches the plain new and delete of the test program while a probe is
// alive: the largest single allocation, so a test can show that a hostile
// length from a file was refused before any memory was requested for it, and
// the peak of the memory held beyond what was held when the probe began, so a
// test can bound what a load takes.
class AllocationProbe {
  public:
    AllocationProbe();
    ~AllocationProbe();
    AllocationProbe(const AllocationProbe&) = delete;
    AllocationProbe& operator=(const AllocationProbe&) = delete;

    // From now on the allocation with this index (0 for the next one) raises
    // std::bad_alloc, or std::length_error as a string asked for too much
    // does, so a test can show that every failure becomes the layer's.
    enum class Failure { none, badAlloc, lengthError };
    void failAt(std::size_t index, Failure kind);
    // The same, counting only allocations of at least `atLeast` bytes, with
    // std::bad_alloc: the large blocks a long list takes, not the small ones
    // that every window and text takes along the way.
    void failLargeAt(std::size_t index, std::size_t atLeast);
    // Allocations made since the probe began or failAt was called, and those
    // of the size failLargeAt counts since it was called.
    std::size_t allocations() const;
    std::size_t largeAllocations() const;
    // The failure asked for by failAt came.
    bool failed() const;

    std::size_t largest() const;
    std::size_t peak() const;
    // The memory held now beyond what was held when the probe began.
    std::size_t current() const;
};
