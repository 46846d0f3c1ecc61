// Making a dialog from its template: the dialog window (hidden until its loop shows it) with the
// template's font, its controls in template order, which is the tab order, placed in that font's
// dialog units and each given the font, then WM_INITDIALOG. When the procedure
// answers TRUE, the focus goes to the first control that takes it, an edit's text selected.
#include <windows.h>
#include <winplat/module.h>

#include "dialogs.h"
#include "geometry.h"

namespace winplat::user {
namespace {

RECT Pixels(SHORT x, SHORT y, SHORT cx, SHORT cy, SIZE base) {
    return DialogUnitsToPixels(RECT{x, y, x + cx, y + cy}, base);
}

// The first control that takes the focus by Tab: visible, enabled, with WS_TABSTOP.
HWND FirstTabStop(HWND dialog) {
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        LONG style = GetWindowLongW(c, GWL_STYLE);
        if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED)) return c;
    }
    return nullptr;
}

bool MakeControls(HWND dialog, HINSTANCE instance, const WINPLAT_DIALOG& t, SIZE base, HFONT font) {
    for (UINT i = 0; i < t.itemCount; ++i) {
        const WINPLAT_DIALOG_ITEM& item = t.items[i];
        RECT r = Pixels(item.x, item.y, item.cx, item.cy, base);
        HMENU id = reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(item.id));
        HWND control = CreateWindowExW(item.exStyle, item.className, item.text,
                                       item.style | WS_CHILD, r.left, r.top, r.right - r.left,
                                       r.bottom - r.top, dialog, id, instance, nullptr);
        if (!control) return false;
        if (font) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    return true;
}

}  // namespace

const WINPLAT_DIALOG* FindTemplate(HINSTANCE instance, LPCWSTR name) {
    HRSRC resource = FindResourceW(instance, name, RT_DIALOG);
    if (!resource) return nullptr;
    if (SizeofResource(instance, resource) != sizeof(WINPLAT_DIALOG)) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    return static_cast<const WINPLAT_DIALOG*>(LockResource(LoadResource(instance, resource)));
}

void FocusControl(HWND control) {
    SetFocus(control);
    if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessageW(control, EM_SETSEL, 0, -1);
}

HWND CreateDialogFromTemplate(HINSTANCE instance, LPCWSTR name, HWND owner, DLGPROC procedure,
                              LPARAM parameter, bool ansi, bool child) {
    const WINPLAT_DIALOG* t = FindTemplate(instance, name);
    if (!t || (t->itemCount && !t->items)) return nullptr;
    DWORD style = t->style;
    if (child)
        style =
            (style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME)) | WS_CHILD | DS_CONTROL;
    HFONT font = TemplateFont(*t);
    SIZE base = font ? FontBaseUnits(font) : SystemBaseUnits();
    RECT client = Pixels(t->x, t->y, t->cx, t->cy, base);
    RECT r = WindowForClient(style, t->exStyle, client);
    HWND dialog =
        CreateWindowExW(t->exStyle, WC_DIALOG, t->caption, style & ~WS_VISIBLE, r.left, r.top,
                        r.right - r.left, r.bottom - r.top, owner, nullptr, instance, nullptr);
    if (!dialog) {
        if (font) DeleteObject(font);
        return nullptr;
    }
    DialogState state{ansi, TemplateName(name)};
    state.baseUnits = base;
    state.font = font;
    AddDialog(dialog, std::move(state));
    if (font) SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SetWindowLongPtrW(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(procedure));
    if (!MakeControls(dialog, instance, *t, base, font)) {
        DWORD error = GetLastError();
        DestroyWindow(dialog);
        SetLastError(error);
        return nullptr;
    }
    HWND first = FirstTabStop(dialog);
    LRESULT focusHere =
        SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), parameter);
    auto now = DialogOf(dialog);
    if (focusHere && first && now && !now->ended) FocusControl(first);
    if (now && !now->ended && (style & WS_VISIBLE)) ShowWindow(dialog, SW_SHOW);
    return dialog;
}

}  // namespace winplat::user
