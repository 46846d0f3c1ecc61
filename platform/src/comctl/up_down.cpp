// Up-down controls: a position within a range whose ends may come in either order (by default
// from 100 down to 0, as in Windows), always clamped into it, and a buddy window. With
// UDS_SETBUDDYINT every new position is written to the buddy as text (decimal without
// separators, or 0x and hexadecimal digits in base 16) through WM_SETTEXT, so that a buddy
// edit tells its change as a typed one would; UDM_GETPOS reads it back. An arrow key starts
// from the buddy's number (what a person typed there), asks the parent with UDN_DELTAPOS
// whether it may move the position one step towards the upper or lower end (a non-zero answer
// keeps it), moves it (with UDS_WRAP, round to the other end) and tells the parent WM_VSCROLL
// (WM_HSCROLL for a horizontal one). It paints its two arrow buttons.
#include <commctrl.h>
#include <winplat/strings.h>

#include <algorithm>
#include <utility>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "procedures.h"
#include "user/window_manager.h"

namespace winplat::comctl {
namespace {

struct UpDown {
    int lower = 100;
    int upper = 0;
    int pos = 0;
    int base = 10;
    HWND buddy = nullptr;
};

int Clamped(const UpDown& u, int pos) {
    return std::clamp(pos, std::min(u.lower, u.upper), std::max(u.lower, u.upper));
}

// Whether the position is shown in the buddy as a number.
bool BuddyInt(HWND control, const UpDown& u) {
    return u.buddy && (GetWindowLongW(control, GWL_STYLE) & UDS_SETBUDDYINT);
}

void WriteBuddy(HWND control, const UpDown& u) {
    if (!BuddyInt(control, u)) return;
    char text[16];
    if (u.base == 16)
        std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(u.pos));
    else
        std::snprintf(text, sizeof text, "%d", u.pos);
    SetWindowTextW(u.buddy, FromUtf8(text).c_str());
}

// Reads the buddy's text as a position; false when it is no number within the range.
bool ReadBuddy(const UpDown& u, int& pos) {
    WCHAR text[32];
    GetWindowTextW(u.buddy, text, 32);
    std::string narrow = ToUtf8(text);
    char* end = nullptr;
    long value = std::strtol(narrow.c_str(), &end, u.base);
    if (narrow.empty() || *end != 0 || value != Clamped(u, static_cast<int>(value))) return false;
    pos = static_cast<int>(value);
    return true;
}

LRESULT MoveTo(HWND control, UpDown& u, int to) {
    int previous = u.pos;
    u.pos = Clamped(u, to);
    WriteBuddy(control, u);
    return previous;
}

// Asks the parent whether the position may change by `delta`; true when it may.
bool ParentAllows(HWND control, const UpDown& u, int delta) {
    NMUPDOWN change{};
    change.hdr = {control, static_cast<UINT_PTR>(GetDlgCtrlID(control)), UDN_DELTAPOS};
    change.iPos = u.pos;
    change.iDelta = delta;
    return SendMessageW(GetParent(control), WM_NOTIFY, change.hdr.idFrom,
                        reinterpret_cast<LPARAM>(&change)) == 0;
}

void Key(HWND control, UpDown& u, WPARAM key) {
    if (key != VK_UP && key != VK_DOWN) return;
    if (BuddyInt(control, u)) ReadBuddy(u, u.pos);
    int delta = (u.upper >= u.lower) == (key == VK_UP) ? 1 : -1;
    if (!ParentAllows(control, u, delta)) return;
    LONG style = GetWindowLongW(control, GWL_STYLE);
    int to = u.pos + delta;
    if (to != Clamped(u, to) && (style & UDS_WRAP)) to = key == VK_UP ? u.lower : u.upper;
    MoveTo(control, u, to);
    UINT msg = (style & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
    LPARAM self = reinterpret_cast<LPARAM>(control);
    SendMessageW(GetParent(control), msg, MAKELONG(SB_THUMBPOSITION, u.pos), self);
    SendMessageW(GetParent(control), msg, MAKELONG(SB_ENDSCROLL, u.pos), self);
}

// An arrow pointing up (`dy` -1) or down (1), left (`dx` -1) or right (1), centred in `r`:
// rows (or columns) of pixels narrowing towards its point.
void Arrow(const user::ControlPaint& p, RECT r, int dx, int dy) {
    LONG cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    int color = p.Enabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
    for (LONG i = 0; i < 3; ++i) {
        LONG step = (dx + dy > 0) ? i : 2 - i;  // from the wide end to the point
        if (dy != 0)
            p.Fill(RECT{cx - 2 + step, cy - 1 + i, cx + 3 - step, cy + i}, color);
        else
            p.Fill(RECT{cx - 1 + i, cy - 2 + step, cx + i, cy + 3 - step}, color);
    }
}

void Paint(HWND control) {
    user::ControlPaint p(control);
    if (!p.Dc()) return;
    RECT c = p.Client();
    if (GetWindowLongW(control, GWL_STYLE) & UDS_HORZ) {
        RECT left{c.left, c.top, c.right / 2, c.bottom},
            right{c.right / 2, c.top, c.right, c.bottom};
        p.Button(left, false);
        p.Button(right, false);
        Arrow(p, left, -1, 0);
        Arrow(p, right, 1, 0);
        return;
    }
    RECT up{c.left, c.top, c.right, c.bottom / 2}, down{c.left, c.bottom / 2, c.right, c.bottom};
    p.Button(up, false);
    p.Button(down, false);
    Arrow(p, up, 0, -1);
    Arrow(p, down, 0, 1);
}

}  // namespace

LRESULT CALLBACK UpDownProcedure(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* u = user::Attach<UpDown>(hWnd, msg);
    if (!u) return DefWindowProcW(hWnd, msg, wParam, lParam);
    user::RedrawOn(hWnd, msg);
    switch (msg) {
        case WM_PAINT:
            Paint(hWnd);
            return 0;
        case WM_CREATE:
            if (GetWindowLongW(hWnd, GWL_STYLE) & UDS_AUTOBUDDY)
                u->buddy = GetWindow(hWnd, GW_HWNDPREV);
            return 0;
        case UDM_SETRANGE:
            u->upper = static_cast<SHORT>(LOWORD(lParam));
            u->lower = static_cast<SHORT>(HIWORD(lParam));
            u->pos = Clamped(*u, u->pos);
            return 0;
        case UDM_SETRANGE32:
            u->lower = static_cast<int>(wParam);
            u->upper = static_cast<int>(lParam);
            u->pos = Clamped(*u, u->pos);
            return 0;
        case UDM_GETRANGE:
            return MAKELONG(static_cast<WORD>(u->upper), static_cast<WORD>(u->lower));
        case UDM_GETRANGE32:
            if (wParam) *reinterpret_cast<int*>(wParam) = u->lower;
            if (lParam) *reinterpret_cast<int*>(lParam) = u->upper;
            return 0;
        case UDM_SETPOS:
            return MoveTo(hWnd, *u, static_cast<SHORT>(LOWORD(lParam)));
        case UDM_SETPOS32:
            return MoveTo(hWnd, *u, static_cast<int>(lParam));
        case UDM_GETPOS:
        case UDM_GETPOS32: {
            bool failed = false;
            if (BuddyInt(hWnd, *u)) failed = !ReadBuddy(*u, u->pos);
            if (msg == UDM_GETPOS32) {
                if (lParam) *reinterpret_cast<BOOL*>(lParam) = failed;
                return u->pos;
            }
            return MAKELONG(static_cast<WORD>(u->pos), failed ? 1 : 0);
        }
        case UDM_SETBUDDY:
            return reinterpret_cast<LRESULT>(
                std::exchange(u->buddy, reinterpret_cast<HWND>(wParam)));
        case UDM_GETBUDDY:
            return reinterpret_cast<LRESULT>(u->buddy);
        case UDM_SETBASE: {
            if (wParam != 10 && wParam != 16) return 0;
            int previous = std::exchange(u->base, static_cast<int>(wParam));
            WriteBuddy(hWnd, *u);
            return previous;
        }
        case UDM_GETBASE:
            return u->base;
        case WM_KEYDOWN:
            Key(hWnd, *u, wParam);
            return 0;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS;
        default:
            return DefWindowProcW(hWnd, msg, wParam, lParam);
    }
}

}  // namespace winplat::comctl
