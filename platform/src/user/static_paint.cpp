// How a static control paints itself.
#include <windows.h>

#include "control_paint.h"
#include "gdi/dc/objects.h"

namespace winplat::user {
namespace {

// Copies a bitmap to the top left corner of the control, which is the bitmap's size; nothing when
// the handle is no bitmap or the bitmap is selected into a memory DC elsewhere.
void Picture(const ControlPaint& p, HANDLE image) {
    gdi::BitmapObject* bitmap = gdi::FindBitmap(image);
    if (!bitmap) return;
    SIZEL size = bitmap->so->sizlBitmap;
    HDC memory = CreateCompatibleDC(p.Dc());
    // A new memory DC holds no bitmap, so a selection that worked may give back null: the
    // error tells a refused one.
    SetLastError(ERROR_SUCCESS);
    SelectObject(memory, image);
    if (GetLastError() == ERROR_SUCCESS)
        BitBlt(p.Dc(), 0, 0, size.cx, size.cy, memory, 0, 0, SRCCOPY);
    DeleteDC(memory);  // which gives the bitmap back
}

void Text(const ControlPaint& p, ControlPaint::Align align) {
    RECT c = p.Client();
    p.Fill(c, COLOR_3DFACE);
    std::u16string text = p.Text();
    SIZE size{0, 0};
    GetTextExtentPoint32W(p.Dc(), text.c_str(), static_cast<int>(text.size()), &size);
    p.Text(text, RECT{c.left, c.top, c.right, c.top + size.cy}, align);
}

}  // namespace

void PaintStatic(HWND control, HANDLE image) {
    ControlPaint p(control);
    if (!p.Dc()) return;
    switch (static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE)) & SS_TYPEMASK) {
        case SS_LEFT:
            return Text(p, ControlPaint::Align::Left);
        case SS_CENTER:
            return Text(p, ControlPaint::Align::Centre);
        case SS_RIGHT:
            return Text(p, ControlPaint::Align::Right);
        case SS_BLACKRECT:
            return p.Fill(p.Client(), COLOR_WINDOWFRAME);
        case SS_BITMAP:
            return Picture(p, image);
        case SS_ICON:  // the control is the icon's size
            if (image) DrawIcon(p.Dc(), 0, 0, static_cast<HICON>(image));
            return;
        case SS_OWNERDRAW:
            p.Fill(p.Client(), COLOR_3DFACE);
            return p.DrawItem(ODT_STATIC, 0, ODA_DRAWENTIRE, p.Enabled() ? 0 : ODS_DISABLED,
                              p.Client(), 0);
        default:
            return;
    }
}

}  // namespace winplat::user
