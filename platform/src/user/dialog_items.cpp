// The dialog manager's calls on a dialog's controls by id: texts, numbers, messages and the
// check state of buttons.
#include <windows.h>

#include <cstdint>
#include <string>

namespace {

// A control's text as a number, as GetDlgItemInt reads it: spaces, an optional sign (when
// signed), decimal digits and nothing else, within the range of the result.
bool Parse(const std::u16string& text, bool isSigned, int64_t& value) {
    // Leading spaces are skipped first; a text of only spaces then fails the empty check below.
    size_t i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    // The minus sign counts only for signed reads; unsigned, "-5" fails in the digit loop.
    bool negative = isSigned && i < text.size() && text[i] == u'-';
    if (negative) ++i;
    if (i == text.size()) return false;
    int64_t n = 0;
    // When signed, "-2147483648" passes (bound 2^31) but "2147483648" does not (INT32_MAX);
    // unsigned reads allow up to 4294967295.
    int64_t largest = isSigned ? (negative ? int64_t{1} << 31 : INT32_MAX) : UINT32_MAX;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9') return false;
        n = n * 10 + (text[i] - u'0');
        // Checking after each digit keeps n under about 4.3e10, so the int64_t never overflows
        // however long the text.
        if (n > largest) return false;
    }
    value = negative ? -n : n;
    return true;
}

}  // namespace

// Only direct children are searched, in window order; with duplicate ids the first one found wins.
WINPLAT_API HWND WINAPI GetDlgItem(HWND hDlg, int nIDDlgItem) {
    for (HWND c = GetWindow(hDlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (GetDlgCtrlID(c) == nIDDlgItem) return c;
    SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
    return nullptr;
}

WINPLAT_API BOOL WINAPI SetDlgItemTextW(HWND hDlg, int nIDDlgItem, LPCWSTR lpString) {
    return SetWindowTextW(GetDlgItem(hDlg, nIDDlgItem), lpString);
}

WINPLAT_API BOOL WINAPI SetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPCSTR lpString) {
    return SetWindowTextA(GetDlgItem(hDlg, nIDDlgItem), lpString);
}

WINPLAT_API UINT WINAPI GetDlgItemTextW(HWND hDlg, int nIDDlgItem, LPWSTR lpString, int cchMax) {
    return static_cast<UINT>(GetWindowTextW(GetDlgItem(hDlg, nIDDlgItem), lpString, cchMax));
}

WINPLAT_API UINT WINAPI GetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPSTR lpString, int cchMax) {
    return static_cast<UINT>(GetWindowTextA(GetDlgItem(hDlg, nIDDlgItem), lpString, cchMax));
}

WINPLAT_API BOOL WINAPI SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned) {
    // Signed values print as their INT reading, so 0xFFFFFFFF gives "-1"; unsigned ones print as
    // they are.
    std::string text = bSigned ? std::to_string(static_cast<INT>(uValue)) : std::to_string(uValue);
    return SetDlgItemTextA(hDlg, nIDDlgItem, text.c_str());
}

WINPLAT_API UINT WINAPI GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned) {
    // Cleared first so every failure below leaves it FALSE, which tells a failed read from a real
    // 0.
    if (lpTranslated) *lpTranslated = FALSE;
    HWND control = GetDlgItem(hDlg, nIDDlgItem);
    if (!control) return 0;
    // One extra character holds the terminator; the resize keeps only the count GetWindowTextW
    // reports as copied.
    std::u16string text(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, u'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    int64_t value = 0;
    if (!Parse(text, bSigned, value)) return 0;
    if (lpTranslated) *lpTranslated = TRUE;
    // Negative results come back in two's complement, e.g. -5 as 0xFFFFFFFB.
    return static_cast<UINT>(value);
}

WINPLAT_API LRESULT WINAPI SendDlgItemMessageW(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam,
                                               LPARAM lParam) {
    HWND control = GetDlgItem(hDlg, nIDDlgItem);
    return control ? SendMessageW(control, Msg, wParam, lParam) : 0;
}

WINPLAT_API LRESULT WINAPI SendDlgItemMessageA(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam,
                                               LPARAM lParam) {
    HWND control = GetDlgItem(hDlg, nIDDlgItem);
    return control ? SendMessageA(control, Msg, wParam, lParam) : 0;
}

WINPLAT_API BOOL WINAPI CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck) {
    HWND button = GetDlgItem(hDlg, nIDButton);
    // FALSE only when no control has the id.
    if (!button) return FALSE;
    SendMessageW(button, BM_SETCHECK, uCheck, 0);
    return TRUE;
}

WINPLAT_API UINT WINAPI IsDlgButtonChecked(HWND hDlg, int nIDButton) {
    // A missing button answers 0, the same value as BST_UNCHECKED.
    return static_cast<UINT>(SendDlgItemMessageW(hDlg, nIDButton, BM_GETCHECK, 0, 0));
}

WINPLAT_API BOOL WINAPI CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton,
                                         int nIDCheckButton) {
    bool found = false;
    // The range is inclusive; missing ids are skipped, and a checked id outside it leaves every
    // found button unchecked; TRUE when any button was found.
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id) {
        HWND button = GetDlgItem(hDlg, id);
        if (!button) continue;
        found = true;
        SendMessageW(button, BM_SETCHECK, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return found;
}
