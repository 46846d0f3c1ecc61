/*
 * The uninstall wizard's sheet. It holds the description, the support library and the pages that
 * read them, plus the model choice that the model page writes and the summary page reads through
 * ChosenModels. Its buttons, title and messages are set by the pages on activation.
 */
#include "UninstallSheet.h"

#include "UninstallResources.h"
#include "WizardText.h"

namespace setup {

CUWzSheet::CUWzSheet(LPCWSTR title, CWnd* parent, UINT selectPage, SetupDescription& description,
                     SupportLibrary& support)
    : CPropertySheet(title, parent, selectPage),
      title_(title),
      description_(description),
      support_(support),
      welcome_(*this),
      model_(*this),
      summary_(*this) {}

CString CUWzSheet::WizardTitle(const SetupDescription& description) {
    return FormatText(kUninstallTitleString, description.products.c_str());
}

void CUWzSheet::AddWizardPages() {
    AddPage(&welcome_);
    AddPage(&model_);
    AddPage(&summary_);
    SetWizardMode();
}

void CUWzSheet::UpdateWizardButtons(BOOL wantNext, BOOL wantBack) {
    // The position is 1-based. With three pages, the model page (index 1) is position 2: Back when
    // wanted, and Next when wanted. On the summary (position 3), Finish replaces Next whatever
    // wantNext is.
    const int position = GetActiveIndex() + 1;
    DWORD flags = position > 1 && wantBack ? PSWIZB_BACK : 0;
    if (position == GetPageCount())
        flags |= PSWIZB_FINISH;
    else if (wantNext)
        flags |= PSWIZB_NEXT;
    SetWizardButtons(flags);
}

void CUWzSheet::RestoreSheetTitle() {
    SetTitle(title_, 0);
}

int CUWzSheet::ShowSheetMessage(UINT id, UINT style) {
    MessageBeep(0xFFFFFFFF);
    return MessageBoxW(GetSafeHwnd(), LoadText(id), title_, style);
}

std::vector<int> CUWzSheet::ChosenModels() const {
    // Without DeleteAll only ModelIndex is removed. With it, every description row from 0 up is
    // removed.
    if (!DeleteAll) return {ModelIndex};
    std::vector<int> all;
    for (int i = 0; i < DriverEntryCount(description_); ++i) all.push_back(i);
    return all;
}

}  // namespace setup
