// The install wizard's welcome page: it checks on every activation that setup may proceed, and
// tells what is about to happen or why it cannot.
#pragma once

#include "pages/InstallPage.h"

namespace setup {

class CIWzGuide : public InstallPage {
  public:
    explicit CIWzGuide(CIWzSheet& sheet);

  protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

  private:
    void CheckSetup();
};

}  // namespace setup
