// A property sheet: its pages' records go to PropertySheetW, and the frame the platform makes
// is attached to the object (through the sheet's callback, before any page is made), so that
// its messages run through the object's message map for as long as the sheet is up.
#include <afxdlgs.h>

#include <utility>

namespace {

// The sheet being started on this thread, for its callback.
thread_local CPropertySheet* starting = nullptr;

}  // namespace

CPropertySheet::CPropertySheet(LPCWSTR caption, CWnd* parent, UINT selectPage)
    : caption_(caption), parent_(parent) {
    m_psh.dwSize = sizeof m_psh;
    m_psh.nStartPage = selectPage;
}

void CPropertySheet::AddPage(CPropertyPage* page) {
    if (page) pages_.push_back(page);
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? pages_[static_cast<size_t>(index)] : nullptr;
}

int CPropertySheet::GetActiveIndex() const {
    if (!m_hWnd) return static_cast<int>(m_psh.nStartPage);
    return PropSheet_HwndToIndex(m_hWnd, PropSheet_GetCurrentPageHwnd(m_hWnd));
}

void CPropertySheet::SetWizardButtons(DWORD flags) {
    if (m_hWnd) PropSheet_SetWizButtons(m_hWnd, flags);
}

void CPropertySheet::SetTitle(LPCWSTR title, UINT style) {
    caption_ = title;
    if (m_hWnd) PropSheet_SetTitleW(m_hWnd, style, caption_.GetString());
}

void CPropertySheet::EndDialog(int result) {
    ended_ = result;
    if (m_hWnd) ::EndDialog(m_hWnd, result);
}

int CALLBACK CPropertySheet::AfxSheetCallback(HWND window, UINT message, LPARAM) {
    if (message == PSCB_INITIALIZED && starting) starting->SubclassWindow(window);
    return 0;
}

INT_PTR CPropertySheet::DoModal() {
    if (m_hWnd || pages_.empty()) return -1;
    std::vector<HPROPSHEETPAGE> handles;
    for (CPropertyPage* page : pages_) {
        HPROPSHEETPAGE handle = CreatePropertySheetPageW(&page->m_psp);
        if (!handle) {
            for (HPROPSHEETPAGE made : handles) DestroyPropertySheetPage(made);
            return -1;
        }
        handles.push_back(handle);
    }
    m_psh.dwFlags |= PSH_USECALLBACK;
    m_psh.hwndParent = parent_ ? parent_->GetSafeHwnd() : nullptr;
    m_psh.hInstance = AfxGetResourceHandle();
    m_psh.pszCaption = caption_.GetString();
    m_psh.nPages = static_cast<UINT>(handles.size());
    m_psh.phpage = handles.data();
    m_psh.pfnCallback = &CPropertySheet::AfxSheetCallback;
    ended_.reset();
    CPropertySheet* outer = std::exchange(starting, this);
    INT_PTR result = PropertySheetW(&m_psh);
    starting = outer;
    Detach();
    DeleteTempMap();
    if (ended_) return *ended_;
    if (result < 0) return -1;
    if (result == 0) return IDCANCEL;
    return (m_psh.dwFlags & PSH_WIZARD) ? ID_WIZFINISH : IDOK;
}
