/*
 * The install wizard's method page, which offers only Plug and Play. Each activation with a model
 * other than the one it was last prepared for hides and empties its controls and loads that
 * model's driver entry. For some OS codes it then shows the option, checked.
 */
#include "pages/PortPage.h"

#include "InstallSheet.h"
#include "resources/ResourceIds.h"

namespace setup {

BEGIN_MESSAGE_MAP(CIWzPort, InstallPage)
ON_BN_CLICKED(kPlugAndPlayOption, OnPlugAndPlay)
END_MESSAGE_MAP()

CIWzPort::CIWzPort(CIWzSheet& sheet) : InstallPage(kPortDialog, sheet) {}

void CIWzPort::DoDataExchange(CDataExchange* exchange) {
    DDX_Control(exchange, kPlugAndPlayOption, plugAndPlay_);
    DDX_Control(exchange, kPortList, ports_);
}

BOOL CIWzPort::OnInitDialog() {
    InstallPage::OnInitDialog();
    ApplyPageFont({kPlugAndPlayOption, kPortList, kPortFooter});
    return TRUE;
}

BOOL CIWzPort::OnSetActive() {
    // Preparing again only for a new model keeps the user's choice when they go Back and return
    // with the same model.
    if (Sheet().modelIndex != preparedFor_) Prepare();
    Sheet().RestoreSheetTitle();
    Sheet().UpdateWizardButtons(true, true);
    return InstallPage::OnSetActive();
}

void CIWzPort::Prepare() {
    plugAndPlay_.ShowWindow(SW_HIDE);
    ports_.ShowWindow(SW_HIDE);
    ports_.ResetContent();
    plugAndPlay_.SetCheck(BST_UNCHECKED);
    preparedFor_ = Sheet().modelIndex;
    LoadDriverEntry(Description(), preparedFor_);
    // The major value is bits 8 to 15 of the OS code: 0x0A05 gives 10, which lies in 5 to 24, so
    // the option is shown checked.
    int major = (Support().SupGetOsCode() >> 8) & 0xFF;
    if (major == 2 || major == 3 || (major >= 5 && major <= 24)) {
        plugAndPlay_.ShowWindow(SW_SHOW);
        plugAndPlay_.SetCheck(BST_CHECKED);
    }
}

void CIWzPort::OnPlugAndPlay() {
    ports_.ResetContent();
    ports_.ShowWindow(SW_HIDE);
}

}  // namespace setup
