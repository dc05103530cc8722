#pragma once

// Threads kept for work that runs beside the calling thread. Starting a
// thread costs more here than many a piece of work takes (tens to hundreds
// of microseconds), so the threads, once started, wait for the next piece
// instead of ending: a pool of std::jthread, each piece's raise carried back
// to its caller as an exception_ptr. A thread that cannot be started (no
// memory for its stack, say) only means the caller does the piece itself.
//
// A piece of work is an IWork: start() hands it to a thread that is free,
// starting one while fewer than IThreadsBeside() run, or gives false when
// none is, and the caller does the work itself. wait() returns once started
// work has run and raises what it raised there. An IWork that goes while
// its work still runs waits for it first (dropping what it raised), so that
// nothing the work uses is freed under it.

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>

class IWork {
  public:
    IWork() = default;
    template <class F>
    explicit IWork(F& work) : run_(&call<F>), context_(&work) {}
    ~IWork();
    IWork(const IWork&) = delete;
    IWork& operator=(const IWork&) = delete;

    template <class F>
    void set(F& work) {
        run_ = &call<F>;
        context_ = &work;
    }

    // Hands the work to a kept thread; false when none is free.
    bool start();
    // Runs the work on the calling thread instead, keeping what it raises
    // for wait() as for work a kept thread ran.
    void runHere();
    // Returns once started work has run, and raises what it raised; at once
    // for work never started.
    void wait();
    bool started() const { return started_; }

    static constexpr std::size_t kMostWorkers = 16;

  private:
    friend class IWorkerThread;
    template <class F>
    static void call(void* context) {
        (*static_cast<F*>(context))();
    }
    // On the kept thread: the work, and what it raised kept for wait().
    void run() noexcept;
    void finished();
    void awaitDone();

    void (*run_)(void*) = nullptr;
    void* context_ = nullptr;

    bool started_ = false;
    std::exception_ptr raised_;
    // Told under the lock: the waiter may let the work go once it has seen
    // it, and the thread touches nothing of it after the lock.
    std::mutex lock_;
    std::condition_variable told_;
    bool done_ = false;
};

// How many threads may work beside the caller: one fewer than the processor
// runs at once, and at most `most` (and IWork::kMostWorkers). The one rule
// for every piece of work that is shared out; each caller says only how
// many it can use.
std::size_t IThreadsBeside(std::size_t most = IWork::kMostWorkers);

// Starts all the kept threads now, each with its allocator's own room, while
// there is memory for them. Started later, inside a command, each new thread
// takes a stack and the allocator's room for it at once (tens of megabytes
// of address room together), and under a limit on the process that room is
// gone from under the libraries the command hands its work to next. Threads
// that cannot be started now are started when work needs them.
void IStartWorkers();
