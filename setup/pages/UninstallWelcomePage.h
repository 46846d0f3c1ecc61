// The uninstall wizard's welcome page (1203): what is about to be removed, once the support
// library says that setup may proceed; otherwise why not, and only Cancel leads on.
#pragma once

#include "pages/SetupPage.h"

namespace setup {

class CUWzSheet;

class CUWzGuide : public SetupPage {
  public:
    explicit CUWzGuide(CUWzSheet& sheet);

  protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

  private:
    CUWzSheet& sheet_;
};

}  // namespace setup
