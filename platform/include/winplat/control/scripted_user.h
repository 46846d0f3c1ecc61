// What a scripted user does, as a person would: each helper sends or posts exactly the
// messages that a person's click, key or typing makes Windows send, and then lets the calling
// thread's queue run through the dialog manager, so that a dialog sees what it would see.
#pragma once

#include <winplat/control/guard.h>
#include <winplat/control/hang_limit.h>

#include <commctrl.h>
#include <windows.h>

#include <chrono>
#include <string_view>
#include <thread>

namespace winplat::control {

// Dispatches the queued messages of the calling thread, through the dialog manager of
// `dialog`.
inline void PumpMessages(HWND dialog) {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(m.wParam));
            return;
        }
        if (!IsDialogMessageW(dialog, &m)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
}

// Lets the dialog's messages run until `done` holds, at most `limit`; whether it came to hold.
template <class Done>
bool WaitUntil(HWND dialog, Done done, std::chrono::milliseconds limit = kHangLimit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        PumpMessages(dialog);
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Presses and releases a key on the control that has the focus (the dialog when none has).
inline void PressKey(HWND dialog, WPARAM key) {
    HWND target = GetFocus();
    if (!target || (target != dialog && !IsChild(dialog, target))) target = dialog;
    PostMessageW(target, WM_KEYDOWN, key, 1);
    PostMessageW(target, WM_KEYUP, key, 0xC0000001);
    PumpMessages(dialog);
}

inline void PressTab(HWND dialog) {
    PressKey(dialog, VK_TAB);
}
inline void PressEnter(HWND dialog) {
    PressKey(dialog, VK_RETURN);
}
inline void PressEscape(HWND dialog) {
    PressKey(dialog, VK_ESCAPE);
}

// Clicks a control with the mouse: it takes the focus and acts as its kind does.
inline void Click(HWND dialog, int id) {
    SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
    PumpMessages(dialog);
}

// Puts the focus in a control as Tab would (an edit's text selected, so that typing replaces
// it), then types the text key by key, so that the control's limits and notifications apply
// to each character.
inline void Type(HWND dialog, int id, std::u16string_view text) {
    HWND control = GetDlgItem(dialog, id);
    if (!control) return;
    if (GetFocus() != control)
        SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
    for (char16_t c : text) {
        SendMessageW(control, WM_CHAR, c, 1);
        PumpMessages(dialog);
    }
}

// Leaves the control that has the focus with Tab.
inline void Leave(HWND dialog, int id) {
    if (GetFocus() == GetDlgItem(dialog, id)) PressTab(dialog);
}

// Drags a trackbar's thumb to `pos`: the trackbar moves (clamped), then tells its parent the
// scroll code (TB_THUMBPOSITION unless another is given) and TB_ENDTRACK.
inline void Slide(HWND dialog, int id, LONG pos, WORD code = TB_THUMBPOSITION) {
    HWND trackbar = GetDlgItem(dialog, id);
    if (!trackbar) return;
    SendMessageW(trackbar, TBM_SETPOS, TRUE, pos);
    LONG now = static_cast<LONG>(SendMessageW(trackbar, TBM_GETPOS, 0, 0));
    UINT msg = (GetWindowLongW(trackbar, GWL_STYLE) & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
    LPARAM from = reinterpret_cast<LPARAM>(trackbar);
    SendMessageW(dialog, msg, MAKELONG(code, static_cast<WORD>(now)), from);
    SendMessageW(dialog, msg, MAKELONG(TB_ENDTRACK, 0), from);
    PumpMessages(dialog);
}

// Presses an up-down control's up arrow (`steps` > 0) or down arrow that many times.
inline void Spin(HWND dialog, int id, int steps) {
    HWND control = GetDlgItem(dialog, id);
    for (int i = 0; control && i < (steps < 0 ? -steps : steps); ++i) {
        SendMessageW(control, WM_KEYDOWN, steps > 0 ? VK_UP : VK_DOWN, 1);
        PumpMessages(dialog);
    }
}

// Chooses item `index` of a list box, with a click on it, or of a drop-down list, with the
// arrow keys from the item shown (each step is a choice, as it is in Windows).
inline void Choose(HWND dialog, int id, int index) {
    HWND control = GetDlgItem(dialog, id);
    if (!control) return;
    WCHAR kind[16] = {};
    GetClassNameW(control, kind, 16);
    if (std::u16string_view(kind) == u"ListBox") {
        LRESULT height = SendMessageW(control, LB_GETITEMHEIGHT, 0, 0);
        LPARAM at = MAKELPARAM(1, static_cast<WORD>(index * height + 1));
        SendMessageW(control, WM_LBUTTONDOWN, 0, at);
        SendMessageW(control, WM_LBUTTONUP, 0, at);
    } else {
        for (;;) {
            LRESULT now = SendMessageW(control, CB_GETCURSEL, 0, 0);
            if (now == index) break;
            SendMessageW(control, WM_KEYDOWN, now < index ? VK_DOWN : VK_UP, 1);
            if (SendMessageW(control, CB_GETCURSEL, 0, 0) == now) break;  // at an end
        }
    }
    PumpMessages(dialog);
}

// The page a property sheet or a wizard shows, for a script to act on its controls as on a
// dialog's: Click(CurrentPage(sheet), id), Type(CurrentPage(sheet), id, text), ...
inline HWND CurrentPage(HWND sheet) {
    return PropSheet_GetCurrentPageHwnd(sheet);
}

// Clicks the tab of page `index` of a property sheet, as a person does: the sheet asks the page
// shown to let go before it shows the other.
inline void SelectPage(HWND sheet, int index) {
    HWND tabs = PropSheet_GetTabControl(sheet);
    RECT r{};
    if (!tabs || !SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index),
                               reinterpret_cast<LPARAM>(&r)))
        return;
    LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendMessageW(tabs, WM_LBUTTONDOWN, 0, at);
    SendMessageW(tabs, WM_LBUTTONUP, 0, at);
    PumpMessages(sheet);
}

// Whether a person could press the sheet's own button `id` (IDOK, IDCANCEL, ID_APPLY_NOW,
// ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH): shown and enabled.
inline bool Offered(HWND sheet, int id) {
    HWND button = GetDlgItem(sheet, id);
    return button && IsWindowVisible(button) && IsWindowEnabled(button);
}

// Clicks one of a sheet's own buttons when a person could. Whether it was clicked.
inline bool PressSheetButton(HWND sheet, int id) {
    if (!Offered(sheet, id)) return false;
    Click(sheet, id);
    return true;
}
inline bool PressOk(HWND sheet) {
    return PressSheetButton(sheet, IDOK);
}
inline bool PressCancel(HWND sheet) {
    return PressSheetButton(sheet, IDCANCEL);
}
inline bool PressApply(HWND sheet) {
    return PressSheetButton(sheet, ID_APPLY_NOW);
}
inline bool PressBack(HWND sheet) {
    return PressSheetButton(sheet, ID_WIZBACK);
}
inline bool PressNext(HWND sheet) {
    return PressSheetButton(sheet, ID_WIZNEXT);
}
inline bool PressFinish(HWND sheet) {
    return PressSheetButton(sheet, ID_WIZFINISH);
}

}  // namespace winplat::control
