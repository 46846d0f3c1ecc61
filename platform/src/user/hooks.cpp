// WH_GETMESSAGE hooks, each on one thread of the process: a thread that takes a message from its
// queue hands it to its hooks, the newest first; each hook passes it on with CallNextHookEx.
// Hooks on every thread of a desktop (thread 0) are not provided.
#include "hooks.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace winplat::user {
namespace {

struct Hook {
    HHOOK handle;
    HOOKPROC procedure;
    DWORD thread;
};

std::mutex hooksMutex;
std::vector<Hook> hooks;  // oldest first
std::uintptr_t lastHandle = 0;
std::atomic<size_t> hookCount{0};  // lets a thread without hooks pass by without the lock

// The hooks of the message that the calling thread is handing on, and the next one to call.
struct Passing {
    const std::vector<HOOKPROC>* chain = nullptr;
    size_t next = 0;
};
thread_local Passing passing;

}  // namespace

void CallMessageHooks(WPARAM removal, MSG& message) {
    if (hookCount.load(std::memory_order_acquire) == 0) return;
    std::vector<HOOKPROC> chain;
    {
        std::lock_guard lock(hooksMutex);
        const DWORD thread = GetCurrentThreadId();
        for (auto it = hooks.rbegin(); it != hooks.rend(); ++it)
            if (it->thread == thread) chain.push_back(it->procedure);
    }
    if (chain.empty()) return;
    const Passing outer = passing;
    passing = {&chain, 1};
    chain.front()(HC_ACTION, removal, reinterpret_cast<LPARAM>(&message));
    passing = outer;
}

}  // namespace winplat::user

using namespace winplat::user;

WINPLAT_API HHOOK WINAPI SetWindowsHookExW(int idHook, HOOKPROC lpfn, HINSTANCE hmod,
                                           DWORD dwThreadId) {
    DWORD error = 0;
    if (idHook != WH_GETMESSAGE)
        error = ERROR_INVALID_HOOK_FILTER;
    else if (!lpfn)
        error = ERROR_INVALID_FILTER_PROC;
    else if (dwThreadId == 0)
        error = hmod ? ERROR_NOT_SUPPORTED : ERROR_HOOK_NEEDS_HMOD;
    if (error) {
        SetLastError(error);
        return nullptr;
    }
    std::lock_guard lock(hooksMutex);
    const HHOOK handle = reinterpret_cast<HHOOK>(++lastHandle);
    hooks.push_back({handle, lpfn, dwThreadId});
    hookCount.store(hooks.size(), std::memory_order_release);
    return handle;
}

WINPLAT_API BOOL WINAPI UnhookWindowsHookEx(HHOOK hhk) {
    std::lock_guard lock(hooksMutex);
    const auto it =
        std::find_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.handle == hhk; });
    if (it == hooks.end()) {
        SetLastError(ERROR_INVALID_HOOK_HANDLE);
        return FALSE;
    }
    hooks.erase(it);
    hookCount.store(hooks.size(), std::memory_order_release);
    return TRUE;
}

// The hook handle is not needed: the thread knows which of its hooks is passing the message on.
WINPLAT_API LRESULT WINAPI CallNextHookEx(HHOOK, int nCode, WPARAM wParam, LPARAM lParam) {
    if (!passing.chain || passing.next >= passing.chain->size()) return 0;
    const HOOKPROC next = (*passing.chain)[passing.next++];
    return next(nCode, wParam, lParam);
}
