// Events: manual reset (signalled until reset) or auto reset (one satisfied wait resets it).
#include <windows.h>

#include "object_names.h"
#include "waitable.h"

namespace winplat::kernel {
namespace {

class Event : public Waitable {
  public:
    Event(bool manualReset, bool signaled) : manualReset_(manualReset), signaled_(signaled) {}
    bool IsSignaled(DWORD) const override { return signaled_; }
    void Acquire(DWORD) override {
        if (!manualReset_) signaled_ = false;
    }
    void Set(bool signaled) {
        {
            std::lock_guard lock(WaitMutex());
            signaled_ = signaled;
        }
        if (signaled) WakeWaiters();
    }

  private:
    bool manualReset_;
    bool signaled_;
};

BOOL SetState(HANDLE h, bool signaled) {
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
    auto make = [&] { return std::make_shared<Event>(bManualReset, bInitialState); };
    bool existed = false;
    std::shared_ptr<KernelObject> object = lpName ? NamedObject(lpName, make, existed) : make();
    if (!std::dynamic_pointer_cast<Event>(object)) {
        SetLastError(ERROR_INVALID_HANDLE);  // the name belongs to another kind of object
        return nullptr;
    }
    HANDLE h = AddHandle(std::move(object));
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return h;
}

WINPLAT_API BOOL WINAPI SetEvent(HANDLE hEvent) {
    return SetState(hEvent, true);
}

WINPLAT_API BOOL WINAPI ResetEvent(HANDLE hEvent) {
    return SetState(hEvent, false);
}
