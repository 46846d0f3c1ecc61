// The uninstall wizard: a property sheet in wizard mode with the welcome, model and summary
// pages. It carries what the pages read (the setup description, the support library) and what
// they decide for the uninstall run (the chosen model, or all of them).
#pragma once

#include <cstdint>
#include <vector>

#include "description/SetupDescription.h"
#include "SetupSheet.h"
#include "SupportLibrary.h"
#include "pages/UninstallModelPage.h"
#include "pages/UninstallSummaryPage.h"
#include "pages/UninstallWelcomePage.h"

namespace setup {

class CUWzSheet : public SetupSheet {
  public:
    CUWzSheet(LPCWSTR title, CWnd* parent, UINT selectPage, SetupDescription& description,
              SupportLibrary& support);

    // The wizard's title: string 202 with the description's products.
    static CString WizardTitle(const SetupDescription& description);

    // Adds the welcome, model and summary pages, in this order, and sets wizard mode.
    void AddWizardPages();

    SetupDescription& Description() const { return description_; }
    SupportLibrary& Support() const { return support_; }
    // The printer-driver rows the run removes: every one with DeleteAll, else ModelIndex.
    std::vector<int> ChosenModels() const;

    int32_t ModelIndex = -1;
    int32_t DeleteAll = 0;

  private:
    SetupDescription& description_;
    SupportLibrary& support_;
    CUWzGuide welcome_;
    CUWzPrinter model_;
    CUWzCheck summary_;
};

}  // namespace setup
