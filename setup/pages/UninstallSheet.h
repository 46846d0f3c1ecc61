// The uninstall wizard: a property sheet in wizard mode with the welcome, model and summary
// pages. It carries what the pages read (the setup description, the support library) and what
// they decide for the uninstall run (the chosen model, or all of them).
#pragma once

#include <afxdlgs.h>

#include <cstdint>
#include <vector>

#include "SetupDescription.h"
#include "SupportLibrary.h"
#include "UninstallModelPage.h"
#include "UninstallSummaryPage.h"
#include "UninstallWelcomePage.h"

namespace setup {

class CUWzSheet : public CPropertySheet {
  public:
    CUWzSheet(LPCWSTR title, CWnd* parent, UINT selectPage, SetupDescription& description,
              SupportLibrary& support);

    // The wizard's title: string 202 with the description's products.
    static CString WizardTitle(const SetupDescription& description);

    // Adds the welcome, model and summary pages, in this order, and sets wizard mode.
    void AddWizardPages();
    // Back when wanted and not on the first page; Finish on the last page, else Next when
    // wanted. Posted to the sheet.
    void UpdateWizardButtons(BOOL wantNext, BOOL wantBack);
    void RestoreSheetTitle();
    // Beeps, then shows string `id` in a box owned by the sheet (none while it is not shown)
    // with the wizard title as caption; the box's answer.
    int ShowSheetMessage(UINT id, UINT style);

    SetupDescription& Description() const { return description_; }
    SupportLibrary& Support() const { return support_; }
    // The printer-driver rows the run removes: every one with DeleteAll, else ModelIndex.
    std::vector<int> ChosenModels() const;

    int32_t ModelIndex = -1;
    int32_t DeleteAll = 0;

  private:
    CString title_;
    SetupDescription& description_;
    SupportLibrary& support_;
    CUWzGuide welcome_;
    CUWzPrinter model_;
    CUWzCheck summary_;
};

}  // namespace setup
