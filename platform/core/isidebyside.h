#pragma once

// Work cut into slices that run side by side: slices 1 to count - 1 each on
// a kept thread (IWork), slice 0 on the calling thread, which returns when
// all are done. A slice for which no thread is free runs on the calling
// thread instead, so the work is done either way. `work(slice)` must not
// raise.

#include <cstddef>
#include <memory>
#include <new>

#include "platform/core/iworkers.h"

template <class Work>
void IRunSideBySide(std::size_t count, const Work& work) {
    struct Slice {
        const Work* work;
        std::size_t slice;
        void operator()() const { (*work)(slice); }
    };
    struct Beside {
        Slice slice;
        IWork started;
    };
    std::unique_ptr<Beside[]> beside;
    if (count > 1) {
        try {
            beside = std::make_unique<Beside[]>(count - 1);
        } catch (const std::bad_alloc&) {
            // No room to hand slices out: every slice runs here.
        }
    }
    for (std::size_t slice = 1; slice < count; ++slice) {
        if (beside) {
            Beside& b = beside[slice - 1];
            b.slice = {&work, slice};
            b.started.set(b.slice);
            if (b.started.start()) continue;
        }
        work(slice);
    }
    if (count > 0) work(0);
    for (std::size_t k = 0; beside && k + 1 < count; ++k) beside[k].started.wait();
}
