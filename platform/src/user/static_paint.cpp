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

// The DrawTextW format of a text static's style: SS_LEFT, SS_CENTER and SS_RIGHT wrap at words,
// SS_LEFTNOWORDWRAP breaks only at line feeds, SS_SIMPLE shows one line.
UINT TextFormat(DWORD style) {
    UINT format = DT_EXPANDTABS;
    switch (style & SS_TYPEMASK) {
        case SS_CENTER:
            format |= DT_CENTER | DT_WORDBREAK;
            break;
        case SS_RIGHT:
            format |= DT_RIGHT | DT_WORDBREAK;
            break;
        case SS_SIMPLE:
            format |= DT_SINGLELINE;
            break;
        case SS_LEFTNOWORDWRAP:
            break;
        default:
            format |= DT_WORDBREAK;
            break;
    }
    if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
    if (style & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    if (style & SS_ENDELLIPSIS) format |= DT_END_ELLIPSIS;
    return format;
}

void Text(const ControlPaint& p, DWORD style) {
    RECT c = p.Client();
    p.Fill(c, COLOR_3DFACE);
    std::u16string text = p.Text();
    DrawTextW(p.Dc(), text.c_str(), static_cast<int>(text.size()), &c, TextFormat(style));
}

}  // namespace

void PaintStatic(HWND control, HANDLE image) {
    ControlPaint p(control);
    if (!p.Dc()) return;
    DWORD style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
    switch (style & SS_TYPEMASK) {
        case SS_LEFT:
        case SS_CENTER:
        case SS_RIGHT:
        case SS_SIMPLE:
        case SS_LEFTNOWORDWRAP:
            return Text(p, style);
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
