/*
 * The install wizard's model page lists each printer-driver entry of the description once, when
 * the page is made. Next stores the chosen row as the sheet's model index.
 */
#include "pages/PrinterPage.h"

#include "InstallSheet.h"
#include "resources/ResourceIds.h"

namespace setup {

CIWzPrinter::CIWzPrinter(CIWzSheet& sheet) : InstallPage(kPrinterDialog, sheet) {}

void CIWzPrinter::DoDataExchange(CDataExchange* exchange) {
    DDX_Control(exchange, kModelList, models_);
}

BOOL CIWzPrinter::OnInitDialog() {
    InstallPage::OnInitDialog();
    ApplyPageFont({kModelHeading, kModelList, kPrinterFooter});
    models_.ResetContent();
    int count = DriverEntryCount(Description());
    for (int row = 0; row < count; ++row)
        models_.InsertString(row, DriverModelName(Description(), row));
    if (count > 0) {
        models_.SetCurSel(0);
    } else {
        // With no entry there is nothing to install, so the sheet reports it and ends with
        // IDCANCEL.
        Sheet().ShowSheetMessage(kNoPrinterEntry, MB_ICONERROR | MB_SETFOREGROUND);
        Sheet().EndDialog(IDCANCEL);
    }
    return TRUE;
}

BOOL CIWzPrinter::OnSetActive() {
    Sheet().RestoreSheetTitle();
    Sheet().UpdateWizardButtons(true, true);
    return InstallPage::OnSetActive();
}

LRESULT CIWzPrinter::OnWizardNext() {
    // CIWzPort compares this index with the one it was prepared for.
    Sheet().modelIndex = models_.GetCurSel();
    return InstallPage::OnWizardNext();
}

}  // namespace setup
