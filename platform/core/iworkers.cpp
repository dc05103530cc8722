#include "platform/core/iworkers.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

// One kept thread: it sleeps until it is given a piece of work, runs it and
// is free again.
class IWorkerThread {
  public:
    IWorkerThread() = default;
    IWorkerThread(const IWorkerThread&) = delete;
    IWorkerThread& operator=(const IWorkerThread&) = delete;

    // Claims the thread for one piece of work; false while it is busy.
    bool claim() {
        bool free = true;
        return free_.compare_exchange_strong(free, false, std::memory_order_acquire);
    }
    // Gives the claimed thread its work.
    void give(IWork* work) {
        work_.store(work, std::memory_order_release);
        work_.notify_one();
    }
    void start() {
        thread_ = std::thread([this] { loop(); });
    }
    void stop() {
        give(&stopping_);
        if (thread_.joinable()) thread_.join();
    }

  private:
    void loop() {
        for (;;) {
            work_.wait(nullptr, std::memory_order_acquire);
            IWork* work = work_.load(std::memory_order_acquire);
            if (work == &stopping_) return;
            work->run();
            work_.store(nullptr, std::memory_order_relaxed);
            free_.store(true, std::memory_order_release);
            work->finished();
        }
    }

    std::atomic<IWork*> work_{nullptr};
    std::atomic<bool> free_{false};  // claimed by whoever starts it
    IWork stopping_;
    std::thread thread_;
};

namespace {

class Workers {
  public:
    ~Workers() {
        // Every piece of work has been waited for by now: the threads sleep.
        const std::size_t started = started_.load(std::memory_order_acquire);
        for (std::size_t k = 0; k < started; ++k) threads_[k]->stop();
    }

    std::size_t limit() const { return limit_; }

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

  private:
    // Starting threads one at a time keeps the list whole for the readers
    // above, which never lock.
    bool startAnother(IWork* work) {
        std::lock_guard lock(starting_);
        const std::size_t started = started_.load(std::memory_order_relaxed);
        if (started >= limit_) return false;
        try {
            auto thread = std::make_unique<IWorkerThread>();
            thread->start();
            // Claimed by this caller before the others can see it.
            thread->give(work);
            threads_[started] = std::move(thread);
        } catch (const std::system_error&) {
            return false;
        } catch (const std::bad_alloc&) {
            return false;
        }
        started_.store(started + 1, std::memory_order_release);
        return true;
    }

    const std::size_t limit_ = std::min<std::size_t>(
        IWork::kMostWorkers, std::max(1u, std::thread::hardware_concurrency()) - 1);
    std::array<std::unique_ptr<IWorkerThread>, IWork::kMostWorkers> threads_;
    std::atomic<std::size_t> started_{0};
    std::mutex starting_;
};

Workers& keptWorkers() {
    static Workers kept;
    return kept;
}

}  // namespace

bool IWork::start() {
    if (started_) return false;  // still running: it was not waited for
    done_ = false;
    started_ = run_ && keptWorkers().start(this);
    return started_;
}

void IWork::wait() {
    if (!started_) return;
    std::unique_lock lock(lock_);
    told_.wait(lock, [this] { return done_; });
    started_ = false;
}

void IWork::finished() {
    std::lock_guard lock(lock_);
    done_ = true;
    told_.notify_all();
}

std::size_t IWork::workers() {
    return keptWorkers().limit();
}
