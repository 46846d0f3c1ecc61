// How the system's controls paint themselves, plainly and alike: inside BeginPaint and
// EndPaint, in the control's font (WM_GETFONT, else the dialog font), in the system colours,
// the text greyed when the control is disabled. A control repaints after each message that
// changes what it shows.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>

namespace winplat::user {

// The font a control paints in: its own (WM_GETFONT), else the font of controls given none.
HFONT ControlFont(HWND control);

// Marks the control to be repainted when `message` is one of the generic ones that change how
// a control looks (text, enabled state, focus, font) or one of `own`.
void RedrawOn(HWND control, UINT message, std::initializer_list<UINT> own = {});

// A paint of a control's whole client area: BeginPaint with the control's font selected, a
// transparent background and the text colour of its state; EndPaint when it goes.
class ControlPaint {
  public:
    explicit ControlPaint(HWND control);
    ~ControlPaint();
    ControlPaint(const ControlPaint&) = delete;
    ControlPaint& operator=(const ControlPaint&) = delete;

    HDC Dc() const { return ps_.hdc; }
    RECT Client() const { return client_; }
    bool Enabled() const { return enabled_; }
    DWORD Style() const { return static_cast<DWORD>(GetWindowLongW(control_, GWL_STYLE)); }
    std::u16string Text() const;

    void Fill(RECT r, int color) const;
    // One-pixel lines along the top and left sides in one colour, bottom and right in another.
    void Edge(RECT r, int topLeft, int bottomRight) const;
    // A raised (or, pushed, sunken) button face over the rectangle.
    void Button(RECT r, bool pushed) const;
    // A white well with a sunken edge, as edits and check boxes have.
    void Well(RECT r) const;
    // A line of text in the rectangle, centred vertically, at the left, centre or right.
    enum class Align { Left, Centre, Right };
    void Text(const std::u16string& text, RECT r, Align align) const;
    // A caption in the rectangle through DrawTextW with its mnemonic underlined: one line
    // centred vertically, or, with DT_WORDBREAK, the lines it breaks into centred together.
    void Caption(const std::u16string& text, RECT r, UINT format) const;
    // Sends the parent WM_DRAWITEM for an owner-drawn control's item.
    void DrawItem(UINT type, UINT item, UINT action, UINT state, RECT r, ULONG_PTR data) const;

  private:
    HWND control_;
    PAINTSTRUCT ps_{};
    RECT client_{};
    bool enabled_ = true;
    HGDIOBJ oldFont_ = nullptr;
};

// A static control's paint: its text in the alignment of its style, its bitmap, its
// rectangle, or, owner-drawn, WM_DRAWITEM to its parent. A picture without a bitmap (an icon
// too: this screen draws none) paints nothing.
void PaintStatic(HWND control, HANDLE image);

// Shrinks a rectangle by `by` pixels on every side.
RECT Inset(RECT r, LONG by);

// Fills with a system colour, and draws an edge, with any DC (composition.cpp uses them too).
void FillWithColor(HDC hdc, RECT r, int color);
void EdgeLines(HDC hdc, RECT r, int topLeft, int bottomRight);

}  // namespace winplat::user
