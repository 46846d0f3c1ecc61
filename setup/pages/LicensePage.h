// The install wizard's licence page: the licence text, and Next only while "Agree" is chosen.
#pragma once

#include "pages/InstallPage.h"

namespace setup {

class CIWzLicense : public InstallPage {
  public:
    explicit CIWzLicense(CIWzSheet& sheet);

  protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void OnAgree();
    void OnDisagree();

    DECLARE_MESSAGE_MAP()

  private:
    CButton agree_;
    CButton disagree_;
};

}  // namespace setup
