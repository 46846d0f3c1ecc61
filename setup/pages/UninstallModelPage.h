// The uninstall wizard's model page (1201): the printer models to choose from (those whose
// driver is installed, every model of the description, or all of them for removal) and the
// printers that use the chosen one.
#pragma once

#include "pages/SetupPage.h"

namespace setup {

class CUWzSheet;

class CUWzPrinter : public SetupPage {
  public:
    explicit CUWzPrinter(CUWzSheet& sheet);

  protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

  private:
    // Lists the models of the display mode chosen, keeping the chosen model when it is listed.
    void FillModelList();
    // Shows the printers of the chosen model, or of every listed one for removal of all.
    void ShowModelPrinters();
    void AppendModelPrinters(const CString& model);

    CUWzSheet& sheet_;
    CListBox models_;
    CEdit printers_;
    CButton detected_;
    CButton all_;
    CButton deleteAll_;
    DECLARE_MESSAGE_MAP()
};

}  // namespace setup
