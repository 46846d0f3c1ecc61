// Message hooks on a thread: what GetMessage and PeekMessage hand to WH_GETMESSAGE hooks, in
// which order, what a hook's change does, and the calls that are refused.
#include <windows.h>

#include <string>
#include <thread>
#include <vector>

#include "window_fixture.h"

namespace user_test {
namespace {

// What the hooks saw, as "<hook> <message - WM_USER> <removal>".
std::vector<std::string> calls;

// Formats one entry: the message relative to WM_USER, so WM_USER + 7 reads as 7, and whether the
// hook was called for a removing or a peeking take.
std::string Call(const char* hook, WPARAM removal, LPARAM lParam) {
    const MSG& m = *reinterpret_cast<const MSG*>(lParam);
    return std::string(hook) + " " + std::to_string(m.message - WM_USER) + " " +
           (removal == PM_REMOVE ? "removed" : "kept");
}

// Records only HC_ACTION calls and passes each call on unchanged.
LRESULT CALLBACK Older(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) calls.push_back(Call("older", wParam, lParam));
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Sees the message first, and turns WM_USER + 2 into WM_USER + 7 before passing it on.
LRESULT CALLBACK Newer(int code, WPARAM wParam, LPARAM lParam) {
    // Only HC_ACTION carries a MSG in lParam that may be read and changed.
    if (code == HC_ACTION) {
        calls.push_back(Call("newer", wParam, lParam));
        MSG& m = *reinterpret_cast<MSG*>(lParam);
        if (m.message == WM_USER + 2) m.message = WM_USER + 7;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

using Hooks = WindowTest;

TEST_F(Hooks, EachTakenMessageGoesToTheThreadsHooksNewestFirst) {
    calls.clear();
    HWND top = Top();
    const HHOOK older = SetWindowsHookExW(WH_GETMESSAGE, Older, nullptr, GetCurrentThreadId());
    // Installed second, it runs first, which is why each pair in expected starts with newer.
    const HHOOK newer = SetWindowsHookExW(WH_GETMESSAGE, Newer, nullptr, GetCurrentThreadId());
    ASSERT_TRUE(older && newer);
    // A hook on another thread sees none of this thread's messages.
    HHOOK elsewhere = nullptr;
    std::thread([&] {
        // The id is taken inside the new thread, so the hook belongs to that thread, not this one,
        // and never sees this thread's messages; it can still be unhooked from here.
        elsewhere = SetWindowsHookExW(WH_GETMESSAGE, Older, nullptr, GetCurrentThreadId());
    }).join();
    ASSERT_TRUE(elsewhere);
    ValidateRect(top, nullptr);
    PostMessageW(top, WM_USER + 1, 0, 0);
    PostMessageW(top, WM_USER + 2, 0, 0);
    MSG m;
    // A PM_NOREMOVE peek also goes through the hooks, recorded as kept, and leaves the message to
    // be taken again.
    ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_USER, WM_USER + 9, PM_NOREMOVE));
    ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_USER, WM_USER + 9, PM_REMOVE));
    DispatchMessageW(&m);
    ASSERT_EQ(GetMessageW(&m, nullptr, WM_USER, WM_USER + 9), TRUE);
    // The newer hook changed the MSG before the older one and the caller saw it, so the older hook
    // already logged 7 and the window gets WM_USER + 7.
    EXPECT_EQ(m.message, static_cast<UINT>(WM_USER + 7));  // as the newer hook left it
    DispatchMessageW(&m);
    EXPECT_TRUE(UnhookWindowsHookEx(newer));
    // With newer unhooked, only older sees message 3; after both are gone, message 4 is seen by no
    // hook.
    PostMessageW(top, WM_USER + 3, 0, 0);
    ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_USER, WM_USER + 9, PM_REMOVE));
    EXPECT_TRUE(UnhookWindowsHookEx(older));
    EXPECT_TRUE(UnhookWindowsHookEx(elsewhere));
    PostMessageW(top, WM_USER + 4, 0, 0);
    ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_USER, WM_USER + 9, PM_REMOVE));
    EXPECT_FALSE(PeekMessageW(&m, nullptr, WM_USER, WM_USER + 9, PM_REMOVE));  // none taken
    const std::vector<std::string> expected{"newer 1 kept",    "older 1 kept",    "newer 1 removed",
                                            "older 1 removed", "newer 2 removed", "older 7 removed",
                                            "older 3 removed"};
    EXPECT_EQ(calls, expected);
    // The journal holds what reached the window: message 1 and the altered 7, never 2.
    EXPECT_EQ(journal.Of({WM_USER + 1, WM_USER + 2, WM_USER + 7}),
              (std::vector<std::pair<HWND, UINT>>{{top, WM_USER + 1}, {top, WM_USER + 7}}));
    DestroyWindow(top);
}

TEST_F(Hooks, RefusedCallsSayWhy) {
    const DWORD thread = GetCurrentThreadId();
    const HINSTANCE module = reinterpret_cast<HINSTANCE>(0x1000);
    const struct {
        int id;
        HOOKPROC procedure;
        HINSTANCE module;
        DWORD thread;
        DWORD error;
    } cases[] = {
        {4, Older, nullptr, thread, ERROR_INVALID_HOOK_FILTER},  // WH_CALLWNDPROC
        {WH_GETMESSAGE, nullptr, nullptr, thread, ERROR_INVALID_FILTER_PROC},
        {WH_GETMESSAGE, Older, nullptr, 0, ERROR_HOOK_NEEDS_HMOD},
        {WH_GETMESSAGE, Older, module, 0, ERROR_NOT_SUPPORTED},  // every thread of the desktop
    };
    for (const auto& c : cases) {
        // Cleared before each call, so the error checked comes from this call.
        SetLastError(0);
        EXPECT_EQ(SetWindowsHookExW(c.id, c.procedure, c.module, c.thread), nullptr) << c.error;
        EXPECT_EQ(GetLastError(), c.error);
    }
    const HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, Older, nullptr, thread);
    ASSERT_TRUE(UnhookWindowsHookEx(hook));
    // A second unhook of the same handle fails with ERROR_INVALID_HOOK_HANDLE.
    EXPECT_FALSE(UnhookWindowsHookEx(hook));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HOOK_HANDLE));
}

}  // namespace
}  // namespace user_test
