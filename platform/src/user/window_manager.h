// What the window manager offers the platform's other areas besides its public calls, as the
// common controls stand beside it: the private state a control keeps in its window, the font a
// control keeps (window_fonts.h), the plain paint of a control, and the dialog manager's
// templates and records, with which the property sheet makes its frame and its pages. The other
// areas include nothing else of user/.
#pragma once

#include <windows.h>
#include <winplat/module.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "window_fonts.h"

namespace winplat::user {

// The private state of a control: a C++ object that the control's procedure makes at
// WM_NCCREATE and deletes at WM_NCDESTROY, reached through the first extra bytes of the window,
// which every control class reserves.
constexpr int kControlExtra = sizeof(void*);

// The state of a control, or nullptr before WM_NCCREATE and after WM_NCDESTROY.
template <class State>
State* StateOf(HWND control) {
    return reinterpret_cast<State*>(GetWindowLongPtrW(control, 0));
}

// Handles the state's life around a control procedure's messages: made at WM_NCCREATE, deleted
// at WM_NCDESTROY. Returns the state for the message, or nullptr when there is none.
template <class State>
State* Attach(HWND control, UINT message) {
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(control, 0, reinterpret_cast<LONG_PTR>(new State()));
    State* state = StateOf<State>(control);
    if (message == WM_NCDESTROY && state) {
        SetWindowLongPtrW(control, 0, 0);
        std::unique_ptr<State> gone(state);
        return nullptr;
    }
    return state;
}

// How the controls paint themselves, plainly and alike: inside BeginPaint and EndPaint, in the
// control's font (WM_GETFONT, else the dialog font), in the system colours, the text greyed
// when the control is disabled. A control repaints after each message that changes what it
// shows (control_paint.cpp).

// The font a control paints with: the one it was given, else the dialog font.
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
    // Sends the parent WM_DRAWITEM for an owner-drawn control's item, the DC in the colours
    // and background mode Windows gives an owner.
    void DrawItem(UINT type, UINT item, UINT action, UINT state, RECT r, ULONG_PTR data) const;

  private:
    HWND control_;
    PAINTSTRUCT ps_{};
    RECT client_{};
    bool enabled_ = true;
    HGDIOBJ oldFont_ = nullptr;
};

// Shrinks a rectangle by `by` pixels on every side.
RECT Inset(RECT r, LONG by);

// What the dialog manager keeps of each dialog besides its window: whether its procedure takes
// 8-bit text, whether it has ended and with which result, its default button, and the name of
// its template, by which a script finds it (dialog_state.cpp).
struct DialogState {
    bool ansi;
    std::u16string name;  // "#113" for a numbered template
    bool ended = false;
    INT_PTR result = 0;
    WORD defaultId = IDOK;
};

void AddDialog(HWND dialog, DialogState state);
std::optional<DialogState> DialogOf(HWND dialog);

// A dialog template of a module; nullptr (with the last error) when it is missing or is no
// dialog template.
const WINPLAT_DIALOG* FindTemplate(HINSTANCE instance, LPCWSTR name);

// Makes a dialog from its template, its controls, and sends WM_INITDIALOG (the focus going
// where Windows puts it); nullptr when the template is missing or a control cannot be made.
// A `child` dialog (a property sheet's page) is made a child of `owner` whatever its template
// says, without caption or frame.
HWND CreateDialogFromTemplate(HINSTANCE instance, LPCWSTR name, HWND owner, DLGPROC procedure,
                              LPARAM parameter, bool ansi, bool child = false);

}  // namespace winplat::user
