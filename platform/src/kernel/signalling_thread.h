// A host thread whose last work is to signal a waitable object: the signal comes just before
// the thread is gone. The first wait that the signal satisfies waits, outside the waits' lock,
// for the thread to be gone as well, until the host no longer lists it, so that the waiter
// finds it gone, as a Windows thread or process is gone once its handle is signalled.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace winplat::kernel {

class SignallingThread {
  public:
    SignallingThread() = default;
    SignallingThread(const SignallingThread&) = delete;
    SignallingThread& operator=(const SignallingThread&) = delete;
    // A thread that no wait waited for ends on its own.
    ~SignallingThread() {
        if (thread_.joinable()) thread_.detach();
    }

    // Runs `body` on a host thread of its own, before any wait can see the object it signals;
    // `body` keeps this object alive.
    template <typename Body>
    void Start(Body body) {
        thread_ = std::thread([this, body = std::move(body)]() mutable {
            id_.store(gettid(), std::memory_order_relaxed);
            body();
        });
    }

    // Once the thread has signalled: returns when it is gone (at once after the first call).
    void AwaitEnd() {
        std::call_once(ended_, [this] {
            if (!thread_.joinable() || thread_.get_id() == std::this_thread::get_id()) return;
            thread_.join();
            // The host lists a thread a moment longer than it runs: until it has been reaped,
            // which a traced thread waits for its tracer to do.
            const pid_t id = id_.load(std::memory_order_relaxed);
            const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(1);
            while (tgkill(getpid(), id, 0) == 0 && std::chrono::steady_clock::now() < limit)
                std::this_thread::yield();
        });
    }

  private:
    std::thread thread_;
    std::atomic<pid_t> id_{0};
    std::once_flag ended_;
};

}  // namespace winplat::kernel
