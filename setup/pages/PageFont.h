// The font of a wizard page's texts: the page's own font at a height of 12 logical units in
// "MS UI Gothic", made when the page is set up and deleted with the page.
#pragma once

#include <windows.h>

namespace setup {

class PageFont {
  public:
    PageFont() = default;
    ~PageFont();
    PageFont(const PageFont&) = delete;
    PageFont& operator=(const PageFont&) = delete;

    // Makes the font from the one the page window uses; 1 when it was made, 0 otherwise (the
    // page then applies no font).
    int Make(HWND page);
    // Gives the control the font (none when it was not made), redrawing it.
    void Apply(HWND control) const;

  private:
    HFONT font_ = nullptr;
};

// Paints the bitmap resource of the wizard library stretched into an owner-drawn control's
// item rectangle; nothing when the record is null or the bitmap cannot be loaded.
void DrawLogo(const DRAWITEMSTRUCT* item, int bitmapId);

}  // namespace setup
