// What every page of the wizard shares: its own page font for the texts it names, and the logo
// painted into its logo control whenever that control is drawn.
#pragma once

#include <afxdlgs.h>

#include <initializer_list>

#include "PageFont.h"

namespace setup {

class SetupPage : public CPropertyPage {
  public:
    explicit SetupPage(UINT templateId) : CPropertyPage(templateId) {}

  protected:
    // Makes the page font and gives it to the page's controls `ids`.
    void ApplyPageFont(std::initializer_list<int> ids);
    // Paints the logo into the logo control; every draw request then goes on to the default
    // handling.
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item);

    DECLARE_MESSAGE_MAP()

  private:
    PageFont font_;
};

}  // namespace setup
