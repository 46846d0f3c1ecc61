// The system colours of this screen, fixed to the classic scheme, their brushes, and the
// rectangles filled and framed with a brush or a system colour.
#include <windows.h>

#include <array>

#include "gdi/dc/objects.h"
#include "painting.h"

namespace winplat::user {
namespace {

constexpr std::array<COLORREF, COLOR_INFOBK + 1> kColors = {
    RGB(212, 208, 200),  // COLOR_SCROLLBAR
    RGB(58, 110, 165),   // COLOR_BACKGROUND
    RGB(10, 36, 106),    // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(212, 208, 200),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(212, 208, 200),  // COLOR_ACTIVEBORDER
    RGB(212, 208, 200),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(10, 36, 106),    // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(212, 208, 200),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(212, 208, 200),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(64, 64, 64),     // COLOR_3DDKSHADOW
    RGB(212, 208, 200),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
};

bool Known(int index) {
    return index >= 0 && index < static_cast<int>(kColors.size());
}

// Fills a rectangle with a brush by a pattern copy, the DC's own brush put back after.
bool Fill(HDC hdc, LONG left, LONG top, LONG right, LONG bottom, HBRUSH brush) {
    if (right <= left || bottom <= top) return true;
    HGDIOBJ previous = SelectObject(hdc, brush);
    if (!previous) return false;
    BOOL done = PatBlt(hdc, left, top, right - left, bottom - top, PATCOPY);
    SelectObject(hdc, previous);
    return done;
}

}  // namespace

HBRUSH BrushOf(HBRUSH brush) {
    auto value = reinterpret_cast<ULONG_PTR>(brush);
    if (value >= 1 && value <= kColors.size()) return GetSysColorBrush(static_cast<int>(value - 1));
    return brush;
}

}  // namespace winplat::user

using namespace winplat::user;

WINPLAT_API DWORD WINAPI GetSysColor(int nIndex) {
    return Known(nIndex) ? kColors[static_cast<size_t>(nIndex)] : 0;
}

WINPLAT_API HBRUSH WINAPI GetSysColorBrush(int nIndex) {
    static const auto brushes = [] {
        std::array<HBRUSH, kColors.size()> made{};
        for (size_t i = 0; i < kColors.size(); ++i)
            made[i] = static_cast<HBRUSH>(winplat::gdi::LastingBrush(kColors[i]));
        return made;
    }();
    return Known(nIndex) ? brushes[static_cast<size_t>(nIndex)] : nullptr;
}

WINPLAT_API int WINAPI FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
    if (!lprc || !hbr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return Fill(hDC, lprc->left, lprc->top, lprc->right, lprc->bottom, BrushOf(hbr));
}

WINPLAT_API int WINAPI FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
    if (!lprc || !hbr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    HBRUSH brush = BrushOf(hbr);
    const RECT& r = *lprc;
    if (r.right <= r.left || r.bottom <= r.top) return 1;
    return Fill(hDC, r.left, r.top, r.right, r.top + 1, brush) &&
           Fill(hDC, r.left, r.bottom - 1, r.right, r.bottom, brush) &&
           Fill(hDC, r.left, r.top, r.left + 1, r.bottom, brush) &&
           Fill(hDC, r.right - 1, r.top, r.right, r.bottom, brush);
}
