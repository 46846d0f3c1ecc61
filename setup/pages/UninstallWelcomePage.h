// The uninstall wizard's welcome page (1203): what is about to be removed, once the support
// library says that setup may proceed; otherwise why not, and only Cancel leads on.
#pragma once

#include <afxdlgs.h>

#include "PageFont.h"

namespace setup {

class CUWzSheet;

class CUWzGuide : public CPropertyPage {
  public:
    explicit CUWzGuide(CUWzSheet& sheet);

  protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item);

  private:
    CUWzSheet& sheet_;
    PageFont font_;
    DECLARE_MESSAGE_MAP()
};

}  // namespace setup
