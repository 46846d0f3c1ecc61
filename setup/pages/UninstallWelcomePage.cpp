#include "pages/UninstallWelcomePage.h"

#include "UninstallSheet.h"
#include "resources/UninstallResources.h"
#include "WizardText.h"

namespace setup {

CUWzGuide::CUWzGuide(CUWzSheet& sheet) : SetupPage(kUninstallWelcomeDialog), sheet_(sheet) {}

BOOL CUWzGuide::OnInitDialog() {
    SetupPage::OnInitDialog();
    ApplyPageFont({kWelcomeText, kWelcomeHint});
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
        SetDlgItemTextW(
            m_hWnd, kWelcomeText,
            LoadText(notAdministrator ? UINT{kNotAdministratorString} : UINT{kSpoolerStopped}));
        SetDlgItemTextW(m_hWnd, kWelcomeHint, u"");
        sheet_.UpdateWizardButtons(FALSE, FALSE);
    }
    return SetupPage::OnSetActive();
}

}  // namespace setup
