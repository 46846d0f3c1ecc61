// Tab controls: a row of tabs side by side, each as wide as its text needs in the control's
// font, one of them chosen. A click on another tab asks the parent first (TCN_SELCHANGING,
// where nonzero keeps the choice), then chooses it and tells TCN_SELCHANGE; TCM_SETCURSEL
// chooses without telling. It paints its tabs with their texts above a raised body, the chosen
// tab raised above the others and open into the body.
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "procedures.h"
#include "user/window_manager.h"

namespace winplat::comctl {
namespace {

constexpr LONG kTabHeight = 20;
constexpr LONG kTabPadding = 12;
constexpr LONG kRaise = 2;  // how far the chosen tab stands above and beside the others

struct Tab {
    std::u16string text;
    LPARAM data;
    LONG width = 0;
};

struct Tabs {
    std::vector<Tab> tabs;
    int current = -1;
};

RECT ItemRect(const Tabs& t, size_t index) {
    LONG left = kRaise;
    for (size_t i = 0; i < index; ++i) left += t.tabs[i].width;
    return RECT{left, 0, left + t.tabs[index].width, kTabHeight};
}

// Gives every tab the width of its text in the control's font, with room around it.
void Measure(HWND control, Tabs& t) {
    HDC dc = GetDC(control);
    if (!dc) return;
    HGDIOBJ old = SelectObject(dc, user::ControlFont(control));
    for (Tab& tab : t.tabs) {
        SIZE size{};
        GetTextExtentPoint32W(dc, tab.text.c_str(), static_cast<int>(tab.text.size()), &size);
        tab.width = kTabPadding + size.cx;
    }
    SelectObject(dc, old);
    ReleaseDC(control, dc);
}

void Paint(HWND control, const Tabs& t) {
    user::ControlPaint p(control);
    if (!p.Dc()) return;
    RECT c = p.Client();
    p.Fill(c, COLOR_3DFACE);
    RECT body{c.left, kTabHeight, c.right, c.bottom};
    p.Edge(body, COLOR_3DHIGHLIGHT, COLOR_3DDKSHADOW);
    p.Edge(user::Inset(body, 1), COLOR_3DFACE, COLOR_3DSHADOW);
    for (size_t i = 0; i < t.tabs.size(); ++i) {
        RECT r = ItemRect(t, i);
        const bool chosen = static_cast<int>(i) == t.current;
        if (chosen)
            r = RECT{r.left - kRaise, r.top, r.right + kRaise, r.bottom + 1};
        else
            r.top += kRaise;
        // The tab's face and its left, top and right sides; the chosen one covers the body's
        // top line beneath it.
        p.Fill(RECT{r.left, r.top, r.right, r.bottom}, COLOR_3DFACE);
        p.Fill(RECT{r.left, r.top + 1, r.left + 1, r.bottom}, COLOR_3DHIGHLIGHT);
        p.Fill(RECT{r.left + 1, r.top, r.right - 1, r.top + 1}, COLOR_3DHIGHLIGHT);
        p.Fill(RECT{r.right - 2, r.top + 1, r.right - 1, r.bottom}, COLOR_3DSHADOW);
        p.Fill(RECT{r.right - 1, r.top + 1, r.right, r.bottom}, COLOR_3DDKSHADOW);
        p.Text(t.tabs[i].text, RECT{r.left, r.top + 1, r.right, r.bottom - (chosen ? 1 : 0)},
               user::ControlPaint::Align::Centre);
    }
}

LRESULT Tell(HWND control, UINT code) {
    NMHDR header{control, static_cast<UINT_PTR>(GetDlgCtrlID(control)), code};
    return SendMessageW(GetParent(control), WM_NOTIFY, header.idFrom,
                        reinterpret_cast<LPARAM>(&header));
}

void Click(HWND control, Tabs& t, POINT at) {
    for (size_t i = 0; i < t.tabs.size(); ++i) {
        RECT r = ItemRect(t, i);
        if (at.x < r.left || at.x >= r.right || at.y < r.top || at.y >= r.bottom) continue;
        if (static_cast<int>(i) == t.current || Tell(control, TCN_SELCHANGING)) return;
        t.current = static_cast<int>(i);
        Tell(control, TCN_SELCHANGE);
        return;
    }
}

LRESULT Insert(HWND control, Tabs& t, WPARAM at, const TCITEMW* item) {
    if (!item) return -1;
    size_t index = std::min<size_t>(at, t.tabs.size());
    Tab tab{(item->mask & TCIF_TEXT) && item->pszText ? item->pszText : u"",
            (item->mask & TCIF_PARAM) ? item->lParam : 0};
    t.tabs.insert(t.tabs.begin() + static_cast<std::ptrdiff_t>(index), std::move(tab));
    if (t.current >= static_cast<int>(index)) ++t.current;
    if (t.current < 0) t.current = 0;
    Measure(control, t);
    return static_cast<LRESULT>(index);
}

}  // namespace

LRESULT CALLBACK TabControlProcedure(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* t = user::Attach<Tabs>(hWnd, msg);
    if (!t) return DefWindowProcW(hWnd, msg, wParam, lParam);
    user::RedrawOn(hWnd, msg, {TCM_INSERTITEMW, TCM_DELETEALLITEMS, TCM_SETCURSEL, WM_LBUTTONDOWN});
    switch (msg) {
        case WM_PAINT:
            Paint(hWnd, *t);
            return 0;
        case WM_SETFONT:
            Measure(hWnd, *t);
            return 0;
        case TCM_INSERTITEMW:
            return Insert(hWnd, *t, wParam, reinterpret_cast<const TCITEMW*>(lParam));
        case TCM_DELETEALLITEMS:
            t->tabs.clear();
            t->current = -1;
            return TRUE;
        case TCM_GETITEMCOUNT:
            return static_cast<LRESULT>(t->tabs.size());
        case TCM_GETCURSEL:
            return t->current;
        case TCM_SETCURSEL: {
            int previous = t->current;
            if (wParam >= t->tabs.size()) return -1;
            t->current = static_cast<int>(wParam);
            return previous;
        }
        case TCM_GETITEMRECT: {
            auto* r = reinterpret_cast<RECT*>(lParam);
            if (!r || wParam >= t->tabs.size()) return FALSE;
            *r = ItemRect(*t, wParam);
            return TRUE;
        }
        case WM_LBUTTONDOWN:
            Click(hWnd, *t,
                  POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))});
            return 0;
        default:
            return DefWindowProcW(hWnd, msg, wParam, lParam);
    }
}

}  // namespace winplat::comctl
