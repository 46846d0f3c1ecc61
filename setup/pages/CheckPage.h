// The install wizard's summary page: the chosen model and the install method, drawn into its
// summary control; Finish there hands over to the install engine.
#pragma once

#include "pages/InstallPage.h"

namespace setup {

class CIWzCheck : public InstallPage {
  public:
    explicit CIWzCheck(CIWzSheet& sheet);

  protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item);

    DECLARE_MESSAGE_MAP()

  private:
    void DrawSummary(HDC dc);
};

}  // namespace setup
