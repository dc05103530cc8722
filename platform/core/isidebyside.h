#pragma once

// Work cut into slices that run side by side: slices 1 to count - 1 each on
// a kept thread (IWork), slice 0 on the calling thread, which returns when
// all are done. A slice for which no thread is free runs on the calling
// thread instead, so the work is done either way.
//
// A slice may raise. Every slice started is waited for before the call
// returns or raises, so nothing the slices use goes while one still runs;
// then the first raise seen is raised again here. Slices not yet begun when
// one has raised are left out.

#include <cstddef>
#include <exception>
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
        IWork started;  // waits, should it go while its slice runs
    };
    std::unique_ptr<Beside[]> beside;
    if (count > 1) {
        try {
            beside = std::make_unique<Beside[]>(count - 1);
        } catch (const std::bad_alloc&) {
            // No room to hand slices out: every slice runs here.
        }
    }
    std::exception_ptr raised;
    const auto here = [&](std::size_t slice) {
        if (raised) return;
        try {
            work(slice);
        } catch (...) {
            raised = std::current_exception();
        }
    };
    for (std::size_t slice = 1; slice < count && !raised; ++slice) {
        if (beside) {
            Beside& b = beside[slice - 1];
            b.slice = {&work, slice};
            b.started.set(b.slice);
            if (b.started.start()) continue;
        }
        here(slice);
    }
    if (count > 0) here(0);
    for (std::size_t k = 0; beside && k + 1 < count; ++k) {
        try {
            beside[k].started.wait();
        } catch (...) {
            if (!raised) raised = std::current_exception();
        }
    }
    if (raised) std::rethrow_exception(raised);
}
