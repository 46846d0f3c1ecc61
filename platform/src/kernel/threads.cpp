// Threads: each runs on a host thread of its own; its handle is signalled once it has returned
// and its thread-local objects are gone, and a wait it satisfies returns once the host thread is
// gone too.
#include <windows.h>

#include <memory>
#include <system_error>
#include <thread>

#include "signalling_thread.h"
#include "thread_ids.h"
#include "waitable.h"

namespace winplat::kernel {
namespace {

class Thread : public Waitable {
  public:
    bool IsSignaled(DWORD) const override { return finished_; }
    void Settle() override { host_.AwaitEnd(); }
    template <typename Body>
    void Start(Body body) {
        host_.Start(std::move(body));
    }
    void Finish(DWORD exitCode) {
        std::lock_guard lock(WaitMutex());
        exitCode_ = exitCode;
        finished_ = true;
        WakeWaiters();
    }
    DWORD ExitCode() const {
        std::lock_guard lock(WaitMutex());
        return exitCode_;
    }

  private:
    bool finished_ = false;
    DWORD exitCode_ = STILL_ACTIVE;
    SignallingThread host_;
};

// The end of a host thread: made first in the thread, it is destroyed last, after every other
// thread-local object of every module (the thread's message queue closed, its windows removed,
// its temporary wrappers deleted), and only then signals the thread's handle: nothing of this
// one is left to run but the host's own thread exit, which the wait that the signal satisfies
// waits for. A thread that waited for this one may then unload the module that ran it, count
// the process's threads or end the process.
struct ThreadEnd {
    std::shared_ptr<Thread> thread;
    DWORD exitCode = STILL_ACTIVE;
    ~ThreadEnd() {
        if (thread) thread->Finish(exitCode);
    }
};

}  // namespace
}  // namespace winplat::kernel

using namespace winplat::kernel;

// Threads start at once (creation flags such as CREATE_SUSPENDED are not offered).
WINPLAT_API HANDLE WINAPI CreateThread(LPSECURITY_ATTRIBUTES lpThreadAttributes, SIZE_T dwStackSize,
                                       LPTHREAD_START_ROUTINE lpStartAddress, LPVOID lpParameter,
                                       DWORD dwCreationFlags, LPDWORD lpThreadId) {
    if (!lpStartAddress || dwCreationFlags != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto thread = std::make_shared<Thread>();
    DWORD id = NewThreadId();
    try {
        thread->Start([thread, id, lpStartAddress, lpParameter] {
            thread_local ThreadEnd end;
            end.thread = thread;
            AdoptThreadId(id);
            end.exitCode = lpStartAddress(lpParameter);
        });
    } catch (const std::system_error&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (lpThreadId) *lpThreadId = id;
    return AddHandle(thread);
}

WINPLAT_API BOOL WINAPI GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode) {
    auto thread = LookupHandleAs<Thread>(hThread);
    if (!thread) return FALSE;
    if (!lpExitCode) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *lpExitCode = thread->ExitCode();
    return TRUE;
}
