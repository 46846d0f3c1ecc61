/*
 * Drives trackbar, up-down and progress controls with their own messages, key messages and the
 * Slide and Spin helpers, and compares their positions with what the parent window heard. Listen,
 * the parent's procedure, copies scroll and command messages into the fixture's log through
 * `heard`. It also answers each UDN_DELTAPOS, recording it through `asked` and refusing it when
 * its starting position equals `refusedAt`. The fixture points `heard` at its log for each test;
 * the last test sets and resets the other two itself.
 */
#include <commctrl.h>
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/scripted_user.h>

#include <string>
#include <vector>

#include "parent_window.h"

namespace {

// A parent window that records the scroll and command messages its controls send.
struct Heard {
    UINT message;
    // For WM_COMMAND, code is the notification code and pos the sender's control id. For
    // WM_HSCROLL and WM_VSCROLL, code is the scroll code and pos the thumb position, which is 0
    // for codes that carry none, such as TB_LINEDOWN.
    WORD code;
    WORD pos;
};
std::vector<Heard>* heard = nullptr;
// The UDN_DELTAPOS asked (position, change), and the position whose change is refused.
std::vector<std::pair<int, int>>* asked = nullptr;
// Lies outside every range the tests set, so by default no step is refused.
int refusedAt = 1000;

LRESULT CALLBACK Listen(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == UDN_DELTAPOS) {
        auto* change = reinterpret_cast<NMUPDOWN*>(lParam);
        EXPECT_EQ(static_cast<UINT_PTR>(GetDlgCtrlID(change->hdr.hwndFrom)), change->hdr.idFrom);
        if (asked) asked->emplace_back(change->iPos, change->iDelta);
        // A nonzero answer refuses the step. With refusedAt -2, the step from -3 to -2 goes
        // through and every later step from -2 is refused.
        return change->iPos == refusedAt;
    }
    if (heard && (msg == WM_HSCROLL || msg == WM_VSCROLL || msg == WM_COMMAND))
        heard->push_back({msg, msg == WM_COMMAND ? HIWORD(wParam) : LOWORD(wParam),
                          msg == WM_COMMAND ? LOWORD(wParam) : HIWORD(wParam)});
    return DefWindowProcW(w, msg, wParam, lParam);
}

class CommonControls : public ::testing::Test {
  protected:
    void SetUp() override { heard = &log; }
    void TearDown() override { heard = nullptr; }
    HWND Make(LPCWSTR cls, int id, DWORD style = 0) { return window.Make(cls, id, style); }
    std::vector<Heard> log;
    user_test::ParentWindow window{Listen};
    HWND parent = window.Handle();
};

TEST_F(CommonControls, TrackbarRangesHaveSignedHalvesAndClampThePosition) {
    HWND t = Make(TRACKBAR_CLASSW, 1);
    ASSERT_NE(t, nullptr);
    struct Case {
        UINT msg;
        LPARAM lParam;
        LRESULT min;
        LRESULT max;
        LRESULT pos;
    } cases[] = {
        {TBM_SETRANGE, MAKELONG(static_cast<WORD>(-10), 10), -10, 10, 0},
        {TBM_SETPOS, 25, -10, 10, 10},
        {TBM_SETPOS, -99, -10, 10, -10},
        {TBM_SETRANGE, MAKELONG(0, 5), 0, 5, 0},  // the position follows the range
        {TBM_SETRANGEMAX, 200, 0, 200, 0},
        {TBM_SETPOS, 150, 0, 200, 150},
        {TBM_SETRANGEMIN, 160, 160, 200, 160},
    };
    // Each position is clamped into the range in force: 25 becomes 10 in -10..10, narrowing to
    // 0..5 pulls -10 up to 0, and raising the minimum to 160 drags 150 along.
    for (const auto& c : cases) {
        SendMessageW(t, c.msg, TRUE, c.lParam);
        EXPECT_EQ(SendMessageW(t, TBM_GETRANGEMIN, 0, 0), c.min);
        EXPECT_EQ(SendMessageW(t, TBM_GETRANGEMAX, 0, 0), c.max);
        EXPECT_EQ(SendMessageW(t, TBM_GETPOS, 0, 0), c.pos);
    }
    // VK_RIGHT sends TB_LINEDOWN and VK_END sends TB_BOTTOM, landing on the maximum 200; each
    // key's code is followed by TB_ENDTRACK.
    SendMessageW(t, WM_KEYDOWN, VK_RIGHT, 0);
    SendMessageW(t, WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(SendMessageW(t, TBM_GETPOS, 0, 0), 200);
    // The drag reports TB_THUMBTRACK with 170 and ends with TB_ENDTRACK; the TBM_ messages above
    // reported nothing, so the log holds exactly these six.
    winplat::control::Slide(parent, 1, 170, TB_THUMBTRACK);
    std::vector<std::pair<WORD, WORD>> codes;
    for (const auto& h : log) codes.emplace_back(h.code, h.pos);
    EXPECT_EQ(codes, (std::vector<std::pair<WORD, WORD>>{{TB_LINEDOWN, 0},
                                                         {TB_ENDTRACK, 0},
                                                         {TB_BOTTOM, 0},
                                                         {TB_ENDTRACK, 0},
                                                         {TB_THUMBTRACK, 170},
                                                         {TB_ENDTRACK, 0}}));
}

TEST_F(CommonControls, UpDownClampsAndWritesItsBuddyThroughTheEditsChange) {
    HWND edit = Make(u"Edit", 10);
    HWND spin = Make(UPDOWN_CLASSW, 11, UDS_SETBUDDYINT | UDS_AUTOBUDDY);
    ASSERT_EQ(SendMessageW(spin, UDM_GETBUDDY, 0, 0), reinterpret_cast<LRESULT>(edit));
    EXPECT_EQ(SendMessageW(spin, UDM_GETRANGE, 0, 0), MAKELONG(0, 100));  // 100 down to 0
    SendMessageW(spin, UDM_SETRANGE, 0, MAKELONG(12, static_cast<WORD>(-24)));
    struct Case {
        SHORT set;
        LRESULT pos;
        const char16_t* text;
    } cases[] = {{5, 5, u"5"}, {40, 12, u"12"}, {-30, -24, u"-24"}, {-3, -3, u"-3"}};
    for (const auto& c : cases) {
        // Cleared per case. With UDS_SETBUDDYINT each UDM_SETPOS rewrites the edit's text, which
        // sends EN_UPDATE then EN_CHANGE to the parent with pos holding the edit's id 10.
        log.clear();
        SendMessageW(spin, UDM_SETPOS, 0, MAKELONG(static_cast<WORD>(c.set), 0));
        // Read as SHORT because the low word carries a signed position, so -24 does not come back
        // as 65512.
        EXPECT_EQ(static_cast<SHORT>(LOWORD(SendMessageW(spin, UDM_GETPOS, 0, 0))), c.pos);
        WCHAR text[16];
        GetWindowTextW(edit, text, 16);
        EXPECT_EQ(std::u16string(text), c.text);
        ASSERT_EQ(log.size(), 2u) << "EN_UPDATE and EN_CHANGE";
        EXPECT_EQ(log[1].code, EN_CHANGE);
        EXPECT_EQ(log[1].pos, 10);
    }
    winplat::control::Spin(parent, 11, 2);  // from -3 towards the upper end, 12
    EXPECT_EQ(static_cast<SHORT>(LOWORD(SendMessageW(spin, UDM_GETPOS, 0, 0))), -1);
    SetWindowTextW(edit, u"7");  // the buddy's text is read back
    // A high word of 0 means the buddy's text parsed as a number; text that does not parse sets it
    // to 1.
    EXPECT_EQ(SendMessageW(spin, UDM_GETPOS, 0, 0), MAKELONG(7, 0));
    SetWindowTextW(edit, u"seven");
    EXPECT_EQ(HIWORD(SendMessageW(spin, UDM_GETPOS, 0, 0)), 1);
}

TEST_F(CommonControls, ProgressBarsClampAndStepRoundTheRange) {
    HWND bar = Make(PROGRESS_CLASSW, 1);
    EXPECT_EQ(SendMessageW(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 30)), MAKELONG(0, 100));
    struct Case {
        UINT msg;
        WPARAM wParam;
        LRESULT pos;
    } cases[] = {{PBM_SETPOS, 50, 30},
                 {PBM_DELTAPOS, static_cast<WPARAM>(-25), 5},
                 {PBM_STEPIT, 0, 15},
                 {PBM_STEPIT, 0, 25},
                 {PBM_STEPIT, 0, 5}};
    // SETPOS 50 is clamped to 30 and DELTAPOS -25 gives 5. Each STEPIT adds 10, and the third, 25
    // + 10 = 35, passes 30 and comes round to 5.
    for (const auto& c : cases) {
        SendMessageW(bar, c.msg, c.wParam, 0);
        EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), c.pos);
    }
}

TEST_F(CommonControls, UpDownArrowsAskTheParentBeforeEachStep) {
    struct Case {
        const char* name;
        DWORD style;
        SHORT upper, lower, start;
        int steps;              // up arrow when > 0
        const char16_t* typed;  // the buddy's text before the arrows, or none
        int refused;
        std::vector<std::pair<int, int>> asked;
        SHORT end;
    } cases[] = {
        {"up", 0, 5, 0, 3, 2, nullptr, 1000, {{3, 1}, {4, 1}}, 5},
        {"at the end", 0, 5, 0, 5, 1, nullptr, 1000, {{5, 1}}, 5},
        {"wraps", UDS_WRAP, 5, 0, 4, 2, nullptr, 1000, {{4, 1}, {5, 1}}, 0},
        {"wraps down", UDS_WRAP, 5, 0, 0, -1, nullptr, 1000, {{0, -1}}, 5},
        {"inverted range", 0, 0, 100, 50, 2, nullptr, 1000, {{50, -1}, {49, -1}}, 48},
        {"refused", 0, 12, -24, -3, 3, nullptr, -2, {{-3, 1}, {-2, 1}, {-2, 1}}, -2},
        {"from the typed number", 0, 30, 1, 1, 1, u"7", 1000, {{7, 1}}, 8},
    };
    std::vector<std::pair<int, int>> heardAsked;
    asked = &heardAsked;
    // Each case makes a fresh edit and up-down. The parent is asked even at the end of a range
    // that does not wrap, where the position then stays.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND edit = Make(u"Edit", 30);
        HWND spin = Make(UPDOWN_CLASSW, 31, UDS_SETBUDDYINT | UDS_AUTOBUDDY | c.style);
        SendMessageW(spin, UDM_SETRANGE, 0,
                     MAKELONG(static_cast<WORD>(c.upper), static_cast<WORD>(c.lower)));
        SendMessageW(spin, UDM_SETPOS, 0, MAKELONG(static_cast<WORD>(c.start), 0));
        if (c.typed) SetWindowTextW(edit, c.typed);
        heardAsked.clear();
        refusedAt = c.refused;
        // Going up in the inverted range (upper 0, lower 100) moves towards 0, so each request
        // carries -1 and 50 ends at 48. With UDS_WRAP, one past 5 wraps to 0.
        winplat::control::Spin(parent, 31, c.steps);
        EXPECT_EQ(heardAsked, c.asked);
        EXPECT_EQ(static_cast<SHORT>(LOWORD(SendMessageW(spin, UDM_GETPOS, 0, 0))), c.end);
        DestroyWindow(spin);
        DestroyWindow(edit);
    }
    // Reset because heardAsked goes out of scope here and later up-downs must not have steps
    // refused.
    asked = nullptr;
    refusedAt = 1000;
}

}  // namespace
