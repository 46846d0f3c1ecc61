// The Paper page's five number boxes (copies, zoom, density, tone, print top offset): each an
// edit box with an up-down control bound to it, a character limit, a range and a default value.
// Typing is held to digits (and a minus sign in the top-offset box), an emptied box shows its
// default, and a value left outside its range is replaced by the default when the box loses the
// focus.
#pragma once

#include <windows.h>

namespace ui {

struct NumberBox {
    WORD edit;
    WORD spin;
    int limit;  // characters
    LONG low;
    LONG high;
    LONG fallback;  // the default text's number
    bool signedInput;
};

// The box of an edit control id; null for any other control.
const NumberBox* FindNumberBox(WORD edit);
extern const NumberBox kCopiesBox;
extern const NumberBox kZoomBox;
extern const NumberBox kDensityBox;
extern const NumberBox kToneBox;
extern const NumberBox kTopOffsetBox;

// Blanks, one optional sign, then decimal digits up to the first other character; 0 without a
// digit. Values beyond 32 bits saturate.
LONG ParseNumber(const WCHAR* text);
// The number in a control's text (at most 259 characters read).
LONG GetEditNumber(HWND page, WORD id);
// Writes "%ld" of the number as the control's text.
void SetEditNumber(HWND page, WORD id, LONG value);

inline bool InRange(const NumberBox& box, LONG value) {
    return value >= box.low && value <= box.high;
}

// Binds the box's up-down control, limits the box and shows `value` through the up-down
// control (its 16-bit position).
void InitNumberBox(HWND page, const NumberBox& box, LONG value);
// EN_UPDATE: an empty box gets its default, selected; a character that is not allowed undoes
// the change. The undo buffer is emptied afterwards, so that the next undo takes back exactly
// the next change.
void CheckNumberBoxText(HWND page, const NumberBox& box);
// EN_KILLFOCUS: a value outside the range becomes the default, and the focus comes back to the
// box with its text selected.
void CheckNumberBoxRange(HWND page, const NumberBox& box);

}  // namespace ui
