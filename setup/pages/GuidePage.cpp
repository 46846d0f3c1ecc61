/*
 * Welcome page of the install wizard. On every activation it asks the support library whether
 * setup may proceed, then shows either the start text with the product names and a notice, or the
 * reason it cannot go on. The first argument of UpdateWizardButtons is true only when setup can
 * proceed.
 */
#include "pages/GuidePage.h"

#include "InstallSheet.h"
#include "resources/ResourceIds.h"

namespace setup {

CIWzGuide::CIWzGuide(CIWzSheet& sheet) : InstallPage(kGuideDialog, sheet) {}

BOOL CIWzGuide::OnInitDialog() {
    InstallPage::OnInitDialog();
    ApplyPageFont({kGuideHeading, kGuideNotice, kGuideFooter});
    return TRUE;
}

BOOL CIWzGuide::OnSetActive() {
    Sheet().RestoreSheetTitle();
    CheckSetup();
    return InstallPage::OnSetActive();
}

void CIWzGuide::CheckSetup() {
    if (Support().SupCanSetup() == 1) {
        CString format, text, notice;
        format.LoadString(kInstallStart);
        text.Format(format, Description().products.c_str());
        notice.LoadString(kInstallConnectLater);
        ::SetDlgItemTextW(m_hWnd, kGuideHeading, text);
        ::SetDlgItemTextW(m_hWnd, kGuideNotice, notice);
        Sheet().UpdateWizardButtons(true, false);
        return;
    }
    CString reason;
    // Only the not-administrator error gets its own text; any other failure shows the
    // spooler-stopped text.
    reason.LoadString(Support().SupGetLastError() == kSupNotAdministrator ? kNotAdministratorInstall
                                                                          : kSpoolerStopped);
    ::SetDlgItemTextW(m_hWnd, kGuideHeading, reason);
    ::SetDlgItemTextW(m_hWnd, kGuideFooter, u"");
    Sheet().UpdateWizardButtons(false, false);
}

}  // namespace setup
