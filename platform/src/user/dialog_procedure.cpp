// The dialog class's procedure (the dialog's own procedure first, then the dialog manager's
// defaults), the keyboard of a dialog (Tab, arrows in a group, Enter and Esc) and the order of
// its controls: tab stops and groups.
#include <windows.h>

#include <algorithm>
#include <vector>

#include "delivery.h"
#include "dialogs.h"
#include "window_fonts.h"

namespace winplat::user {
namespace {

// Direct children in window order, which the walks below take as the tab order.
std::vector<HWND> Controls(HWND dialog) {
    std::vector<HWND> controls;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        controls.push_back(c);
    return controls;
}

LONG StyleOf(HWND control) {
    return GetWindowLongW(control, GWL_STYLE);
}

bool Reachable(HWND control) {
    LONG style = StyleOf(control);
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// Answers messages the dialog's procedure left to the dialog manager.
LRESULT Default(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    // KeepFont's answer, when it claims the message, wins over every case below.
    if (LRESULT font; KeepFont(dialog, msg, wParam, font)) return font;
    switch (msg) {
        case WM_CLOSE:
            // Closing becomes a click of IDCANCEL, which the dialog procedure handles as it does
            // Esc; the window is not destroyed here.
            SendMessageW(dialog, WM_COMMAND, MAKELONG(IDCANCEL, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
            return 0;
        case WM_NEXTDLGCTL: {
            // A nonzero LOWORD(lParam) means wParam is the control itself; otherwise a nonzero
            // wParam moves back from the focus and zero moves forward.
            HWND target = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                         : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
            if (target) FocusControl(target);
            return 0;
        }
        case DM_GETDEFID: {
            auto state = DialogOf(dialog);
            return state ? MAKELONG(state->defaultId, DC_HASDEFID) : 0;
        }
        case DM_SETDEFID: {
            auto state = DialogOf(dialog);
            if (!state) return FALSE;
            // Only a BS_DEFPUSHBUTTON is demoted and only a plain push button promoted, so other
            // kinds of control keep their style; the id is recorded even when no control has it.
            if (HWND old = GetDlgItem(dialog, state->defaultId))
                if ((StyleOf(old) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
                    SendMessageW(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
            if (HWND now = GetDlgItem(dialog, static_cast<int>(wParam)))
                if ((StyleOf(now) & BS_TYPEMASK) == BS_PUSHBUTTON)
                    SendMessageW(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
            SetDefaultId(dialog, static_cast<WORD>(wParam));
            return TRUE;
        }
        case WM_ERASEBKGND: {
            RECT client{};
            GetClientRect(dialog, &client);
            // COLOR_3DFACE + 1 passed as a brush picks the system colour.
            return FillRect(reinterpret_cast<HDC>(wParam), &client,
                            reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1)) != 0;
        }
        case WM_NCDESTROY:
            // From here DialogOf finds nothing and the record's font is deleted, so DefDlgProcW
            // stops calling the dialog's procedure.
            RemoveDialog(dialog);
            return DefWindowProcW(dialog, msg, wParam, lParam);
        default:
            return DefWindowProcW(dialog, msg, wParam, lParam);
    }
}

// Messages whose answer is the dialog procedure's own return value rather than DWLP_MSGRESULT.
bool AnswersDirectly(UINT msg) {
    return msg == WM_INITDIALOG || msg == WM_GETDLGCODE;
}

void Command(HWND dialog, int id) {
    SendMessageW(dialog, WM_COMMAND, MAKELONG(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// The id that Enter presses: a focused push button's, else the default button's.
int EnterId(HWND dialog, HWND focus) {
    // The focus counts as a push button by its WM_GETDLGCODE answer; e.g. a focused button with id
    // 7 gives 7 even when the default id is IDOK.
    if (focus &&
        (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
        return GetDlgCtrlID(focus);
    LRESULT def = SendMessageW(dialog, DM_GETDEFID, 0, 0);
    // With no record DM_GETDEFID answers 0, whose high word is not DC_HASDEFID, so Enter presses
    // IDOK.
    return HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
}

bool Key(HWND dialog, HWND focus, WPARAM key) {
    // The key goes in wParam so a control can ask for only some keys; with no focus the code is 0
    // and the dialog takes every key.
    LRESULT code = focus ? SendMessageW(focus, WM_GETDLGCODE, key, 0) : 0;
    if (code & DLGC_WANTALLKEYS) return false;
    switch (key) {
        case VK_TAB:
            if (code & DLGC_WANTTAB) return false;
            if (HWND next = GetNextDlgTabItem(dialog, focus, FALSE)) FocusControl(next);
            return true;
        case VK_RETURN:
            Command(dialog, EnterId(dialog, focus));
            return true;
        case VK_ESCAPE:
            Command(dialog, IDCANCEL);
            return true;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
            if (code & DLGC_WANTARROWS) return false;
            HWND next = GetNextDlgGroupItem(dialog, focus, key == VK_LEFT || key == VK_UP);
            // When the group has no other reachable control the arrow is still consumed, changing
            // nothing.
            if (!next || next == focus) return true;
            FocusControl(next);
            // Arriving on a radio button clicks it, so the arrows also move the check.
            if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
                SendMessageW(next, BM_CLICK, 0, 0);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

// E.g. with A(WS_GROUP) B C D(WS_GROUP), both A and C give A B C, and D gives D onward; a window
// that is not a child gives an empty list.
std::vector<HWND> GroupOf(HWND dialog, HWND control) {
    auto controls = Controls(dialog);
    auto at = std::find(controls.begin(), controls.end(), control);
    if (at == controls.end()) return {};
    auto first = at;
    while (first != controls.begin() && !(StyleOf(*first) & WS_GROUP)) --first;
    auto last = at + 1;
    while (last != controls.end() && !(StyleOf(*last) & WS_GROUP)) ++last;
    return std::vector<HWND>(first, last);
}

}  // namespace winplat::user

using namespace winplat::user;

WINPLAT_API LRESULT WINAPI DefDlgProcW(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam) {
    auto procedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hDlg, DWLP_DLGPROC));
    auto state = DialogOf(hDlg);
    // With no record (as inside CreateWindowExW, before AddDialog) or no procedure, the message
    // goes straight to Default.
    if (procedure && state) {
        // Cleared so a procedure that returns TRUE without setting it answers 0, not an older
        // message's result.
        SetWindowLongPtrW(hDlg, DWLP_MSGRESULT, 0);
        // The message arrives here wide and is converted when the dialog was made ANSI.
        LRESULT handled = CallInWidth(procedure, state->ansi, false, hDlg, Msg, wParam, lParam);
        if (AnswersDirectly(Msg)) return handled;
        // A nonzero return means handled, answered from DWLP_MSGRESULT; zero falls through to the
        // defaults.
        if (handled) return GetWindowLongPtrW(hDlg, DWLP_MSGRESULT);
    }
    return Default(hDlg, Msg, wParam, lParam);
}

WINPLAT_API HWND WINAPI GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
    auto controls = Controls(hDlg);
    if (bPrevious) std::reverse(controls.begin(), controls.end());
    auto at = std::find(controls.begin(), controls.end(), hCtl);
    size_t n = controls.size();
    if (n == 0) return nullptr;
    // A control not found (or null) starts at the last index so the first step wraps to 0, e.g. n
    // = 4 starts at 3 and tries 0 first.
    size_t start = at == controls.end() ? n - 1 : static_cast<size_t>(at - controls.begin());
    // The n-th step lands on hCtl itself, so a lone tab stop returns itself.
    for (size_t step = 1; step <= n; ++step) {
        HWND c = controls[(start + step) % n];
        if ((StyleOf(c) & WS_TABSTOP) && Reachable(c)) return c;
    }
    return hCtl;
}

WINPLAT_API HWND WINAPI GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
    auto group = GroupOf(hDlg, hCtl);
    if (group.empty()) return nullptr;
    if (bPrevious) std::reverse(group.begin(), group.end());
    size_t at = static_cast<size_t>(std::find(group.begin(), group.end(), hCtl) - group.begin());
    // Within a group WS_TABSTOP does not matter, only visibility and enabled state.
    for (size_t step = 1; step <= group.size(); ++step) {
        HWND c = group[(at + step) % group.size()];
        if (Reachable(c)) return c;
    }
    return hCtl;
}

WINPLAT_API BOOL WINAPI IsDialogMessageW(HWND hDlg, LPMSG lpMsg) {
    if (!lpMsg || !IsWindow(hDlg)) return FALSE;
    // Messages for windows outside the dialog answer FALSE for the caller to dispatch.
    if (lpMsg->hwnd != hDlg && !IsChild(hDlg, lpMsg->hwnd)) return FALSE;
    if (lpMsg->message == WM_KEYDOWN && Key(hDlg, GetFocus(), lpMsg->wParam)) return TRUE;
    if (lpMsg->message == WM_CHAR &&
        (lpMsg->wParam == VK_TAB || lpMsg->wParam == VK_RETURN || lpMsg->wParam == VK_ESCAPE))
        return TRUE;  // the dialog's keys, already handled at WM_KEYDOWN
    // Everything else is translated and dispatched here and TRUE returned, so the caller must not
    // dispatch it again.
    TranslateMessage(lpMsg);
    DispatchMessageW(lpMsg);
    return TRUE;
}
