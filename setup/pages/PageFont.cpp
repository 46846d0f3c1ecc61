/*
 * PageFont owns one GDI font, built from a window's current font with height 12 and the MS UI
 * Gothic face. The font is deleted when it is replaced or the object is destroyed. Apply hands
 * that font to controls and asks them to redraw. DrawLogo stretches a bitmap resource over an
 * owner-drawn item's whole rectangle.
 */
#include "PageFont.h"

#include "WizardModule.h"

namespace setup {

PageFont::~PageFont() {
    if (font_) DeleteObject(font_);
}

int PageFont::Make(HWND page) {
    auto current = reinterpret_cast<HFONT>(SendMessageW(page, WM_GETFONT, 0, 0));
    LOGFONTW description{};
    // Returns 0 and keeps any earlier font when the window has no font or its LOGFONT cannot be
    // read.
    if (!current || GetObjectW(current, sizeof description, &description) == 0) return 0;
    description.lfHeight = 12;
    lstrcpynW(description.lfFaceName, u"MS UI Gothic", LF_FACESIZE);
    HFONT made = CreateFontIndirectW(&description);
    if (!made) return 0;
    // The old font is deleted only after the new one exists, so a failed Make leaves the old one
    // in use.
    if (font_) DeleteObject(font_);
    font_ = made;
    return 1;
}

void PageFont::Apply(HWND control) const {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
}

void DrawLogo(const DRAWITEMSTRUCT* item, int bitmapId) {
    if (!item) return;
    HBITMAP bitmap = LoadBitmapW(WizardModule(), MAKEINTRESOURCEW(bitmapId));
    if (!bitmap) return;
    BITMAP size{};
    // A bitmap that cannot be read or has zero size is not drawn, but it is still freed.
    if (GetObjectW(bitmap, sizeof size, &size) != 0 && size.bmWidth > 0 && size.bmHeight > 0) {
        if (HDC memory = CreateCompatibleDC(item->hDC)) {
            HGDIOBJ previous = SelectObject(memory, bitmap);
            const RECT& r = item->rcItem;
            StretchBlt(item->hDC, r.left, r.top, r.right - r.left, r.bottom - r.top, memory, 0, 0,
                       size.bmWidth, size.bmHeight, SRCCOPY);
            // The bitmap is selected out before the DC and the bitmap are deleted.
            SelectObject(memory, previous);
            DeleteDC(memory);
        }
    }
    DeleteObject(bitmap);
}

}  // namespace setup
