// The install wizard: a wizard sheet of up to five pages (the licence page only when the
// description names a licence), whose one result besides Finish or Cancel is the chosen row of
// the description's printer-driver list. The pages ask the support library only whether setup
// may proceed, for its last error and for the OS code.
#pragma once

#include <cstdint>

#include "SetupSheet.h"
#include "pages/CheckPage.h"
#include "pages/GuidePage.h"
#include "pages/LicensePage.h"
#include "pages/PortPage.h"
#include "pages/PrinterPage.h"

namespace setup {

class CIWzSheet : public SetupSheet {
  public:
    CIWzSheet(LPCWSTR title, CWnd* parent);

    // Adds the pages in their order and puts the sheet in wizard mode.
    void AddInstallPages(const SetupDescription& description);

    // The chosen row of the printer-driver list; -1 until the model page's Next.
    int32_t modelIndex = -1;

  private:
    CIWzLicense license_;
    CIWzGuide guide_;
    CIWzPrinter printer_;
    CIWzPort port_;
    CIWzCheck check_;
};

}  // namespace setup
