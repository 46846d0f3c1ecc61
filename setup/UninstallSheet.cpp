/*
 * Builds the uninstall wizard. The constructor binds the description and the support library by
 * reference and hands each page the sheet. AddWizardPages fixes the page order, and ChosenModels
 * turns the pages' DeleteAll and ModelIndex choices into driver rows.
 */
#include "UninstallSheet.h"

#include "WizardText.h"
#include "resources/UninstallResources.h"

namespace setup {

CUWzSheet::CUWzSheet(LPCWSTR title, CWnd* parent, UINT selectPage, SetupDescription& description,
                     SupportLibrary& support)
    : SetupSheet(title, parent, selectPage),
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

std::vector<int> CUWzSheet::ChosenModels() const {
    // With DeleteAll set and 3 usable driver rows, the result is {0, 1, 2}.
    if (!DeleteAll) return {ModelIndex};
    std::vector<int> all;
    for (int i = 0; i < DriverEntryCount(description_); ++i) all.push_back(i);
    return all;
}

}  // namespace setup
