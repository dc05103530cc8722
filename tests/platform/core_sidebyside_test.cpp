// Work in slices side by side: every slice runs exactly once, the first on
// the calling thread, and the call returns only when all are done.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/core/isidebyside.h"

namespace {

TEST(SideBySide, EverySliceRunsOnceAndIsDoneOnReturn) {
    for (std::size_t count : {0u, 1u, 2u, 8u, 33u}) {
        SCOPED_TRACE(count);
        std::vector<std::atomic<int>> runs(count);
        std::vector<std::thread::id> where(count);
        IRunSideBySide(count, [&](std::size_t slice) {
            where[slice] = std::this_thread::get_id();
            std::this_thread::yield();
            ++runs[slice];
        });
        for (std::size_t slice = 0; slice < count; ++slice)
            EXPECT_EQ(runs[slice].load(), 1) << "slice " << slice;
        if (count > 0) {
            EXPECT_EQ(where[0], std::this_thread::get_id());
        }
    }
}

}  // namespace
