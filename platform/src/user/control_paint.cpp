// The common strokes of the controls' paints.
#include "control_paint.h"

#include <algorithm>

#include "gdi/dc/objects.h"

namespace winplat::user {
namespace {

// The font of controls that were given none: 8-point MS Sans Serif, drawn with its substitute.
HFONT DialogFont() {
    // Built on the first call and kept in a function-local static, so every control without a font
    // of its own shares one handle. The negative height asks GDI for a character height of 11
    // logical units rather than a cell height.
    static const HFONT font = [] {
        LOGFONTW lf{};
        lf.lfHeight = -11;
        lf.lfWeight = FW_NORMAL;
        const char16_t face[] = u"MS Sans Serif";
        // Copying to std::end of the literal takes its terminating null too, so the face name ends
        // properly in lfFaceName.
        std::copy(std::begin(face), std::end(face), lf.lfFaceName);
        return CreateFontIndirectW(&lf);
    }();
    return font;
}

}  // namespace

HFONT ControlFont(HWND control) {
    // WM_GETFONT answers 0 when no font was set, and that case falls back to the shared dialog
    // font.
    auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    return font ? font : DialogFont();
}

LONG LineHeight(HWND control) {
    // Returns 0 when no DC can be had. Otherwise it selects the control's font, measures one "M"
    // and restores the previous font before releasing the DC.
    HDC dc = GetDC(control);
    if (!dc) return 0;
    HGDIOBJ old = SelectObject(dc, ControlFont(control));
    SIZE size{};
    GetTextExtentPoint32W(dc, u"M", 1, &size);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return size.cy;
}

void RedrawOn(HWND control, UINT message, std::initializer_list<UINT> own) {
    // These five messages change how any control looks, and `own` adds a control's own messages.
    // When any of them matches, the whole client area is invalidated and marked for erasing.
    bool changes = message == WM_SETTEXT || message == WM_ENABLE || message == WM_SETFOCUS ||
                   message == WM_KILLFOCUS || message == WM_SETFONT;
    for (UINT m : own) changes = changes || m == message;
    if (changes) InvalidateRect(control, nullptr, TRUE);
}

RECT Inset(RECT r, LONG by) {
    // A negative `by` grows the rectangle. For example, Inset({0,0,10,10}, 2) gives {2,2,8,8}.
    return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by};
}

void FillWithColor(HDC hdc, RECT r, int color) {
    // GDI's FillRect accepts a system colour index plus one in place of a brush, so no brush
    // object is created or freed.
    FillRect(hdc, &r, reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(color + 1)));
}

void EdgeLines(HDC hdc, RECT r, int topLeft, int bottomRight) {
    // The top-left strips are drawn first and the bottom-right strips after them. So the top-right
    // and bottom-left corner pixels end in the bottomRight colour, and only the top-left pixel
    // keeps topLeft.
    FillWithColor(hdc, RECT{r.left, r.top, r.right, r.top + 1}, topLeft);
    FillWithColor(hdc, RECT{r.left, r.top, r.left + 1, r.bottom}, topLeft);
    FillWithColor(hdc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    FillWithColor(hdc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

ControlPaint::ControlPaint(HWND control) : control_(control) {
    BeginPaint(control, &ps_);
    GetClientRect(control, &client_);
    enabled_ = IsWindowEnabled(control) != FALSE;
    // With no paint DC, the font and colour setup is skipped, and the destructor checks ps_.hdc
    // again before touching it.
    if (!ps_.hdc) return;
    oldFont_ = SelectObject(ps_.hdc, ControlFont(control));
    SetBkMode(ps_.hdc, TRANSPARENT);
    SetTextColor(ps_.hdc, GetSysColor(enabled_ ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
}

ControlPaint::~ControlPaint() {
    if (ps_.hdc && oldFont_) SelectObject(ps_.hdc, oldFont_);
    if (ps_.hdc) EndPaint(control_, &ps_);
}

std::u16string ControlPaint::Text() const {
    // The buffer is one longer than the reported length to hold the terminator, then cut to the
    // count GetWindowTextW actually copied.
    std::u16string text(static_cast<size_t>(GetWindowTextLengthW(control_)) + 1, u'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(control_, text.data(), static_cast<int>(text.size()))));
    return text;
}

void ControlPaint::Fill(RECT r, int color) const {
    FillWithColor(ps_.hdc, r, color);
}

void ControlPaint::Edge(RECT r, int topLeft, int bottomRight) const {
    EdgeLines(ps_.hdc, r, topLeft, bottomRight);
}

void ControlPaint::Button(RECT r, bool pushed) const {
    Fill(r, COLOR_3DFACE);
    // A pushed button swaps the light and dark colours of both edges, so the raised look turns
    // sunken.
    if (pushed) {
        Edge(r, COLOR_3DDKSHADOW, COLOR_3DHIGHLIGHT);
        Edge(Inset(r, 1), COLOR_3DSHADOW, COLOR_3DLIGHT);
    } else {
        Edge(r, COLOR_3DHIGHLIGHT, COLOR_3DDKSHADOW);
        Edge(Inset(r, 1), COLOR_3DLIGHT, COLOR_3DSHADOW);
    }
}

void ControlPaint::Well(RECT r) const {
    Fill(r, enabled_ ? COLOR_WINDOW : COLOR_3DFACE);
    Edge(r, COLOR_3DSHADOW, COLOR_3DHIGHLIGHT);
    Edge(Inset(r, 1), COLOR_3DDKSHADOW, COLOR_3DLIGHT);
}

void ControlPaint::Text(const std::u16string& text, RECT r, Align align) const {
    if (text.empty()) return;
    SIZE size{};
    int n = static_cast<int>(text.size());
    GetTextExtentPoint32W(ps_.hdc, text.c_str(), n, &size);
    LONG x = r.left;
    // For a 100-wide rectangle starting at 0 and a 40-wide text, the text starts at x = 30. Text
    // is always centred vertically.
    if (align == Align::Centre) x = r.left + (r.right - r.left - size.cx) / 2;
    if (align == Align::Right) x = r.right - size.cx;
    TextOutW(ps_.hdc, x, r.top + (r.bottom - r.top - size.cy) / 2, text.c_str(), n);
}

void ControlPaint::Caption(const std::u16string& text, RECT r, UINT format) const {
    if (text.empty()) return;
    int n = static_cast<int>(text.size());
    // Single-line captions are left to DrawTextW's own vertical centring, which works only with
    // DT_SINGLELINE.
    if (!(format & DT_WORDBREAK)) {
        DrawTextW(ps_.hdc, text.c_str(), n, &r, format | DT_SINGLELINE | DT_VCENTER);
        return;
    }
    RECT measured = r;
    // Wrapped text is measured on a copy with DT_CALCRECT, and top moves down by half the spare
    // height. A 40-high rectangle with 26 high text moves by 7, and taller text moves by 0.
    int height = DrawTextW(ps_.hdc, text.c_str(), n, &measured, format | DT_CALCRECT);
    r.top += std::max<LONG>(0, (r.bottom - r.top - height) / 2);
    DrawTextW(ps_.hdc, text.c_str(), n, &r, format);
}

void ControlPaint::DrawItem(UINT type, UINT item, UINT action, UINT state, RECT r,
                            ULONG_PTR data) const {
    // The owner draws on the colours Windows gives a control's DC: a list's window colours, the
    // dialog's face for any other control, opaque, in the window text colour.
    const bool list = type == ODT_LISTBOX || type == ODT_COMBOBOX;
    // These colours are set before the parent draws, so an owner that only writes text gets them.
    SetBkMode(ps_.hdc, OPAQUE);
    SetBkColor(ps_.hdc, GetSysColor(list ? COLOR_WINDOW : COLOR_3DFACE));
    SetTextColor(ps_.hdc, GetSysColor(COLOR_WINDOWTEXT));
    // The fields follow DRAWITEMSTRUCT's order: type, control id, item, action, state, the
    // control, this paint's DC, the item rectangle and its data.
    DRAWITEMSTRUCT d{
        type, static_cast<UINT>(GetDlgCtrlID(control_)), item, action, state, control_, ps_.hdc, r,
        data};
    SendMessageW(GetParent(control_), WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
}

}  // namespace winplat::user
