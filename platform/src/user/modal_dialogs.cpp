// Modal and modeless dialogs: DialogBoxParam disables the owner, shows the dialog and runs its
// loop until EndDialog; then the owner comes back, the focus leaves the dialog (an edit holding
// it tells EN_KILLFOCUS) and the dialog is destroyed. A missing template, or one with a control
// that cannot be made, answers -1. Without a user, a dialog is cancelled as Esc would: IDCANCEL,
// and EndDialog(IDCANCEL) when the dialog ignores it.
#include <windows.h>
#include <winplat/strings.h>

#include "dialogs.h"
#include "scripted/scripted.h"

namespace winplat::user {
namespace {

bool Ended(HWND dialog) {
    auto state = DialogOf(dialog);
    return !state || state->ended;
}

void Cancel(HWND dialog) {
    SendMessageW(dialog, WM_COMMAND, MAKELONG(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
    if (!Ended(dialog)) EndDialog(dialog, IDCANCEL);
}

INT_PTR RunDialog(HINSTANCE instance, LPCWSTR name, HWND parent, DLGPROC procedure,
                  LPARAM parameter, bool ansi) {
    HWND owner = parent ? GetAncestor(parent, GA_ROOT) : nullptr;
    HWND dialog = CreateDialogFromTemplate(instance, name, owner, procedure, parameter, ansi);
    if (!dialog) return -1;
    bool disabled = owner && !EnableWindow(owner, FALSE);
    if (!Ended(dialog)) ShowWindow(dialog, SW_SHOW);
    scripted::RunModalLoop(
        control::ModalKind::kDialog, TemplateName(name), dialog, [&] { return Ended(dialog); },
        [&] { Cancel(dialog); });
    auto state = DialogOf(dialog);
    INT_PTR result = state ? state->result : -1;
    if (disabled) EnableWindow(owner, TRUE);
    ShowWindow(dialog, SW_HIDE);
    HWND focus = GetFocus();
    if (focus && (focus == dialog || IsChild(dialog, focus))) SetFocus(owner);
    DestroyWindow(dialog);
    return result;
}

}  // namespace
}  // namespace winplat::user

WINPLAT_API INT_PTR WINAPI DialogBoxParamW(HINSTANCE hInstance, LPCWSTR lpTemplateName,
                                           HWND hWndParent, DLGPROC lpDialogFunc,
                                           LPARAM dwInitParam) {
    return winplat::user::RunDialog(hInstance, lpTemplateName, hWndParent, lpDialogFunc,
                                    dwInitParam, false);
}

WINPLAT_API INT_PTR WINAPI DialogBoxParamA(HINSTANCE hInstance, LPCSTR lpTemplateName,
                                           HWND hWndParent, DLGPROC lpDialogFunc,
                                           LPARAM dwInitParam) {
    if (IS_INTRESOURCE(lpTemplateName))
        return winplat::user::RunDialog(hInstance, reinterpret_cast<LPCWSTR>(lpTemplateName),
                                        hWndParent, lpDialogFunc, dwInitParam, true);
    std::u16string name = winplat::FromUtf8(lpTemplateName);
    return winplat::user::RunDialog(hInstance, name.c_str(), hWndParent, lpDialogFunc, dwInitParam,
                                    true);
}

WINPLAT_API HWND WINAPI CreateDialogParamW(HINSTANCE hInstance, LPCWSTR lpTemplateName,
                                           HWND hWndParent, DLGPROC lpDialogFunc,
                                           LPARAM dwInitParam) {
    return winplat::user::CreateDialogFromTemplate(hInstance, lpTemplateName, hWndParent,
                                                   lpDialogFunc, dwInitParam, false);
}

WINPLAT_API BOOL WINAPI EndDialog(HWND hDlg, INT_PTR nResult) {
    if (!winplat::user::EndDialogState(hDlg, nResult)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return TRUE;
}
