// The install wizard's model page: the models of the description's printer-driver list for the
// running OS, filled once when the page is made; Next takes the chosen row as the model.
#pragma once

#include "pages/InstallPage.h"

namespace setup {

class CIWzPrinter : public InstallPage {
  public:
    explicit CIWzPrinter(CIWzSheet& sheet);

  protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

  private:
    CListBox models_;
};

}  // namespace setup
