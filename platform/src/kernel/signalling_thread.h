// A host thread whose last work is to signal a waitable object: the signal comes just before
// the thread is gone. The first wait that the signal satisfies waits, outside the waits' lock,
// for the thread to be gone as well, so that the waiter finds it gone, as a Windows thread or
// process is gone once its handle is signalled.
#pragma once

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

    // Takes the thread, before any wait can see its object.
    void Adopt(std::thread thread) { thread_ = std::move(thread); }
    // Once the thread has signalled: returns when it is gone (at once after the first call).
    void AwaitEnd() {
        std::call_once(ended_, [this] {
            if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id())
                thread_.join();
        });
    }

  private:
    std::thread thread_;
    std::once_flag ended_;
};

}  // namespace winplat::kernel
