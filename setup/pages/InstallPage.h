// What the install wizard's pages share: their sheet, which holds the chosen model and sets
// the buttons, and the description and support library of the running wizard.
#pragma once

#include "KVSetupApp.h"
#include "pages/SetupPage.h"

namespace setup {

class CIWzSheet;

class InstallPage : public SetupPage {
  public:
    InstallPage(UINT templateId, CIWzSheet& sheet) : SetupPage(templateId), sheet_(sheet) {}

  protected:
    CIWzSheet& Sheet() const { return sheet_; }
    SetupDescription& Description() const { return *TheApp().description; }
    SupportLibrary& Support() const { return *TheApp().support; }

  private:
    CIWzSheet& sheet_;
};

}  // namespace setup
