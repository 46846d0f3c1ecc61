// Objects that WaitForSingleObject and WaitForMultipleObjects wait on: events, mutexes and
// threads. Their states change only under WaitMutex(); a change that may release a waiter ends
// with WakeWaiters(), the lock still held: no waiter it releases goes on before the waking is
// done, so the host thread of a thread that has ended, or of a process watcher, never touches
// the waiting state after its waiter has gone on (and perhaps ended the process).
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
    // What a satisfied wait waits for after it, without WaitMutex() (the host thread that
    // signalled a thread's or a process's end to be gone).
    virtual void Settle() {}
};

std::mutex& WaitMutex();
std::condition_variable& WaitChanged();
void WakeWaiters();

}  // namespace winplat::kernel
