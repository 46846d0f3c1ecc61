// Tab controls: a row of tabs side by side, each as wide as its text needs, one of them chosen.
// A click on another tab asks the parent first (TCN_SELCHANGING, where nonzero keeps the
// choice), then chooses it and tells TCN_SELCHANGE; TCM_SETCURSEL chooses without telling.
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
constexpr LONG kCharWidth = 7;

struct Tab {
    std::u16string text;
    LPARAM data;
};

struct Tabs {
    std::vector<Tab> tabs;
    int current = -1;
};

RECT ItemRect(const Tabs& t, size_t index) {
    LONG left = 0;
    for (size_t i = 0; i < index; ++i)
        left += kTabPadding + kCharWidth * static_cast<LONG>(t.tabs[i].text.size());
    LONG width = kTabPadding + kCharWidth * static_cast<LONG>(t.tabs[index].text.size());
    return RECT{left, 0, left + width, kTabHeight};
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

LRESULT Insert(Tabs& t, WPARAM at, const TCITEMW* item) {
    if (!item) return -1;
    size_t index = std::min<size_t>(at, t.tabs.size());
    Tab tab{(item->mask & TCIF_TEXT) && item->pszText ? item->pszText : u"",
            (item->mask & TCIF_PARAM) ? item->lParam : 0};
    t.tabs.insert(t.tabs.begin() + static_cast<std::ptrdiff_t>(index), std::move(tab));
    if (t.current >= static_cast<int>(index)) ++t.current;
    if (t.current < 0) t.current = 0;
    return static_cast<LRESULT>(index);
}

}  // namespace

LRESULT CALLBACK TabControlProcedure(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* t = user::Attach<Tabs>(hWnd, msg);
    if (!t) return DefWindowProcW(hWnd, msg, wParam, lParam);
    switch (msg) {
        case TCM_INSERTITEMW:
            return Insert(*t, wParam, reinterpret_cast<const TCITEMW*>(lParam));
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
