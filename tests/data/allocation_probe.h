#pragma once

#include <cstddef>

// Records the largest single allocation made while a probe is alive, so a
// test can show that a hostile length from a file was refused before any
// memory was requested for it.
class AllocationProbe {
  public:
    AllocationProbe();
    ~AllocationProbe();
    AllocationProbe(const AllocationProbe&) = delete;
    AllocationProbe& operator=(const AllocationProbe&) = delete;

    std::size_t largest() const;
};
