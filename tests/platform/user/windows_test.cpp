/*
 * Checks a window layer against the Win32 behaviour it reproduces: registering classes, creating
 * windows and the order of their messages, refused and failed creation, destruction, handles that
 * name no window, window longs, eight-bit text, the tree of parents, owners and siblings,
 * visibility, focus and geometry. Each test builds windows with the fixture's Top and Child
 * helpers and reads the results back through Win32 calls. Messages the class procedure received
 * are kept in the fixture's journal and compared with expected lists of window and message pairs.
 * Through answerer a test supplies the procedure's return for chosen messages. Most tests end by
 * destroying the top-level window they made, which also takes its children and owned windows down.
 */
#include <windows.h>
#include <winplat/control/windows.h>

#include <string>

#include "window_fixture.h"

namespace user_test {
namespace {

using Classes = WindowTest;

// Three failures, each with its own last error: registering the fixture's class a second time
// under a differently cased name, creating from a class nobody registered, and unregistering a
// class while one of its windows lives. GetClassNameW then returns the name as it was registered,
// 15 characters, not as a lookup spelled it.
TEST_F(Classes, RegisteringTwiceOrUnknownClassesFail) {
    WNDCLASSW again{};
    again.lpfnWndProc = DefWindowProcW;
    again.lpszClassName = u"recordingwindow";  // class names ignore case
    EXPECT_EQ(RegisterClassW(&again), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));

    EXPECT_EQ(
        CreateWindowExW(0, u"NoSuchClass", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
        nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));

    HWND top = Top();
    EXPECT_FALSE(UnregisterClassW(kClass, nullptr));  // a window of the class is alive
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
    WCHAR name[32];
    EXPECT_EQ(GetClassNameW(top, name, 32), 15);
    EXPECT_EQ(std::u16string(name), u"RecordingWindow");
    DestroyWindow(top);
}

using Windows = WindowTest;

TEST_F(Windows, CreationMessagesAndTextFromTheCreationRecord) {
    // Creation sends WM_NCCREATE, WM_CREATE, WM_SIZE and WM_MOVE to the new window in that order,
    // and the caption passed to creation becomes its text. A 4-character buffer holds 3 characters
    // plus the terminator, so the call returns 3, not 7.
    HWND top = Top(u"Caption");
    ASSERT_NE(top, nullptr);
    std::vector<std::pair<HWND, UINT>> expected{
        {top, WM_NCCREATE}, {top, WM_CREATE}, {top, WM_SIZE}, {top, WM_MOVE}};
    EXPECT_EQ(journal.Of({WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE}), expected);
    WCHAR text[16];
    EXPECT_EQ(GetWindowTextW(top, text, 16), 7);
    EXPECT_EQ(std::u16string(text), u"Caption");
    EXPECT_EQ(GetWindowTextW(top, text, 4), 3);  // cut and terminated
    EXPECT_EQ(std::u16string(text), u"Cap");
    DestroyWindow(top);
}

// Each case refuses creation at a different step, WM_NCCREATE answered with FALSE or WM_CREATE
// with -1. Creation returns null, yet the half-built window is still taken down, and its last
// destroy message is WM_NCDESTROY.
TEST_F(Windows, CreationRefusedByTheProcedure) {
    struct Case {
        UINT message;
        LRESULT answer;
    } cases[] = {{WM_NCCREATE, FALSE}, {WM_CREATE, -1}};
    for (const auto& c : cases) {
        answerer = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (m == c.message) return c.answer;
            return std::nullopt;
        };
        EXPECT_EQ(Top(), nullptr) << c.message;
        auto seen = journal.Of({WM_DESTROY, WM_NCDESTROY});
        // Passes only when at least one destroy message was seen and the last of them is
        // WM_NCDESTROY.
        EXPECT_FALSE(seen.empty() || seen.back().second != WM_NCDESTROY) << c.message;
    }
}

// The next two creations fail with ERROR_NOT_ENOUGH_MEMORY before any message reaches a procedure.
// The last error is cleared before each attempt, which shows the failure itself sets it. The third
// creation succeeds.
TEST_F(Windows, CreationsFailingAsTheDesktopHeapRunsOutSendNothing) {
    winplat::control::FailWindowCreations(2);
    for (int i = 0; i < 2; ++i) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(Top(), nullptr) << i;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY)) << i;
    }
    EXPECT_TRUE(journal.Take().empty());
    HWND top = Top();
    EXPECT_NE(top, nullptr);  // the faults are used up
    DestroyWindow(top);
}

TEST_F(Windows, DestroyGoesFromTheWindowDownAndEndsFromTheChildrenUp) {
    HWND top = Top();
    HWND a = Child(top, 1);
    HWND a1 = Child(a, 11);
    HWND b = Child(top, 2);
    HWND owned =
        CreateWindowExW(0, kClass, u"owned", WS_POPUP, 0, 0, 10, 10, a, nullptr, nullptr, nullptr);
    EXPECT_EQ(GetWindow(owned, GW_OWNER), top);  // the owner is the top-level window above
    // Drops the creation messages so that only those of the destroy are compared.
    journal.Take();
    // The owned popup is taken down completely first. Then top and its children get WM_DESTROY
    // parent before child (top, a, a1, b), and WM_NCDESTROY child before parent (a1, a, b, top),
    // so top ends last.
    ASSERT_TRUE(DestroyWindow(top));
    std::vector<std::pair<HWND, UINT>> expected{
        {owned, WM_DESTROY}, {owned, WM_NCDESTROY}, {top, WM_DESTROY},  {a, WM_DESTROY},
        {a1, WM_DESTROY},    {b, WM_DESTROY},       {a1, WM_NCDESTROY}, {a, WM_NCDESTROY},
        {b, WM_NCDESTROY},   {top, WM_NCDESTROY}};
    EXPECT_EQ(journal.Of({WM_DESTROY, WM_NCDESTROY}), expected);
    for (HWND h : {top, a, a1, b, owned}) EXPECT_FALSE(IsWindow(h));
}

// A destroyed handle and two values never handed out behave alike: every call returns its failure
// value. GetWindowTextW still writes an empty string over the "abc" in the buffer.
TEST_F(Windows, DeadAndStrangeHandlesFailCleanly) {
    HWND dead = Top();
    DestroyWindow(dead);
    HWND strangers[] = {dead, reinterpret_cast<HWND>(0x1234), reinterpret_cast<HWND>(~0ull)};
    for (HWND h : strangers) {
        EXPECT_FALSE(IsWindow(h));
        EXPECT_EQ(SendMessageW(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"x")), 0);
        EXPECT_FALSE(PostMessageW(h, WM_USER, 0, 0));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
        EXPECT_FALSE(DestroyWindow(h));
        EXPECT_FALSE(SetWindowTextW(h, u"x"));
        WCHAR text[4] = u"abc";
        EXPECT_EQ(GetWindowTextW(h, text, 4), 0);
        EXPECT_EQ(text[0], 0);
        EXPECT_EQ(GetWindowLongPtrW(h, GWLP_USERDATA), 0);
        EXPECT_EQ(SetFocus(h), nullptr);
        RECT r;
        EXPECT_FALSE(GetWindowRect(h, &r));
        EXPECT_EQ(GetParent(h), nullptr);
        MSG m{h, WM_USER, 0, 0, 0, {}, 0};
        EXPECT_EQ(DispatchMessageW(&m), 0);
    }
}

// SetWindowLongPtrW returns the previous value, 0 here, so only a zero last error tells success
// from failure. The DWLP indexes work and DLGWINDOWEXTRA - 4 takes 4 bytes but not 8, which shows
// the class has exactly DLGWINDOWEXTRA extra bytes: an 8-byte long there would run 4 bytes past
// the end.
TEST_F(Windows, LongsOfTheWindowAndItsExtraBytes) {
    HWND top = Top();
    struct Case {
        int index;
        LONG_PTR value;
    } cases[] = {
        {GWLP_USERDATA, 0x1234567890}, {DWLP_MSGRESULT, -5}, {DWLP_USER, 77}, {GWLP_ID, 9}};
    for (const auto& c : cases) {
        EXPECT_EQ(SetWindowLongPtrW(top, c.index, c.value), 0);
        EXPECT_EQ(GetLastError(), 0u);
        EXPECT_EQ(GetWindowLongPtrW(top, c.index), c.value) << c.index;
    }
    EXPECT_EQ(SetWindowLongPtrW(top, DLGWINDOWEXTRA - 4, 1), 0);  // 8 bytes do not fit
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
    EXPECT_EQ(SetWindowLongW(top, DLGWINDOWEXTRA - 4, 3), 0);  // 4 bytes do
    EXPECT_EQ(GetWindowLongW(top, DLGWINDOWEXTRA - 4), 3);
    EXPECT_EQ(GetWindowLongW(top, GWL_STYLE), static_cast<LONG>(WS_OVERLAPPEDWINDOW));
    DestroyWindow(top);
}

// Eight-bit text is converted as UTF-8 both ways. The 6 bytes given at creation become 4 wide
// characters, and the 5-character wide "Größe" comes back as 7 bytes.
TEST_F(Windows, EightBitProceduresAndCallersSeeEightBitText) {
    HWND ansi = CreateWindowExA(0, kAnsiClass, "Gr\xC3\xBC\xC3\x9F", WS_OVERLAPPED, 0, 0, 50, 50,
                                nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(ansi, nullptr);
    WCHAR wide[16];
    EXPECT_EQ(GetWindowTextW(ansi, wide, 16), 4);
    EXPECT_EQ(std::u16string(wide), u"Grüß");
    SetWindowTextW(ansi, u"Größe");
    char narrow[16];
    EXPECT_EQ(GetWindowTextA(ansi, narrow, 16), 7);
    EXPECT_EQ(std::string(narrow),
              "Gr\xC3\xB6\xC3\x9F"
              "e");
    HWND top = Top();
    SetWindowTextA(top, "caf\xC3\xA9");
    EXPECT_EQ(GetWindowTextW(top, wide, 16), 4);
    EXPECT_EQ(std::u16string(wide), u"café");
    DestroyWindow(ansi);
    DestroyWindow(top);
}

// A popup created with top as its owner is not top's child: GetParent still reports top, but
// IsChild does not. Top-level windows are children of the desktop window. GetLastActivePopup falls
// back to top because the popup is hidden.
TEST_F(Windows, ParentsOwnersChildrenAndSiblings) {
    HWND top = Top();
    HWND a = Child(top, 1);
    HWND b = Child(top, 2);
    HWND popup =
        CreateWindowExW(0, kClass, u"", WS_POPUP, 0, 0, 10, 10, top, nullptr, nullptr, nullptr);
    struct Case {
        HWND got;
        HWND expected;
    } cases[] = {
        {GetParent(a), top},
        {GetParent(popup), top},  // a popup's parent is its owner
        {GetParent(top), nullptr},
        {GetWindow(top, GW_CHILD), a},
        {GetWindow(a, GW_HWNDNEXT), b},
        {GetWindow(b, GW_HWNDNEXT), nullptr},
        {GetWindow(b, GW_HWNDPREV), a},
        {GetAncestor(a, GA_ROOT), top},
        {GetAncestor(popup, GA_ROOTOWNER), top},
        {GetAncestor(top, GA_PARENT), GetDesktopWindow()},
        {GetWindow(GetDesktopWindow(), GW_CHILD), top},
        {GetLastActivePopup(top), top},  // the popup is not shown
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].got, cases[i].expected) << "case " << i;
    EXPECT_TRUE(IsChild(top, a));
    EXPECT_FALSE(IsChild(top, popup));
    EXPECT_EQ(GetDlgCtrlID(b), 2);
    // A WS_CHILD window with no parent is refused.
    EXPECT_EQ(
        CreateWindowExW(0, kClass, u"", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
        nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TLW_WITH_WSCHILD));
    DestroyWindow(top);
    // Destroying the owner also destroyed the popup it owns.
    EXPECT_FALSE(IsWindow(popup));
}

TEST_F(Windows, VisibleEnabledAndProperties) {
    HWND top = Top(u"", WS_OVERLAPPED);
    HWND a = Child(top, 1);
    EXPECT_FALSE(IsWindowVisible(a));  // its parent is hidden
    // ShowWindow returns whether the window was visible before: FALSE for the hidden window, TRUE
    // when minimizing it once it is shown. Showing the parent makes the child count as visible.
    EXPECT_FALSE(ShowWindow(top, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(a));
    EXPECT_TRUE(ShowWindow(top, SW_MINIMIZE));
    EXPECT_TRUE(IsIconic(top));
    ShowWindow(top, SW_RESTORE);
    EXPECT_FALSE(IsIconic(top));

    SetFocus(a);
    EXPECT_FALSE(EnableWindow(a, FALSE));  // it was enabled
    EXPECT_FALSE(IsWindowEnabled(a));
    EXPECT_EQ(GetFocus(), nullptr);  // a disabled window loses the focus
    EXPECT_TRUE(EnableWindow(a, TRUE));

    // A property name of 255 characters is the longest accepted; one more character is refused.
    std::string longest(255, 'p');
    EXPECT_TRUE(SetPropA(top, longest.c_str(), reinterpret_cast<HANDLE>(-1)));
    EXPECT_EQ(GetPropA(top, longest.c_str()), reinterpret_cast<HANDLE>(-1));
    EXPECT_FALSE(SetPropA(top, (longest + "p").c_str(), reinterpret_cast<HANDLE>(1)));
    EXPECT_EQ(GetPropW(top, u"missing"), nullptr);
    // Removing by a wide, upper-case name finds the property set under the eight-bit, lower-case
    // name and returns its value, so names compare without case across both widths.
    EXPECT_EQ(RemovePropW(top, std::u16string(255, u'P').c_str()), reinterpret_cast<HANDLE>(-1));
    EXPECT_EQ(GetPropA(top, longest.c_str()), nullptr);
    DestroyWindow(top);
}

// SetFocus returns the window that held the focus. Focusing a child first activates its top-level
// window, so WM_ACTIVATE comes before the first WM_SETFOCUS, and the old window's WM_KILLFOCUS
// comes before the new one's WM_SETFOCUS. Destroying top clears both the focus and the active
// window.
TEST_F(Windows, FocusMovesWithItsMessagesAndActivatesTheTopLevelWindow) {
    HWND top = Top();
    HWND a = Child(top, 1);
    HWND b = Child(top, 2);
    journal.Take();
    EXPECT_EQ(SetFocus(a), nullptr);
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_EQ(GetFocus(), b);
    EXPECT_EQ(GetActiveWindow(), top);
    std::vector<std::pair<HWND, UINT>> expected{
        {top, WM_ACTIVATE}, {a, WM_SETFOCUS}, {a, WM_KILLFOCUS}, {b, WM_SETFOCUS}};
    EXPECT_EQ(journal.Of({WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS}), expected);
    // Asking for a child to be the foreground window makes its top-level window the foreground
    // instead.
    EXPECT_TRUE(SetForegroundWindow(b));
    EXPECT_EQ(GetForegroundWindow(), top);
    DestroyWindow(top);
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(GetActiveWindow(), nullptr);
}

TEST_F(Windows, RectanglesFramesAndDialogUnits) {
    HWND top = Top(u"", WS_CAPTION | WS_VISIBLE);  // 3-pixel frame, 19-pixel caption
    HWND a = Child(top, 1);
    RECT r;
    // The window is 300 by 200 at (10, 20). Its client area loses 3 pixels on each side and 19 for
    // the caption: 300 - 6 = 294 wide, 200 - 6 - 19 = 175 high, starting on the screen at (10 + 3,
    // 20 + 3 + 19) = (13, 42).
    GetWindowRect(top, &r);
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}),
              (std::vector<LONG>{10, 20, 310, 220}));
    GetClientRect(top, &r);
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}),
              (std::vector<LONG>{0, 0, 294, 175}));
    GetWindowRect(a, &r);  // the child at (5, 6) of the client area at (13, 42)
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}),
              (std::vector<LONG>{18, 48, 68, 68}));
    POINT p{18, 48};
    ScreenToClient(a, &p);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    // The same screen point lies 13 and 42 pixels before top's client origin.
    ScreenToClient(top, &p);
    EXPECT_EQ(p.x, -13);
    EXPECT_EQ(p.y, -42);
    MoveWindow(a, 7, 8, 40, 30, TRUE);
    GetClientRect(a, &r);
    // The child's client width equals the 40 it was moved to, so it has no frame.
    EXPECT_EQ(r.right, 40);
    // The expected rectangle matches a horizontal base of 6 and a vertical base of 13 with
    // rounding: 50 * 6 / 4 = 75, and 14 * 13 / 8 = 22.75, which gives 23.
    RECT units{4, 8, 50, 14};
    EXPECT_TRUE(MapDialogRect(top, &units));
    EXPECT_EQ((std::vector<LONG>{units.left, units.top, units.right, units.bottom}),
              (std::vector<LONG>{6, 13, 75, 23}));
    EXPECT_FALSE(MapDialogRect(reinterpret_cast<HWND>(0x1234), &units));
    DestroyWindow(top);
}

}  // namespace
}  // namespace user_test
