#pragma once

// Threads kept for work that runs beside the calling thread. Starting a
// thread costs more here than many a piece of work takes (tens to hundreds
// of microseconds), so the threads, once started, wait for the next piece
// instead of ending. At most one fewer than the processor runs at once are
// started, and never more than kMostWorkers.
//
// A piece of work is an IWork: start() hands it to a thread that is free,
// starting one while fewer than the limit run, or gives false when none is,
// and the caller does the work itself. Every started piece must be waited
// for before it goes; wait() returns once it has run. The work must not
// raise.

#include <condition_variable>
#include <cstddef>
#include <mutex>

class IWork {
  public:
    IWork() = default;
    template <class F>
    explicit IWork(F& work) : run_(&call<F>), context_(&work) {}
    IWork(const IWork&) = delete;
    IWork& operator=(const IWork&) = delete;

    template <class F>
    void set(F& work) {
        run_ = &call<F>;
        context_ = &work;
    }

    // Hands the work to a kept thread; false when none is free.
    bool start();
    // Returns once started work has run; at once for work never started.
    void wait();
    bool started() const { return started_; }

    static constexpr std::size_t kMostWorkers = 16;
    // How many threads may work beside the caller at most.
    static std::size_t workers();

  private:
    friend class IWorkerThread;
    template <class F>
    static void call(void* context) {
        (*static_cast<F*>(context))();
    }
    void run() { run_(context_); }

    void (*run_)(void*) = nullptr;
    void* context_ = nullptr;
    void finished();

    bool started_ = false;
    // Told under the lock: the waiter may let the work go once it has seen
    // it, and the thread touches nothing of it after the lock.
    std::mutex lock_;
    std::condition_variable told_;
    bool done_ = false;
};
