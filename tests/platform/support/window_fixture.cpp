/*
 * Gives each window test a recording window class, both wide and ANSI, plus a journal and an
 * optional answerer that every test shares through static members. SetUp clears both and registers
 * the classes. Each window procedure logs the messages it receives into the journal, and the wide
 * one can let the answerer reply in place of the default procedure. TearDown checks that no
 * windows remain, destroys any it finds, then unregisters the classes and empties the journal.
 */
#include "window_fixture.h"

#include <winplat/control/windows.h>

namespace user_test {

Journal WindowTest::journal;
Answerer WindowTest::answerer;

// The mutex guards the journal because each entry records its thread, so messages may arrive from
// more than one thread.
void Journal::Add(const Seen& s) {
    std::lock_guard lock(mutex_);
    seen_.push_back(s);
}

std::vector<Seen> Journal::Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(seen_, {});
}

// Take empties the whole journal, so entries of other kinds are dropped too. Picked entries keep
// journal order, and a kind listed twice yields each matching message twice.
std::vector<std::pair<HWND, UINT>> Journal::Of(std::initializer_list<UINT> kinds) {
    std::vector<std::pair<HWND, UINT>> picked;
    for (const auto& s : Take())
        for (UINT k : kinds)
            if (s.message == k) picked.emplace_back(s.window, s.message);
    return picked;
}

namespace {

LRESULT CALLBACK Record(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WindowTest::journal.Add({hWnd, msg, wParam, lParam, GetCurrentThreadId()});
    // The answerer runs after the message is logged, so answered messages still appear in the
    // journal.
    if (WindowTest::answerer)
        if (auto answer = WindowTest::answerer(hWnd, msg, wParam, lParam)) return *answer;
    return DefWindowProcW(hWnd, msg, wParam, lParam);
}

LRESULT CALLBACK RecordAnsi(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WindowTest::journal.Add({hWnd, msg, wParam, lParam, GetCurrentThreadId()});
    return DefWindowProcA(hWnd, msg, wParam, lParam);
}

}  // namespace

// The state is cleared before registering, so nothing logged or installed by an earlier test leaks
// into this one.
void WindowTest::SetUp() {
    journal.Take();
    answerer = nullptr;
    WNDCLASSW wide{};
    wide.lpfnWndProc = Record;
    // Reserves the extra window bytes that the dialog manager needs, so this class can also back a
    // dialog.
    wide.cbWndExtra = DLGWINDOWEXTRA;
    wide.lpszClassName = kClass;
    // Registration fails if the class still exists, for example when a previous TearDown could not
    // unregister it.
    ASSERT_NE(RegisterClassW(&wide), 0);
    WNDCLASSA ansi{};
    ansi.lpfnWndProc = RecordAnsi;
    ansi.lpszClassName = kAnsiClass;
    ASSERT_NE(RegisterClassA(&ansi), 0);
}

void WindowTest::TearDown() {
    EXPECT_TRUE(winplat::control::LiveWindows().empty()) << "a test left windows behind";
    // Leftover windows are destroyed before unregistering, because a class cannot be unregistered
    // while any of its windows exist.
    for (HWND w : winplat::control::LiveWindows()) DestroyWindow(w);
    answerer = nullptr;
    EXPECT_TRUE(UnregisterClassW(kClass, nullptr));
    EXPECT_TRUE(UnregisterClassW(u"RecordingWindowA", nullptr));
    // Emptied last, so that messages sent while windows were destroyed do not reach the next test.
    journal.Take();
}

HWND WindowTest::Top(LPCWSTR text, DWORD style) {
    return CreateWindowExW(0, kClass, text, style, 10, 20, 300, 200, nullptr, nullptr, nullptr,
                           nullptr);
}

HWND WindowTest::Child(HWND parent, int id, DWORD style) {
    // The id goes through the HMENU parameter, which carries a child window's control id.
    return CreateWindowExW(0, kClass, u"child", style, 5, 6, 50, 20, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

}  // namespace user_test
