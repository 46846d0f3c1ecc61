// Events: manual reset (signalled until reset) or auto reset (one satisfied wait resets it).
#include <windows.h>

#include "object_names.h"
#include "waitable.h"

namespace winplat::kernel {
namespace {

// The Waitable side calls IsSignaled to test a wait and Acquire once it is satisfied; the count
// argument is not used by either. Acquire clears signaled_ only for auto reset.
class Event : public Waitable {
  public:
    Event(bool manualReset, bool signaled) : manualReset_(manualReset), signaled_(signaled) {}
    bool IsSignaled(DWORD) const override { return signaled_; }
    void Acquire(DWORD) override {
        if (!manualReset_) signaled_ = false;
    }
    // Under WaitMutex, the same lock the wait machinery uses. Waiters are woken only when the
    // event becomes signalled; a reset wakes no one.
    void Set(bool signaled) {
        std::lock_guard lock(WaitMutex());
        signaled_ = signaled;
        if (signaled) WakeWaiters();
    }

  private:
    bool manualReset_;
    bool signaled_;
};

BOOL SetState(HANDLE h, bool signaled) {
    // A null result, from an unknown handle or one that is not an Event, makes SetEvent and
    // ResetEvent return FALSE.
    auto event = LookupHandleAs<Event>(h);
    if (!event) return FALSE;
    event->Set(signaled);
    return TRUE;
}

}  // namespace
}  // namespace winplat::kernel

using namespace winplat::kernel;

WINPLAT_API HANDLE WINAPI CreateEventW(LPSECURITY_ATTRIBUTES lpEventAttributes, BOOL bManualReset,
                                       BOOL bInitialState, LPCWSTR lpName) {
    // The factory builds the event from bManualReset and bInitialState; lpEventAttributes is not
    // used here.
    return CreateNamedObject<Event>(
        lpName, [&] { return std::make_shared<Event>(bManualReset, bInitialState); });
}

WINPLAT_API BOOL WINAPI SetEvent(HANDLE hEvent) {
    return SetState(hEvent, true);
}

WINPLAT_API BOOL WINAPI ResetEvent(HANDLE hEvent) {
    return SetState(hEvent, false);
}
