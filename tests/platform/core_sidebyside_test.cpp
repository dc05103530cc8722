// Work in slices side by side: every slice runs exactly once, the first on
// the calling thread, and the call returns only when all are done; a slice
// that raises, here or on a kept thread, raises out of the call only once
// every slice started has ended.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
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

// The slices beside the caller take their time; one slice raises, on the
// calling thread (slice 0) or on a kept one. The raise comes out of the call,
// and by then every other slice has ended: none still runs on what the call
// is about to free (before, slice 0's raise left them running on freed
// memory).
TEST(SideBySide, ARaiseComesAfterEverySliceHasEnded) {
    constexpr std::size_t kCount = 6;
    for (const std::size_t raising : {std::size_t{0}, std::size_t{3}}) {
        SCOPED_TRACE(raising);
        std::atomic<int> ended{0};
        const auto work = [&](std::size_t slice) {
            if (slice == raising) throw std::runtime_error("Slice " + std::to_string(slice));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ++ended;
        };
        try {
            IRunSideBySide(kCount, work);
            ADD_FAILURE() << "no raise";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "Slice " + std::to_string(raising));
        }
        // Slice 0 runs last here: a raise there follows all the others; a
        // kept slice's raise leaves out at most those the caller had not begun.
        if (raising == 0) {
            EXPECT_EQ(ended.load(), static_cast<int>(kCount - 1));
        }
        const int atReturn = ended.load();
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        EXPECT_EQ(ended.load(), atReturn) << "a slice still ran after the call";
    }
}

}  // namespace
