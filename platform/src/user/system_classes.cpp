// The system's window classes, registered once as global classes: the dialog class and the
// user controls (the common controls register their own). Every control class reserves the extra
// bytes of its state (control_state.h), and every one keeps the font it is given (window_fonts.h).
#include <windows.h>

#include <mutex>

#include "control_state.h"
#include "system_procedures.h"
#include "window_fonts.h"

namespace winplat::user {

void Notify(HWND control, WORD code) {
    SendMessageW(GetParent(control), WM_COMMAND,
                 MAKELONG(static_cast<WORD>(GetDlgCtrlID(control)), code),
                 reinterpret_cast<LPARAM>(control));
}

void RegisterSystemClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct Row {
            LPCWSTR name;
            WNDPROC procedure;
            int extra;
        } rows[] = {
            {u"#32770", DefDlgProcW, DLGWINDOWEXTRA},
            {u"Button", KeepingFont<ButtonProcedure>, kControlExtra},
            {u"Static", KeepingFont<StaticProcedure>, kControlExtra},
            {u"Edit", KeepingFont<EditProcedure>, kControlExtra},
            {u"ListBox", KeepingFont<ListBoxProcedure>, kControlExtra},
            {u"ComboBox", KeepingFont<ComboBoxProcedure>, kControlExtra},
        };
        for (const auto& row : rows) {
            WNDCLASSEXW c{};
            c.cbSize = sizeof c;
            c.style = CS_GLOBALCLASS;
            c.lpfnWndProc = row.procedure;
            c.cbWndExtra = row.extra;
            c.lpszClassName = row.name;
            RegisterClassExW(&c);
        }
    });
}

}  // namespace winplat::user
