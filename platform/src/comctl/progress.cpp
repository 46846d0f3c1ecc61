// Progress bars: a position within a range, clamped, moved by a step that wraps to the start
// past the end.
#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "procedures.h"
#include "user/control_state.h"

namespace winplat::comctl {
namespace {

struct Progress {
    int low = 0;
    int high = 100;
    int pos = 0;
    int step = 10;
};

// Moves to `to`, clamped; the previous position.
LRESULT MoveTo(Progress& p, int to) {
    int previous = p.pos;
    p.pos = std::clamp(to, p.low, std::max(p.low, p.high));
    return previous;
}

LRESULT SetRange(Progress& p, int low, int high) {
    LRESULT previous = MAKELONG(static_cast<WORD>(p.low), static_cast<WORD>(p.high));
    p.low = low;
    p.high = high;
    MoveTo(p, p.pos);
    return previous;
}

}  // namespace

LRESULT CALLBACK ProgressProcedure(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* p = user::Attach<Progress>(hWnd, msg);
    if (!p) return DefWindowProcW(hWnd, msg, wParam, lParam);
    switch (msg) {
        case PBM_SETRANGE:
            return SetRange(*p, LOWORD(lParam), HIWORD(lParam));
        case PBM_SETRANGE32:
            return SetRange(*p, static_cast<int>(wParam), static_cast<int>(lParam));
        case PBM_GETRANGE:
            if (auto* range = reinterpret_cast<PBRANGE*>(lParam)) *range = PBRANGE{p->low, p->high};
            return wParam ? p->low : p->high;
        case PBM_SETPOS:
            return MoveTo(*p, static_cast<int>(wParam));
        case PBM_DELTAPOS:
            return MoveTo(*p, p->pos + static_cast<int>(wParam));
        case PBM_SETSTEP:
            return std::exchange(p->step, static_cast<int>(wParam));
        case PBM_STEPIT: {
            int to = p->pos + p->step;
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
