// Trackbars: a position within a range (set with signed 16-bit halves or one end at a time),
// always clamped into it. Keys move it by a line or a page or to an end, and each move tells
// the parent WM_HSCROLL (WM_VSCROLL for a vertical one) with its code, then TB_ENDTRACK. It
// paints a sunken channel along its length and a raised thumb at the position; disabled, the
// thumb is flat and grey.
#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "procedures.h"
#include "user/window_manager.h"

namespace winplat::comctl {
namespace {

struct Trackbar {
    LONG min = 0;
    LONG max = 100;
    LONG pos = 0;
    LONG line = 1;
    LONG page = 20;
};

void Clamp(Trackbar& t) {
    t.pos = std::clamp(t.pos, t.min, std::max(t.min, t.max));
}

void Tell(HWND trackbar, WORD code, LONG pos) {
    UINT msg = (GetWindowLongW(trackbar, GWL_STYLE) & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
    WORD shown = (code == TB_THUMBPOSITION || code == TB_THUMBTRACK) ? static_cast<WORD>(pos) : 0;
    SendMessageW(GetParent(trackbar), msg, MAKELONG(code, shown),
                 reinterpret_cast<LPARAM>(trackbar));
}

void Key(HWND trackbar, Trackbar& t, WPARAM key) {
    WORD code;
    LONG to;
    switch (key) {
        case VK_LEFT:
        case VK_UP:
            code = TB_LINEUP;
            to = t.pos - t.line;
            break;
        case VK_RIGHT:
        case VK_DOWN:
            code = TB_LINEDOWN;
            to = t.pos + t.line;
            break;
        case VK_PRIOR:
            code = TB_PAGEUP;
            to = t.pos - t.page;
            break;
        case VK_NEXT:
            code = TB_PAGEDOWN;
            to = t.pos + t.page;
            break;
        case VK_HOME:
            code = TB_TOP;
            to = t.min;
            break;
        case VK_END:
            code = TB_BOTTOM;
            to = t.max;
            break;
        default:
            return;
    }
    t.pos = to;
    Clamp(t);
    Tell(trackbar, code, t.pos);
    Tell(trackbar, TB_ENDTRACK, t.pos);
}

constexpr LONG kMargin = 8;  // from each end of the control to the ends of the channel
constexpr LONG kThumb = 11;  // the thumb's thickness along the channel

void Paint(HWND trackbar, const Trackbar& t) {
    user::ControlPaint p(trackbar);
    if (!p.Dc()) return;
    RECT c = p.Client();
    p.Fill(c, COLOR_3DFACE);
    bool vertical = GetWindowLongW(trackbar, GWL_STYLE) & TBS_VERT;
    LONG length = vertical ? c.bottom : c.right;
    LONG across = vertical ? c.right : c.bottom;
    LONG span = std::max<LONG>(length - 2 * kMargin, 0);
    LONG range = t.max - t.min;
    LONG at = kMargin + (range > 0 ? static_cast<LONG>(int64_t{t.pos - t.min} * span / range) : 0);
    auto place = [&](LONG along0, LONG along1, LONG across0, LONG across1) {
        return vertical ? RECT{across0, along0, across1, along1}
                        : RECT{along0, across0, along1, across1};
    };
    LONG middle = across / 2;
    p.Edge(place(kMargin - 2, length - kMargin + 2, middle - 2, middle + 2), COLOR_3DSHADOW,
           COLOR_3DHIGHLIGHT);
    LONG half = std::min<LONG>(across / 2 - 2, 10);
    RECT thumb = place(at - kThumb / 2, at + kThumb / 2 + 1, middle - half, middle + half);
    if (p.Enabled()) return p.Button(thumb, false);
    p.Fill(thumb, COLOR_3DFACE);
    p.Edge(thumb, COLOR_3DSHADOW, COLOR_3DSHADOW);
}

}  // namespace

LRESULT CALLBACK TrackbarProcedure(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* t = user::Attach<Trackbar>(hWnd, msg);
    if (!t) return DefWindowProcW(hWnd, msg, wParam, lParam);
    user::RedrawOn(hWnd, msg,
                   {TBM_SETPOS, TBM_SETRANGE, TBM_SETRANGEMIN, TBM_SETRANGEMAX, WM_KEYDOWN});
    switch (msg) {
        case WM_PAINT:
            Paint(hWnd, *t);
            return 0;
        case TBM_GETPOS:
            return t->pos;
        case TBM_GETRANGEMIN:
            return t->min;
        case TBM_GETRANGEMAX:
            return t->max;
        case TBM_SETPOS:
            t->pos = static_cast<LONG>(lParam);
            Clamp(*t);
            return 0;
        case TBM_SETRANGE:
            t->min = static_cast<SHORT>(LOWORD(lParam));
            t->max = static_cast<SHORT>(HIWORD(lParam));
            Clamp(*t);
            return 0;
        case TBM_SETRANGEMIN:
            t->min = static_cast<LONG>(lParam);
            Clamp(*t);
            return 0;
        case TBM_SETRANGEMAX:
            t->max = static_cast<LONG>(lParam);
            Clamp(*t);
            return 0;
        case TBM_SETPAGESIZE:
            return std::exchange(t->page, static_cast<LONG>(lParam));
        case TBM_GETPAGESIZE:
            return t->page;
        case TBM_SETLINESIZE:
            return std::exchange(t->line, static_cast<LONG>(lParam));
        case TBM_GETLINESIZE:
            return t->line;
        case WM_KEYDOWN:
            Key(hWnd, *t, wParam);
            return 0;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS;
        default:
            return DefWindowProcW(hWnd, msg, wParam, lParam);
    }
}

}  // namespace winplat::comctl
