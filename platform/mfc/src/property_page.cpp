// A property page: made by the sheet when first shown, its WM_INITDIALOG reaches OnInitDialog
// (the data goes into the controls there), and the sheet's notifications reach the virtual
// members, whose answers go back as the sheet expects them.
#include <afxdlgs.h>

// pfnDlgProc and lParam let AfxPageProc find this object when the sheet creates the page's window.
CPropertyPage::CPropertyPage(UINT templateId) : CDialog(templateId) {
    m_psp.dwSize = sizeof m_psp;
    m_psp.hInstance = AfxGetResourceHandle();
    m_psp.pszTemplate = MAKEINTRESOURCEW(templateId);
    m_psp.pfnDlgProc = &CPropertyPage::AfxPageProc;
    m_psp.lParam = reinterpret_cast<LPARAM>(this);
}

BOOL CPropertyPage::OnSetActive() {
    // The first activation after the page's window is made skips the reload, because OnInitDialog
    // has just filled the controls. Later activations load the members again.
    if (activated_) UpdateData(FALSE);
    activated_ = true;
    return TRUE;
}

BOOL CPropertyPage::OnKillActive() {
    // Saving and validating on leaving the page. A failure keeps the sheet on this page.
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply() {
    // Reports success whatever OnOK did.
    OnOK();
    return TRUE;
}

BOOL CPropertyPage::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (CDialog::OnWndMsg(message, wParam, lParam, result)) return TRUE;
    auto* notice = reinterpret_cast<const NMHDR*>(lParam);
    // Only WM_NOTIFY from the page's parent (the sheet frame) counts as a sheet notice. Notices
    // from the page's own controls fall through as unhandled.
    if (message != WM_NOTIFY || !notice || notice->hwndFrom != ::GetParent(m_hWnd)) return FALSE;
    switch (notice->code) {
        case PSN_SETACTIVE:
            *result = OnSetActive() ? 0 : -1;
            return TRUE;
        case PSN_KILLACTIVE:
            *result = !OnKillActive();
            return TRUE;
        case PSN_APPLY:
            *result = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
            return TRUE;
        case PSN_RESET:
            OnReset();
            *result = 0;
            return TRUE;
        case PSN_QUERYCANCEL:
            *result = !OnQueryCancel();
            return TRUE;
        case PSN_WIZNEXT:
            *result = OnWizardNext();
            return TRUE;
        case PSN_WIZBACK:
            *result = OnWizardBack();
            return TRUE;
        case PSN_WIZFINISH:
            *result = !OnWizardFinish();
            return TRUE;
        default:
            return FALSE;
    }
}

INT_PTR CALLBACK CPropertyPage::AfxPageProc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // A page's WM_INITDIALOG carries the sheet's copy of the PROPSHEETPAGEW record. Its lParam
        // is still the object set in the constructor.
        auto* record = reinterpret_cast<const PROPSHEETPAGEW*>(lParam);
        auto* page = record ? reinterpret_cast<CPropertyPage*>(record->lParam) : nullptr;
        if (page) {
            // Reset on each creation, so the first PSN_SETACTIVE after it skips the reload.
            page->activated_ = false;
            page->Attach(window);
        }
    }
    return Answer(static_cast<CDialog*>(FromHandlePermanent(window)), window, message, wParam,
                  lParam);
}
