// Static controls: texts, frames and pictures. A picture keeps the image it is given
// (STM_SETIMAGE, STM_SETICON give back the previous one); an SS_BITMAP or SS_ICON control whose
// text names a resource of its instance ("#158" or a number) loads it when it is created, and
// deletes a bitmap it loaded itself when it is destroyed, unless it gave it back before. A
// picture control takes the size of the picture it shows (unless SS_CENTERIMAGE or
// SS_REALSIZECONTROL keep its own), and an SS_SUNKEN one gets a half-sunken edge
// (WS_EX_STATICEDGE) when it is made. Each paints itself (static_paint.cpp).
#include <windows.h>

#include <utility>

#include "control_paint.h"
#include "control_state.h"
#include "system_procedures.h"

namespace winplat::user {
namespace {

struct Static {
    HANDLE image = nullptr;
    UINT type = IMAGE_BITMAP;
    HBITMAP loaded = nullptr;  // the bitmap this control loaded and still shows

    Static() = default;
    Static(const Static&) = delete;
    Static& operator=(const Static&) = delete;
    ~Static() {
        if (loaded) DeleteObject(loaded);
    }

    // Shows `next`; the image shown before goes back to the caller, who deletes it.
    HANDLE Set(UINT kind, HANDLE next) {
        loaded = nullptr;
        type = kind;
        return std::exchange(image, next);
    }
};

// Sizes a picture control to its picture, with the control's edges around it.
void FitPicture(HWND control, const Static& s) {
    LONG style = GetWindowLongW(control, GWL_STYLE);
    LONG kind = style & SS_TYPEMASK;
    if ((kind != SS_BITMAP && kind != SS_ICON) || (style & (SS_CENTERIMAGE | SS_REALSIZECONTROL)))
        return;
    SIZE size{};
    BITMAP b{};
    if (s.type == IMAGE_ICON && s.image)
        size = SIZE{GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)};
    else if (s.type == IMAGE_BITMAP && GetObjectW(s.image, sizeof b, &b) == sizeof b)
        size = SIZE{b.bmWidth, b.bmHeight};
    else
        return;
    RECT r{0, 0, size.cx, size.cy};
    AdjustWindowRectEx(&r, static_cast<DWORD>(style), FALSE,
                       static_cast<DWORD>(GetWindowLongW(control, GWL_EXSTYLE)));
    SetWindowPos(control, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// An SS_SUNKEN control's edge, taken before its surface is used.
void Sink(HWND control) {
    if (!(GetWindowLongW(control, GWL_STYLE) & SS_SUNKEN)) return;
    SetWindowLongW(control, GWL_EXSTYLE, GetWindowLongW(control, GWL_EXSTYLE) | WS_EX_STATICEDGE);
    SetWindowPos(control, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void Created(Static& s, const CREATESTRUCTW* create) {
    if (!create || !create->lpszName) return;
    LONG kind = create->style & SS_TYPEMASK;
    if (kind == SS_BITMAP) {
        s.Set(IMAGE_BITMAP, LoadBitmapW(create->hInstance, create->lpszName));
        s.loaded = static_cast<HBITMAP>(s.image);
    } else if (kind == SS_ICON) {
        s.Set(IMAGE_ICON, LoadIconW(create->hInstance, create->lpszName));
    }
}

}  // namespace

LRESULT CALLBACK StaticProcedure(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Static* state = Attach<Static>(hWnd, msg);
    if (!state) return DefWindowProcW(hWnd, msg, wParam, lParam);
    RedrawOn(hWnd, msg, {STM_SETIMAGE, STM_SETICON});
    switch (msg) {
        case WM_NCCREATE:
            Sink(hWnd);
            return DefWindowProcW(hWnd, msg, wParam, lParam);
        case WM_CREATE:
            Created(*state, reinterpret_cast<const CREATESTRUCTW*>(lParam));
            FitPicture(hWnd, *state);
            return 0;
        case WM_PAINT:
            PaintStatic(hWnd, state->image);
            return 0;
        case STM_SETIMAGE: {
            if (wParam != IMAGE_BITMAP && wParam != IMAGE_ICON) return 0;
            HANDLE previous =
                state->Set(static_cast<UINT>(wParam), reinterpret_cast<HANDLE>(lParam));
            FitPicture(hWnd, *state);
            return reinterpret_cast<LRESULT>(previous);
        }
        case STM_GETIMAGE:
            return wParam == state->type ? reinterpret_cast<LRESULT>(state->image) : 0;
        case STM_SETICON: {
            HANDLE previous = state->Set(IMAGE_ICON, reinterpret_cast<HANDLE>(wParam));
            FitPicture(hWnd, *state);
            return reinterpret_cast<LRESULT>(previous);
        }
        case STM_GETICON:
            return state->type == IMAGE_ICON ? reinterpret_cast<LRESULT>(state->image) : 0;
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        default:
            return DefWindowProcW(hWnd, msg, wParam, lParam);
    }
}

}  // namespace winplat::user
