#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// Keeps a test whose code wrongly waits in open() on a FIFO from hanging:
// unless stop() comes first, it opens the FIFO for writing after a grace
// period, which lets such a reader go on, and hung() then tells the test so.
// The grace period is no measure of speed; a correct reader never waits.
class FifoGuard {
  public:
    explicit FifoGuard(std::string path, std::chrono::seconds grace = std::chrono::seconds(20))
        : path_(std::move(path)), thread_([this, grace] { watch(grace); }) {}
    ~FifoGuard() { stop(); }
    FifoGuard(const FifoGuard&) = delete;
    FifoGuard& operator=(const FifoGuard&) = delete;

    void stop() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopped_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }
    bool hung() const { return hung_; }

  private:
    void watch(std::chrono::seconds grace) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (wake_.wait_for(lock, grace, [this] { return stopped_; })) return;
        hung_ = true;
        const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
    }

    std::string path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopped_ = false;
    std::atomic<bool> hung_{false};
    std::thread thread_;
};
