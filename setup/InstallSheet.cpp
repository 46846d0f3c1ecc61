/*
 * Builds the install wizard's sheet around its five page members and adds them in wizard order,
 * leaving the licence page out when the description has no licence path.
 */
#include "InstallSheet.h"

namespace setup {

CIWzSheet::CIWzSheet(LPCWSTR title, CWnd* parent)
    : SetupSheet(title, parent),
      license_(*this),
      guide_(*this),
      printer_(*this),
      port_(*this),
      check_(*this) {}

void CIWzSheet::AddInstallPages(const SetupDescription& description) {
    // An empty licence path leaves the licence page out.
    if (description.licencePath[0]) AddPage(&license_);
    AddPage(&guide_);
    AddPage(&printer_);
    AddPage(&port_);
    AddPage(&check_);
    SetWizardMode();
}

}  // namespace setup
