#include "pages/CheckPage.h"

#include "InstallSheet.h"
#include "resources/ResourceIds.h"

namespace setup {

BEGIN_MESSAGE_MAP(CIWzCheck, InstallPage)
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CIWzCheck::CIWzCheck(CIWzSheet& sheet) : InstallPage(kCheckDialog, sheet) {}

BOOL CIWzCheck::OnInitDialog() {
    InstallPage::OnInitDialog();
    ApplyPageFont({kCheckFooter, kCheckSummary});
    return TRUE;
}

BOOL CIWzCheck::OnSetActive() {
    Sheet().RestoreSheetTitle();
    Sheet().UpdateWizardButtons(true, true);
    return InstallPage::OnSetActive();
}

void CIWzCheck::OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
    if (id == kCheckSummary && item) DrawSummary(item->hDC);
    InstallPage::OnDrawItem(id, item);
}

// Three lines in plain text: the heading, the model in a column at the label's width, and the
// method after an empty row.
void CIWzCheck::DrawSummary(HDC handle) {
    CDC* dc = CDC::FromHandle(handle);
    CString label, heading, method;
    label.LoadString(kSummaryModelLabel);
    heading.LoadString(kSummaryDriverHeading);
    method.LoadString(kSummaryPlugAndPlay);
    CSize size = dc->GetTextExtent(label);
    dc->TextOut(0, 0, heading);
    dc->TextOut(0, size.cy, label);
    dc->TextOut(size.cx, size.cy, CString(DriverModelName(Description(), Sheet().modelIndex)));
    dc->TextOut(0, 3 * size.cy, method);
}

}  // namespace setup
