// Progress bars: a position within a range, clamped, moved by a step that wraps to the start
// past the end. It paints the part of its range up to the position filled.
#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "procedures.h"
#include "user/window_manager.h"

namespace winplat::comctl {
namespace {

// The state attached to each bar's window; a bar starts with the range 0 to 100, position 0 and
// step 10.
struct Progress {
    int low = 0;
    int high = 100;
    int pos = 0;
    int step = 10;
};

// Moves to `to`, clamped; the previous position.
LRESULT MoveTo(Progress& p, int to) {
    int previous = p.pos;
    // The upper bound is never below the lower one because std::clamp requires lo <= hi; with low
    // 50 and high 20, any position becomes 50.
    p.pos = std::clamp(to, p.low, std::max(p.low, p.high));
    return previous;
}

LRESULT SetRange(Progress& p, int low, int high) {
    // The old range goes back packed as two 16-bit words, low in the low word: low 0 and high 100
    // give 0x00640000. The WORD casts truncate bounds outside 16 bits.
    LRESULT previous = MAKELONG(static_cast<WORD>(p.low), static_cast<WORD>(p.high));
    p.low = low;
    p.high = high;
    // A narrowed range pulls the current position back inside it.
    MoveTo(p, p.pos);
    return previous;
}

void Paint(HWND bar, const Progress& p) {
    user::ControlPaint paint(bar);
    if (!paint.Dc()) return;
    RECT c = paint.Client();
    paint.Fill(c, COLOR_3DFACE);
    paint.Edge(c, COLOR_3DSHADOW, COLOR_3DHIGHLIGHT);
    RECT inside = user::Inset(c, 1);
    int range = p.high - p.low;
    LONG width = inside.right - inside.left;
    // The 64-bit product keeps pos times width from overflowing. For example, low 0, high 100, pos
    // 30 and an inner width of 200 give 30 * 200 / 100 = 60 filled pixels. An empty or inverted
    // range fills nothing.
    LONG filled = range > 0 ? static_cast<LONG>(int64_t{p.pos - p.low} * width / range) : 0;
    paint.Fill(RECT{inside.left, inside.top, inside.left + filled, inside.bottom}, COLOR_HIGHLIGHT);
}

}  // namespace

LRESULT CALLBACK ProgressProcedure(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* p = user::Attach<Progress>(hWnd, msg);
    if (!p) return DefWindowProcW(hWnd, msg, wParam, lParam);
    user::RedrawOn(hWnd, msg, {PBM_SETRANGE, PBM_SETRANGE32, PBM_SETPOS, PBM_DELTAPOS, PBM_STEPIT});
    switch (msg) {
        case WM_PAINT:
            Paint(hWnd, *p);
            return 0;
        case PBM_SETRANGE:
            // PBM_SETRANGE carries its bounds as unsigned 16-bit halves, so they arrive as 0 to
            // 65535. PBM_SETRANGE32 takes full ints.
            return SetRange(*p, LOWORD(lParam), HIWORD(lParam));
        case PBM_SETRANGE32:
            return SetRange(*p, static_cast<int>(wParam), static_cast<int>(lParam));
        case PBM_GETRANGE:
            if (auto* range = reinterpret_cast<PBRANGE*>(lParam)) *range = PBRANGE{p->low, p->high};
            // A nonzero wParam asks for the low bound, zero for the high one.
            return wParam ? p->low : p->high;
        case PBM_SETPOS:
            return MoveTo(*p, static_cast<int>(wParam));
        case PBM_DELTAPOS:
            return MoveTo(*p, p->pos + static_cast<int>(wParam));
        case PBM_SETSTEP:
            return std::exchange(p->step, static_cast<int>(wParam));
        case PBM_STEPIT: {
            int to = p->pos + p->step;
            // Overshooting the top wraps by the excess. With low 0, high 100, pos 95 and step 10,
            // to is 105 and becomes 0 + 5 = 5. A negative step below low is left to MoveTo's
            // clamp.
            if (to > p->high) to = p->low + (to - p->high);
            return MoveTo(*p, to);
        }
        case PBM_GETPOS:
            return p->pos;
        default:
            return DefWindowProcW(hWnd, msg, wParam, lParam);
    }
}

}  // namespace winplat::comctl
