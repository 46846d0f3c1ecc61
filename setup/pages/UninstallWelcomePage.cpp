#include "UninstallWelcomePage.h"

#include "UninstallResources.h"
#include "UninstallSheet.h"
#include "WizardText.h"

namespace setup {

BEGIN_MESSAGE_MAP(CUWzGuide, CPropertyPage)
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CUWzGuide::CUWzGuide(CUWzSheet& sheet) : CPropertyPage(kUninstallWelcomeDialog), sheet_(sheet) {}

BOOL CUWzGuide::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    font_.Make(m_hWnd);
    for (int id : {kWelcomeText, kWelcomeHint}) font_.Apply(::GetDlgItem(m_hWnd, id));
    return TRUE;
}

// The setup check, at every activation: the support library says whether setup may proceed,
// and when not, its last error tells the user why.
BOOL CUWzGuide::OnSetActive() {
    sheet_.RestoreSheetTitle();
    SupportLibrary& support = sheet_.Support();
    if (support.SupCanSetup() == 1) {
        SetDlgItemTextW(m_hWnd, kWelcomeText,
                        FormatText(kUninstallWelcomeString, sheet_.Description().products.c_str()));
        sheet_.UpdateWizardButtons(TRUE, FALSE);
    } else {
        const bool notAdministrator = support.SupGetLastError() == kSupNotAdministrator;
        SetDlgItemTextW(m_hWnd, kWelcomeText,
                        LoadText(notAdministrator ? kNotAdministratorString : kSpoolerStoppedString));
        SetDlgItemTextW(m_hWnd, kWelcomeHint, u"");
        sheet_.UpdateWizardButtons(FALSE, FALSE);
    }
    return CPropertyPage::OnSetActive();
}

void CUWzGuide::OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
    if (id == kLogoControl) DrawLogo(item, kLogoBitmap);
    CPropertyPage::OnDrawItem(id, item);
}

}  // namespace setup
