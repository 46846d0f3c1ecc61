// Static controls: texts, frames and pictures; a picture keeps the image it is given
// (STM_SETIMAGE). Each paints itself (static_paint.cpp).
#include <windows.h>

#include "control_paint.h"
#include "control_state.h"
#include "system_procedures.h"

namespace winplat::user {
namespace {

struct Static {
    HANDLE image = nullptr;
};

}  // namespace

LRESULT CALLBACK StaticProcedure(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Static* state = Attach<Static>(hWnd, msg);
    if (!state) return DefWindowProcW(hWnd, msg, wParam, lParam);
    RedrawOn(hWnd, msg, {STM_SETIMAGE});
    switch (msg) {
        case WM_PAINT:
            PaintStatic(hWnd, state->image);
            return 0;
        case STM_SETIMAGE: {
            HANDLE previous = state->image;
            state->image = reinterpret_cast<HANDLE>(lParam);
            return reinterpret_cast<LRESULT>(previous);
        }
        case STM_GETIMAGE:
            return reinterpret_cast<LRESULT>(state->image);
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        default:
            return DefWindowProcW(hWnd, msg, wParam, lParam);
    }
}

}  // namespace winplat::user
