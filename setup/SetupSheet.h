// What the wizard's sheets share: the wizard title, which captions the sheet whenever a page
// becomes active and every message box the sheet shows, and those message boxes.
#pragma once

#include <afxdlgs.h>

namespace setup {

class SetupSheet : public CPropertySheet {
  public:
    SetupSheet(LPCWSTR title, CWnd* parent, UINT firstPage = 0)
        : CPropertySheet(title, parent, firstPage), title_(title) {}

    const CString& WizardTitle() const { return title_; }
    // Captions the sheet with the wizard title (once its window exists).
    void RestoreSheetTitle() { SetTitle(title_, 0); }
    // Beeps, then shows string `id` in a message box owned by the sheet's window (none while
    // the sheet is not shown), captioned with the wizard title; the button pressed.
    int ShowSheetMessage(UINT id, UINT style);
    // Posts the buttons for the active page from its place: Back when it is not the first and
    // `wantBack`; Finish on the last page, whatever `wantNext` says; else Next when `wantNext`.
    void UpdateWizardButtons(bool wantNext, bool wantBack);

  private:
    CString title_;
};

}  // namespace setup
