/*
 * Gives each page its own font for the controls it names, and paints the logo bitmap when the logo
 * control is owner-drawn.
 */
#include "pages/SetupPage.h"

#include "resources/ResourceIds.h"

namespace setup {

BEGIN_MESSAGE_MAP(SetupPage, CPropertyPage)
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

void SetupPage::ApplyPageFont(std::initializer_list<int> ids) {
    // When the font cannot be made, every named control keeps its own font.
    if (!font_.Make(m_hWnd)) return;
    for (int id : ids) font_.Apply(::GetDlgItem(m_hWnd, id));
}

void SetupPage::OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
    if (id == kLogoControl) DrawLogo(item, kLogoBitmap);
    Default();
}

}  // namespace setup
