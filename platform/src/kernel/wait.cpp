// Waiting for events, mutexes and threads, with a time-out in milliseconds of the real clock.
#include <windows.h>

#include <chrono>
#include <vector>

#include "waitable.h"

namespace winplat::kernel {

// Never destroyed: the host threads of threads and the watchers of started processes may wake
// waiters while the process ends.
std::mutex& WaitMutex() {
    static auto* m = new std::mutex;
    return *m;
}

std::condition_variable& WaitChanged() {
    static auto* cv = new std::condition_variable;
    return *cv;
}

// notify_all wakes every waiter of every object. Each one rechecks its own handles, so being woken
// by an unrelated change only costs it one more pass.
void WakeWaiters() {
    WaitChanged().notify_all();
}

}  // namespace winplat::kernel

using namespace winplat::kernel;

WINPLAT_API DWORD WINAPI WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles,
                                                BOOL bWaitAll, DWORD dwMilliseconds) {
    if (nCount == 0 || nCount > MAXIMUM_WAIT_OBJECTS || !lpHandles) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    // Handles are resolved before the lock is taken. The shared pointers keep every object alive
    // for the whole wait, even if a handle is closed meanwhile.
    std::vector<std::shared_ptr<Waitable>> objects;
    for (DWORD i = 0; i < nCount; ++i) {
        auto object = LookupHandleAs<Waitable>(lpHandles[i]);
        if (!object) return WAIT_FAILED;
        objects.push_back(std::move(object));
    }
    DWORD self = GetCurrentThreadId();
    // The deadline is fixed once, so spurious or unrelated wakeups do not extend the time-out.
    // With INFINITE it is computed but never used.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(dwMilliseconds);
    DWORD result = WAIT_OBJECT_0;
    std::vector<Waitable*> satisfied;
    {
        std::unique_lock lock(WaitMutex());
        for (;;) {
            // Wait-all acquires nothing until every object is signalled, then acquires them all in
            // the same locked pass. The result stays WAIT_OBJECT_0.
            if (bWaitAll) {
                bool all = true;
                for (const auto& o : objects) all = all && o->IsSignaled(self);
                if (all) {
                    for (const auto& o : objects) {
                        o->Acquire(self);
                        satisfied.push_back(o.get());
                    }
                }
            } else {
                // Wait-any takes the lowest signalled index and acquires only that one object.
                // With the third of three handles signalled, the result is WAIT_OBJECT_0 + 2.
                for (DWORD i = 0; i < nCount && satisfied.empty(); ++i) {
                    if (objects[i]->IsSignaled(self)) {
                        objects[i]->Acquire(self);
                        satisfied.push_back(objects[i].get());
                        result = WAIT_OBJECT_0 + i;
                    }
                }
            }
            if (!satisfied.empty()) break;
            // WAIT_TIMEOUT is returned only once the clock has really passed the deadline. A
            // wakeup before that goes round the loop and rechecks the objects.
            if (dwMilliseconds == INFINITE)
                WaitChanged().wait(lock);
            else if (WaitChanged().wait_until(lock, deadline) == std::cv_status::timeout &&
                     std::chrono::steady_clock::now() >= deadline)
                return WAIT_TIMEOUT;
        }
    }
    // Settle runs after the lock is released, because it may block until a host thread has exited.
    for (Waitable* o : satisfied) o->Settle();
    return result;
}

WINPLAT_API DWORD WINAPI WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
    return WaitForMultipleObjects(1, &hHandle, FALSE, dwMilliseconds);
}
