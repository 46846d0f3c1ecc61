// Mutexes: owned by one thread at a time, recursively; named ones are shared by name.
#include <windows.h>
#include <winplat/strings.h>

#include "object_names.h"
#include "waitable.h"

namespace winplat::kernel {
namespace {

// owner_ is a thread id, 0 meaning unowned; count_ is how many times the owner holds it, 1 when
// created owned.
class Mutex : public Waitable {
  public:
    explicit Mutex(DWORD owner) : owner_(owner), count_(owner ? 1 : 0) {}
    // The owner counts as signaled, so it can wait on its own mutex again without blocking.
    bool IsSignaled(DWORD thread) const override { return owner_ == 0 || owner_ == thread; }
    // Each acquisition adds one, so the owner must release as often as it acquired.
    void Acquire(DWORD thread) override {
        owner_ = thread;
        ++count_;
    }
    bool Release(DWORD thread) {
        std::lock_guard lock(WaitMutex());
        if (owner_ != thread) return false;
        // Held twice, count_ goes 2 to 1 and the mutex stays owned; the second release reaches 0,
        // clears the owner and wakes waiters.
        if (--count_ > 0) return true;
        owner_ = 0;
        WakeWaiters();
        return true;
    }

  private:
    DWORD owner_;
    unsigned count_;
};

}  // namespace
}  // namespace winplat::kernel

using namespace winplat::kernel;

// An existing named mutex is opened as it is; bInitialOwner then does not apply.
WINPLAT_API HANDLE WINAPI CreateMutexW(LPSECURITY_ATTRIBUTES lpMutexAttributes, BOOL bInitialOwner,
                                       LPCWSTR lpName) {
    // The creating thread owns the mutex only when it asked to, starting at count 1.
    DWORD owner = bInitialOwner ? GetCurrentThreadId() : 0;
    return CreateNamedObject<Mutex>(lpName, [&] { return std::make_shared<Mutex>(owner); });
}

WINPLAT_API HANDLE WINAPI CreateMutexA(LPSECURITY_ATTRIBUTES lpMutexAttributes, BOOL bInitialOwner,
                                       LPCSTR lpName) {
    if (!lpName) return CreateMutexW(lpMutexAttributes, bInitialOwner, nullptr);
    return CreateMutexW(lpMutexAttributes, bInitialOwner, winplat::FromUtf8(lpName).c_str());
}

WINPLAT_API BOOL WINAPI ReleaseMutex(HANDLE hMutex) {
    auto mutex = LookupHandleAs<Mutex>(hMutex);
    if (!mutex) return FALSE;
    // A thread that does not own the mutex cannot release it and gets ERROR_NOT_OWNER.
    if (!mutex->Release(GetCurrentThreadId())) {
        SetLastError(ERROR_NOT_OWNER);
        return FALSE;
    }
    return TRUE;
}
