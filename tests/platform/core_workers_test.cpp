// Kept threads: started work runs once, on another thread, and is done when
// wait() returns, which raises what the work raised; work for which no
// thread is free is refused, so the caller does it; threads are kept from
// one piece of work to the next, and a piece of work that goes while it
// runs is waited for first.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/core/iworkers.h"

namespace {

struct Count {
    std::atomic<int> runs{0};
    std::thread::id where;
    void operator()() {
        where = std::this_thread::get_id();
        ++runs;
    }
};

TEST(Workers, StartedWorkRunsOnceElsewhereAndIsDoneOnWait) {
    if (IThreadsBeside() == 0) GTEST_SKIP() << "a single processor keeps no threads";
    Count count;
    IWork work(count);
    ASSERT_TRUE(work.start());
    EXPECT_TRUE(work.started());
    work.wait();
    EXPECT_FALSE(work.started());
    EXPECT_EQ(count.runs.load(), 1);
    EXPECT_NE(count.where, std::this_thread::get_id());
    // Waiting again, or for work never started, returns at once.
    work.wait();
    IWork idle;
    EXPECT_FALSE(idle.start());  // nothing to run
    idle.wait();
}

TEST(Workers, WorkStillRunningCannotStartAgain) {
    if (IThreadsBeside() == 0) GTEST_SKIP() << "a single processor keeps no threads";
    std::atomic<bool> release{false};
    auto hold = [&] {
        while (!release.load()) std::this_thread::yield();
    };
    IWork work(hold);
    ASSERT_TRUE(work.start());
    EXPECT_FALSE(work.start());
    release = true;
    work.wait();
    EXPECT_TRUE(work.start());  // once waited for, it may run again
    work.wait();
}

// More pieces than threads: those beyond the limit are refused while the
// others hold their threads, and nothing runs twice or is lost.
TEST(Workers, BeyondTheLimitWorkIsRefusedAndThreadsAreKept) {
    const std::size_t limit = IThreadsBeside();
    if (limit == 0) GTEST_SKIP() << "a single processor keeps no threads";
    EXPECT_LE(limit, IWork::kMostWorkers);
    std::atomic<bool> release{false};
    std::atomic<int> runs{0};
    std::mutex lock;
    std::set<std::thread::id> threads;
    auto hold = [&] {
        {
            std::lock_guard guard(lock);
            threads.insert(std::this_thread::get_id());
        }
        while (!release.load()) std::this_thread::yield();
        ++runs;
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        release = false;
        runs = 0;
        std::vector<IWork> works(limit + 2);
        std::size_t started = 0;
        for (IWork& work : works) {
            work.set(hold);
            if (work.start()) ++started;
        }
        EXPECT_EQ(started, limit);
        release = true;
        for (IWork& work : works) {
            if (!work.started()) hold();  // the caller's share
            work.wait();
        }
        EXPECT_EQ(runs.load(), static_cast<int>(limit + 2));
    }
    // The second round ran on the threads of the first.
    EXPECT_EQ(threads.size(), limit + 1);  // the kept ones and this one
}

// Work may hand out work of its own and wait for it (a sort splits its parts
// this way); with every thread busy it is refused and done in place.
TEST(Workers, WorkStartsWorkOfItsOwn) {
    std::atomic<int> leaves{0};
    struct Part {
        int depth;
        std::atomic<int>* leaves;
        void operator()() const {
            if (depth == 0) {
                ++*leaves;
                return;
            }
            Part left{depth - 1, leaves}, right{depth - 1, leaves};
            IWork beside(left);
            if (!beside.start()) left();
            right();
            beside.wait();
        }
    };
    Part root{6, &leaves};
    root();
    EXPECT_EQ(leaves.load(), 64);
}

// What the work raises on the kept thread comes out of wait(), once, and the
// thread takes the next piece of work as before.
TEST(Workers, ARaiseOnAKeptThreadReachesWait) {
    if (IThreadsBeside() == 0) GTEST_SKIP() << "a single processor keeps no threads";
    auto raising = [] { throw std::runtime_error("kaputt"); };
    IWork work(raising);
    ASSERT_TRUE(work.start());
    EXPECT_THROW(
        {
            try {
                work.wait();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "kaputt");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_NO_THROW(work.wait());
    Count count;
    IWork next(count);
    ASSERT_TRUE(next.start());
    next.wait();
    EXPECT_EQ(count.runs.load(), 1);
}

// Work the caller runs itself, when no thread was free, raises at wait() as
// started work does, not where it ran: the caller's road is the same either
// way. Run again, it starts without the old raise.
TEST(Workers, WorkRunHereKeepsItsRaiseForWait) {
    bool fail = true;
    int runs = 0;
    auto work = [&] {
        ++runs;
        if (fail) throw std::runtime_error("kaputt");
    };
    IWork here(work);
    EXPECT_NO_THROW(here.runHere());
    EXPECT_EQ(runs, 1);
    EXPECT_THROW(here.wait(), std::runtime_error);
    EXPECT_NO_THROW(here.wait());
    fail = false;
    here.runHere();
    EXPECT_NO_THROW(here.wait());
    EXPECT_EQ(runs, 2);
}

// Work that goes while it still runs (its caller raised, say) is waited for
// before it goes: the thread never touches it afterwards.
TEST(Workers, WorkThatGoesIsWaitedForFirst) {
    if (IThreadsBeside() == 0) GTEST_SKIP() << "a single processor keeps no threads";
    std::atomic<bool> ended{false};
    auto slow = [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        ended = true;
    };
    {
        IWork work(slow);
        ASSERT_TRUE(work.start());
    }
    EXPECT_TRUE(ended.load());
}

// One rule for the threads beside the caller: one fewer than the processor
// runs, within what a caller can use.
TEST(Workers, OneRuleForTheThreadsBeside) {
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    EXPECT_EQ(IThreadsBeside(), std::min(cores - 1, IWork::kMostWorkers));
    EXPECT_EQ(IThreadsBeside(3), std::min<std::size_t>(cores - 1, 3));
    EXPECT_EQ(IThreadsBeside(0), 0u);
}

}  // namespace
