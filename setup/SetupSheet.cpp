/*
 * Shows the sheet's beeping message boxes and sets the wizard buttons from the active page's
 * place.
 */
#include "SetupSheet.h"

namespace setup {

int SetupSheet::ShowSheetMessage(UINT id, UINT style) {
    MessageBeep(0xFFFFFFFF);
    CString text;
    text.LoadString(id);
    return MessageBoxW(GetSafeHwnd(), text, title_, style);
}

void SetupSheet::UpdateWizardButtons(bool wantNext, bool wantBack) {
    // The place counts from one. With three pages, the third gets Finish, and the first never gets
    // Back.
    int position = GetActiveIndex() + 1;
    DWORD flags = position > 1 && wantBack ? PSWIZB_BACK : 0;
    if (position == GetPageCount())
        flags |= PSWIZB_FINISH;
    else if (wantNext)
        flags |= PSWIZB_NEXT;
    // The flags are posted to the sheet rather than applied directly.
    PostMessage(PSM_SETWIZBUTTONS, 0, flags);
}

}  // namespace setup
