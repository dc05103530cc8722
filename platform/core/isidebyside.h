#pragma once

// Work cut into slices that run side by side: slices 1 to count - 1 each on
// a thread of its own, slice 0 on the calling thread, which returns when
// all are done. A slice whose thread cannot be started runs on the calling
// thread instead, so the work is done either way. `work(slice)` must not
// raise.

#include <cstddef>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

template <class Work>
void IRunSideBySide(std::size_t count, const Work& work) {
    std::vector<std::jthread> threads;
    try {
        threads.reserve(count > 0 ? count - 1 : 0);
    } catch (const std::bad_alloc&) {
        // No room to keep threads in: every slice runs here.
    }
    for (std::size_t slice = 1; slice < count; ++slice) {
        if (threads.size() < threads.capacity()) {
            try {
                threads.emplace_back([&work, slice] { work(slice); });
                continue;
            } catch (const std::system_error&) {
            } catch (const std::bad_alloc&) {
            }
        }
        work(slice);
    }
    if (count > 0) work(0);
}  // the threads are joined as they go
