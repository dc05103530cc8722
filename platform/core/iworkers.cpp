#include "platform/core/iworkers.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <stop_token>
#include <system_error>
#include <thread>
#include <utility>

std::size_t IThreadsBeside(std::size_t most) {
    static const std::size_t beside = std::max(1u, std::thread::hardware_concurrency()) - 1;
    return std::min({beside, most, IWork::kMostWorkers});
}

// One kept thread: it sleeps until it is given a piece of work, runs it and
// is free again; it ends when the pool goes.
class IWorkerThread {
  public:
    // Starts the thread with its first piece of work, or free for the next
    // one without; raises when the thread cannot be started.
    explicit IWorkerThread(IWork* first) : work_(first), free_(first == nullptr) {
        thread_ = std::jthread([this](std::stop_token stop) { loop(stop); });
    }
    IWorkerThread(const IWorkerThread&) = delete;
    IWorkerThread& operator=(const IWorkerThread&) = delete;
    // The jthread asks the loop to stop and joins it; every piece of work
    // has been waited for by then.

    // Claims the thread for one piece of work; false while it is busy.
    bool claim() {
        bool free = true;
        return free_.compare_exchange_strong(free, false, std::memory_order_acquire);
    }
    // Gives the claimed thread its work.
    void give(IWork* work) {
        {
            std::lock_guard lock(mutex_);
            work_ = work;
        }
        given_.notify_one();
    }

  private:
    void loop(std::stop_token stop) {
        // A thread's first allocation gives it the allocator's room of its
        // own; taken here, at the thread's start, not in its first work.
        void* volatile first = std::malloc(1);
        std::free(first);
        std::unique_lock lock(mutex_);
        for (;;) {
            if (!given_.wait(lock, stop, [this] { return work_ != nullptr; })) return;
            IWork* work = std::exchange(work_, nullptr);
            lock.unlock();
            work->run();
            // Free before the waiter hears of it: the next piece may come
            // while this one is still being told.
            free_.store(true, std::memory_order_release);
            work->finished();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable_any given_;
    IWork* work_;
    std::atomic<bool> free_;  // claimed by whoever starts it with work
    std::jthread thread_;     // last: it ends before the rest goes
};

namespace {

class Workers {
  public:
    bool start(IWork* work) {
        const std::size_t started = started_.load(std::memory_order_acquire);
        for (std::size_t k = 0; k < started; ++k) {
            if (threads_[k]->claim()) {
                threads_[k]->give(work);
                return true;
            }
        }
        return startAnother(work);
    }

    void startAll() {
        std::lock_guard lock(starting_);
        while (startOne(nullptr)) {
        }
    }

  private:
    // Starting threads one at a time keeps the list whole for the readers
    // above, which never lock.
    bool startAnother(IWork* work) {
        std::lock_guard lock(starting_);
        // Claimed by this caller before the others can see it.
        return startOne(work);
    }

    // One more thread, with `first` as its work or free; false at the limit
    // or when no thread can be started. Under the starting lock.
    bool startOne(IWork* first) {
        const std::size_t started = started_.load(std::memory_order_relaxed);
        if (started >= IThreadsBeside()) return false;
        try {
            threads_[started] = std::make_unique<IWorkerThread>(first);
        } catch (const std::system_error&) {
            return false;
        } catch (const std::bad_alloc&) {
            return false;
        }
        started_.store(started + 1, std::memory_order_release);
        return true;
    }

    std::array<std::unique_ptr<IWorkerThread>, IWork::kMostWorkers> threads_;
    std::atomic<std::size_t> started_{0};
    std::mutex starting_;
};

Workers& keptWorkers() {
    static Workers kept;
    return kept;
}

}  // namespace

void IStartWorkers() {
    keptWorkers().startAll();
}

IWork::~IWork() {
    awaitDone();
}

bool IWork::start() {
    if (started_) return false;  // still running: it was not waited for
    done_ = false;
    raised_ = nullptr;
    started_ = run_ && keptWorkers().start(this);
    return started_;
}

void IWork::runHere() {
    awaitDone();
    raised_ = nullptr;
    if (run_) run();
}

void IWork::wait() {
    awaitDone();
    if (raised_) std::rethrow_exception(std::exchange(raised_, nullptr));
}

void IWork::awaitDone() {
    if (!started_) return;
    std::unique_lock lock(lock_);
    told_.wait(lock, [this] { return done_; });
    started_ = false;
}

void IWork::run() noexcept {
    try {
        run_(context_);
    } catch (...) {
        raised_ = std::current_exception();
    }
}

void IWork::finished() {
    std::lock_guard lock(lock_);
    done_ = true;
    told_.notify_all();
}
