// Buttons: push and default push buttons, check boxes (automatic or left to the parent), radio
// buttons (automatic ones check themselves and clear the others of their group) and group
// boxes. A click gives the button the focus and tells the parent BN_CLICKED.
#include <windows.h>

#include "control_state.h"
#include "dialogs.h"
#include "system_procedures.h"

namespace winplat::user {
namespace {

struct Button {
    UINT check = BST_UNCHECKED;
    bool pushed = false;
};

DWORD TypeOf(HWND button) {
    return static_cast<DWORD>(GetWindowLongW(button, GWL_STYLE)) & BS_TYPEMASK;
}

bool Checkable(DWORD type) {
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
           type == BS_3STATE || type == BS_AUTO3STATE || type == BS_AUTORADIOBUTTON;
}

// Checks an automatic radio button and clears the automatic radio buttons of its group.
void CheckInGroup(HWND button) {
    for (HWND other : GroupOf(GetParent(button), button))
        if (other != button && TypeOf(other) == BS_AUTORADIOBUTTON)
            SendMessageW(other, BM_SETCHECK, BST_UNCHECKED, 0);
    SendMessageW(button, BM_SETCHECK, BST_CHECKED, 0);
}

void Click(HWND button, Button& state) {
    if (!IsWindowEnabled(button)) return;
    DWORD type = TypeOf(button);
    if (type == BS_GROUPBOX) return;
    SetFocus(button);
    switch (type) {
        case BS_AUTOCHECKBOX:
            SendMessageW(button, BM_SETCHECK,
                         state.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
            break;
        case BS_AUTO3STATE:
            SendMessageW(button, BM_SETCHECK, (state.check + 1) % 3, 0);
            break;
        case BS_AUTORADIOBUTTON:
            CheckInGroup(button);
            break;
        default:
            break;
    }
    Notify(button, BN_CLICKED);
}

LRESULT DialogCode(DWORD type) {
    switch (type) {
        case BS_DEFPUSHBUTTON:
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_PUSHBUTTON:
        case BS_OWNERDRAW:
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX:
            return DLGC_STATIC;
        default:
            return DLGC_BUTTON;
    }
}

}  // namespace

LRESULT CALLBACK ButtonProcedure(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Button* state = Attach<Button>(hWnd, msg);
    if (!state) return DefWindowProcW(hWnd, msg, wParam, lParam);
    switch (msg) {
        case BM_GETCHECK:
            return Checkable(TypeOf(hWnd)) ? state->check : BST_UNCHECKED;
        case BM_SETCHECK:
            if (Checkable(TypeOf(hWnd))) state->check = static_cast<UINT>(wParam) % 3;
            return 0;
        case BM_GETSTATE:
            return state->check | (state->pushed ? BST_PUSHED : 0) |
                   (GetFocus() == hWnd ? BST_FOCUS : 0);
        case BM_SETSTATE:
            state->pushed = wParam != 0;
            return 0;
        case BM_SETSTYLE: {
            LONG style = GetWindowLongW(hWnd, GWL_STYLE);
            SetWindowLongW(hWnd, GWL_STYLE,
                           (style & ~BS_TYPEMASK) | (static_cast<LONG>(wParam) & BS_TYPEMASK));
            return 0;
        }
        case BM_CLICK:
            Click(hWnd, *state);
            return 0;
        case WM_KEYUP:
            if (wParam == ' ') Click(hWnd, *state);
            return 0;
        case WM_GETDLGCODE:
            return DialogCode(TypeOf(hWnd));
        default:
            return DefWindowProcW(hWnd, msg, wParam, lParam);
    }
}

}  // namespace winplat::user
