// Objects that WaitForSingleObject and WaitForMultipleObjects wait on: events, mutexes and
// threads. Their states change only under WaitMutex(); a change that may release a waiter ends
// with WakeWaiters().
#pragma once

#include <condition_variable>
#include <mutex>

#include "handles.h"

namespace winplat::kernel {

class Waitable : public KernelObject {
  public:
    // Both are called with WaitMutex() held, for the waiting thread.
    virtual bool IsSignaled(DWORD thread) const = 0;
    // What a satisfied wait does to the object (an auto-reset event resets, a mutex is owned).
    virtual void Acquire(DWORD thread) {}
};

std::mutex& WaitMutex();
std::condition_variable& WaitChanged();
void WakeWaiters();

}  // namespace winplat::kernel
