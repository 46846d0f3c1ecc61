// The install wizard's method page: the one install method, Plug and Play, offered for the
// chosen model; the page prepares itself again only when the model changed.
#pragma once

#include "pages/InstallPage.h"

namespace setup {

class CIWzPort : public InstallPage {
  public:
    explicit CIWzPort(CIWzSheet& sheet);

  protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void OnPlugAndPlay();

    DECLARE_MESSAGE_MAP()

  private:
    void Prepare();

    CButton plugAndPlay_;
    CListBox ports_;  // always empty
    int preparedFor_ = -1;
};

}  // namespace setup
