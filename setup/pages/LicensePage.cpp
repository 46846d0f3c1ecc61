/*
 * Licence page. It loads the licence text into its control and ties the first argument of
 * UpdateWizardButtons to the agree and disagree radio buttons, true only while Agree is chosen.
 * The buttons are set when the page is first created, and each click resets them.
 */
#include "pages/LicensePage.h"

#include "InstallSheet.h"
#include "resources/ResourceIds.h"

namespace setup {

BEGIN_MESSAGE_MAP(CIWzLicense, InstallPage)
ON_BN_CLICKED(kLicenseAgree, OnAgree)
ON_BN_CLICKED(kLicenseDisagree, OnDisagree)
END_MESSAGE_MAP()

CIWzLicense::CIWzLicense(CIWzSheet& sheet) : InstallPage(kLicenseDialog, sheet) {}

void CIWzLicense::DoDataExchange(CDataExchange* exchange) {
    DDX_Control(exchange, kLicenseAgree, agree_);
    DDX_Control(exchange, kLicenseDisagree, disagree_);
}

BOOL CIWzLicense::OnInitDialog() {
    InstallPage::OnInitDialog();
    ApplyPageFont({kLicenseHeading, kLicenseText, kLicenseAgree, kLicenseDisagree});
    ReadLicenseText(Description(), ::GetDlgItem(m_hWnd, kLicenseText));
    // The page starts on Disagree, so it cannot be passed until the user agrees.
    disagree_.SetCheck(BST_CHECKED);
    agree_.SetCheck(BST_UNCHECKED);
    Sheet().UpdateWizardButtons(false, true);
    return TRUE;
}

BOOL CIWzLicense::OnSetActive() {
    // Activation does not reset the buttons, so a choice made earlier still holds on return.
    Sheet().RestoreSheetTitle();
    return InstallPage::OnSetActive();
}

void CIWzLicense::OnAgree() {
    Sheet().UpdateWizardButtons(true, true);
}

void CIWzLicense::OnDisagree() {
    Sheet().UpdateWizardButtons(false, true);
}

}  // namespace setup
