// Dialogs: the dialog procedure that hands a dialog's messages to its object, the modal loop,
// and the exchange of data between members and controls.
#include <afxwin.h>

// The template id is kept in m_nIDHelp, which DoModal uses as the dialog resource's id.
CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDHelp(templateId), m_pParentWnd(parent) {}

INT_PTR CDialog::DoModal() {
    HWND parent = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
    // Passes this object as the init parameter, which AfxDlgProc attaches on WM_INITDIALOG. The
    // template comes from the resource handle, not necessarily the instance.
    INT_PTR result = DialogBoxParamW(AfxGetResourceHandle(), MAKEINTRESOURCEW(m_nIDHelp), parent,
                                     &CDialog::AfxDlgProc, reinterpret_cast<LPARAM>(this));
    // Deletes the temporary wrappers made on this thread while the dialog ran, so pointers from
    // FromHandle during the dialog must not be kept.
    DeleteTempMap();
    return result;
}

void CDialog::EndDialog(int result) {
    ::EndDialog(m_hWnd, result);
}

BOOL CDialog::OnInitDialog() {
    // Loads the members into the controls. Returning TRUE lets the dialog manager give focus to
    // the first tab-stop control.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // The dialog stays open when any exchange step fails.
    if (UpdateData(TRUE)) EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

BOOL CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // The message map goes first. When it has an entry for WM_INITDIALOG or the OK/Cancel click,
    // the built-in handling below does not run for that message.
    if (CWnd::OnWndMsg(message, wParam, lParam, result)) return TRUE;
    if (message == WM_INITDIALOG) {
        *result = OnInitDialog();
        return TRUE;
    }
    // BN_CLICKED is 0, so this also catches the IDOK and IDCANCEL commands the dialog manager
    // sends for Enter and Escape.
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == IDOK) OnOK();
        if (LOWORD(wParam) == IDCANCEL) OnCancel();
        *result = 0;
        // Clicks on other buttons are reported unhandled.
        return LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL;
    }
    return FALSE;
}

INT_PTR CDialog::Answer(CDialog* dialog, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!dialog) return FALSE;
    LRESULT result = 0;
    BOOL handled = dialog->OnWndMsg(message, wParam, lParam, &result);
    // On WM_DESTROY the controls bound by DDX_Control and the dialog itself are detached. Attach
    // refuses an object that still holds a handle, so without this the same objects could not be
    // shown again.
    if (message == WM_DESTROY) {
        for (CWnd* control : dialog->bound_) control->Detach();
        dialog->bound_.clear();
        dialog->Detach();
    }
    // WM_INITDIALOG's answer is returned directly as the focus flag, not through DWLP_MSGRESULT.
    // An unhandled one answers TRUE.
    if (message == WM_INITDIALOG) return handled ? result : TRUE;
    if (!handled) return FALSE;
    // Any other handled message's result goes through DWLP_MSGRESULT, and TRUE tells the dialog
    // manager to use it.
    SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
    return TRUE;
}

INT_PTR CALLBACK CDialog::AfxDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Attaching before the lookup lets FromHandlePermanent find the object for WM_INITDIALOG
    // itself. Messages sent before it, such as WM_SETFONT, find no object and Answer returns
    // FALSE.
    if (message == WM_INITDIALOG) reinterpret_cast<CDialog*>(lParam)->Attach(window);
    return Answer(static_cast<CDialog*>(FromHandlePermanent(window)), window, message, wParam,
                  lParam);
}

// A missing control marks the whole exchange failed, which makes UpdateData return FALSE.
HWND CDataExchange::PrepareCtrl(int id) {
    HWND control = m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), id) : nullptr;
    if (!control) m_bFailed = true;
    return control;
}

void DDX_Control(CDataExchange* exchange, int id, CWnd& control) {
    // A control that already holds a window is skipped, so calling UpdateData again does not try
    // to attach it a second time.
    if (control.GetSafeHwnd()) return;
    HWND window = exchange->PrepareCtrl(id);
    if (!window || !control.Attach(window)) {
        exchange->m_bFailed = true;
        return;
    }
    // The control is recorded so that Answer detaches it on WM_DESTROY.
    exchange->m_pDlgWnd->bound_.push_back(&control);
}

void DDX_Text(CDataExchange* exchange, int id, CString& value) {
    HWND control = exchange->PrepareCtrl(id);
    if (!control) return;
    // Reads through FromHandle, so a control with no attached object gets a temporary wrapper for
    // this thread.
    if (exchange->m_bSaveAndValidate)
        CWnd::FromHandle(control)->GetWindowText(value);
    else
        SetWindowTextW(control, value);
}

void DDX_Check(CDataExchange* exchange, int id, int& value) {
    HWND control = exchange->PrepareCtrl(id);
    if (!control) return;
    if (exchange->m_bSaveAndValidate)
        value = static_cast<int>(SendMessageW(control, BM_GETCHECK, 0, 0));
    else
        SendMessageW(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_LBIndex(CDataExchange* exchange, int id, int& index) {
    HWND control = exchange->PrepareCtrl(id);
    if (!control) return;
    // When saving, LB_GETCURSEL gives -1 if nothing is selected.
    if (exchange->m_bSaveAndValidate)
        index = static_cast<int>(SendMessageW(control, LB_GETCURSEL, 0, 0));
    else
        SendMessageW(control, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}
