// Buttons: push and default push buttons, check boxes (automatic or left to the parent), radio
// buttons (automatic ones check themselves and clear the others of their group) and group
// boxes. A click gives the button the focus and tells the parent BN_CLICKED. Each paints
// itself: a raised face with its caption (a black frame around a default button), a box with a
// check mark or a circle with a dot and the caption beside it, a group box's etched frame with
// its title, which leaves its inside showing what lies under it; an owner-drawn button asks
// its parent with WM_DRAWITEM.
#include <windows.h>

#include "control_paint.h"
#include "control_state.h"
#include "dialogs.h"
#include "painting.h"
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

constexpr LONG kBox = 13;  // the side of a check box's box and a radio button's circle

// A check mark in a box whose top left corner is (x, y): columns three pixels high going down
// and then up.
void CheckMark(const ControlPaint& p, LONG x, LONG y) {
    const LONG tops[] = {5, 6, 7, 6, 5, 4, 3};
    for (LONG i = 0; i < 7; ++i)
        p.Fill(RECT{x + 3 + i, y + tops[i], x + 4 + i, y + tops[i] + 3},
               p.Enabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
}

void Round(const ControlPaint& p, RECT r, int fill, int outline) {
    HGDIOBJ brush = SelectObject(p.Dc(), GetSysColorBrush(fill));
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(outline));
    HGDIOBJ oldPen = SelectObject(p.Dc(), pen);
    Ellipse(p.Dc(), r.left, r.top, r.right, r.bottom);
    SelectObject(p.Dc(), oldPen);
    SelectObject(p.Dc(), brush);
    DeleteObject(pen);
}

void PaintCheckable(const ControlPaint& p, const Button& state, DWORD type) {
    RECT c = p.Client();
    p.Fill(c, COLOR_3DFACE);
    LONG top = (c.bottom - kBox) / 2;
    RECT box{0, top, kBox, top + kBox};
    bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
    if (radio) {
        Round(p, box, p.Enabled() ? COLOR_WINDOW : COLOR_3DFACE, COLOR_3DSHADOW);
        if (state.check == BST_CHECKED)
            Round(p, RECT{4, top + 4, kBox - 4, top + kBox - 4},
                  p.Enabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT,
                  p.Enabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    } else {
        p.Well(box);
        if (state.check != BST_UNCHECKED) CheckMark(p, 0, top);
    }
    p.Text(p.Text(), RECT{kBox + 4, 0, c.right, c.bottom}, ControlPaint::Align::Left);
}

void PaintGroup(HWND button, const ControlPaint& p) {
    RECT c = p.Client();
    std::u16string title = p.Text();
    SIZE size{0, 0};
    GetTextExtentPoint32W(p.Dc(), u"M", 1, &size);
    LONG line = size.cy / 2;
    p.Fill(RECT{0, 0, c.right, line}, COLOR_3DFACE);
    p.Edge(RECT{0, line, c.right - 1, c.bottom - 1}, COLOR_3DSHADOW, COLOR_3DSHADOW);
    p.Edge(RECT{1, line + 1, c.right, c.bottom}, COLOR_3DHIGHLIGHT, COLOR_3DHIGHLIGHT);
    if (!title.empty()) {
        GetTextExtentPoint32W(p.Dc(), title.c_str(), static_cast<int>(title.size()), &size);
        RECT strip{8, 0, 8 + size.cx + 4, size.cy};
        p.Fill(strip, COLOR_3DFACE);
        p.Text(title, RECT{10, 0, strip.right, size.cy}, ControlPaint::Align::Left);
    }
    SetHollow(button, RECT{2, line + 2, c.right - 2, c.bottom - 2});
}

void Paint(HWND button, const Button& state) {
    ControlPaint p(button);
    if (!p.Dc()) return;
    DWORD type = TypeOf(button);
    RECT c = p.Client();
    if (type == BS_OWNERDRAW) {
        UINT look = (state.pushed ? ODS_SELECTED : 0) | (p.Enabled() ? 0 : ODS_DISABLED) |
                    (GetFocus() == button ? ODS_FOCUS : 0);
        p.Fill(c, COLOR_3DFACE);  // the dialog's background, on which the owner draws
        p.DrawItem(ODT_BUTTON, 0, ODA_DRAWENTIRE, look, c, 0);
    } else if (type == BS_GROUPBOX) {
        PaintGroup(button, p);
    } else if (Checkable(type)) {
        PaintCheckable(p, state, type);
    } else {
        RECT face = c;
        if (type == BS_DEFPUSHBUTTON) {
            p.Edge(face, COLOR_WINDOWFRAME, COLOR_WINDOWFRAME);
            face = Inset(face, 1);
        }
        p.Button(face, state.pushed);
        p.Text(p.Text(), face, ControlPaint::Align::Centre);
    }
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
    RedrawOn(hWnd, msg, {BM_SETCHECK, BM_SETSTATE, BM_SETSTYLE});
    switch (msg) {
        case WM_PAINT:
            Paint(hWnd, *state);
            return 0;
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
