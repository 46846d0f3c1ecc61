/*
 * Holds the five number boxes' descriptions and the helpers the Paper page calls for them.
 * InitNumberBox binds each up-down control and limits the edit box. CheckNumberBoxText runs while
 * the user types and CheckNumberBoxRange when the box loses focus, both falling back to the box's
 * default. Numbers are read by parsing the control text and written with "%ld".
 */
#include "NumberBoxes.h"

#include <commctrl.h>

#include <Diagnostics.h>

#include <cstdint>
#include <initializer_list>

#include "resources/PaperPageIds.h"

namespace ui {
namespace {

constexpr int kReadCharacters = 260;  // GetEditNumber: up to 259 characters
// Every box limit (2 or 3 characters) is below the 18 characters read here.
constexpr int kCheckCharacters = 19;  // the typing check: up to 18 characters

bool Allowed(const NumberBox& box, WCHAR c) {
    return (c >= u'0' && c <= u'9') || (box.signedInput && c == u'-');
}

void SelectAll(HWND page, WORD id) {
    SendDlgItemMessageW(page, id, EM_SETSEL, 0, -1);
}

}  // namespace

// The fields are: edit, spin, characters, low, high, default, minus allowed. Copies takes two
// characters, 1 to 30, with a default of 1.
const NumberBox kCopiesBox = {kCopiesEdit, kCopiesSpin, 2, 1, 30, 1, false};
const NumberBox kZoomBox = {kZoomEdit, kZoomSpin, 3, 25, 400, 100, false};
const NumberBox kDensityBox = {kDensityEdit, kDensitySpin, 3, 80, 100, 100, false};
const NumberBox kToneBox = {kToneEdit, kToneSpin, 3, 0, 100, 100, false};
// This is the only box that accepts a minus sign, since its range runs below zero.
const NumberBox kTopOffsetBox = {kTopOffsetEdit, kTopOffsetSpin, 3, -24, 12, 0, true};

const NumberBox* FindNumberBox(WORD edit) {
    for (const NumberBox* box : {&kCopiesBox, &kZoomBox, &kDensityBox, &kToneBox, &kTopOffsetBox})
        if (box->edit == edit) return box;
    return nullptr;
}

LONG ParseNumber(const WCHAR* text) {
    while (*text == u' ' || *text == u'\t') ++text;
    const bool negative = *text == u'-';
    if (*text == u'-' || *text == u'+') ++text;
    int64_t value = 0;
    for (; *text >= u'0' && *text <= u'9'; ++text) {
        // Capping at INT32_MAX + 1 keeps further digits from overflowing int64. "99999999999"
        // stays 2147483648; negated it becomes INT32_MIN, and positive it is clamped to INT32_MAX
        // below.
        value = value * 10 + (*text - u'0');
        if (value > INT32_MAX) value = int64_t{INT32_MAX} + 1;  // saturates below
    }
    if (negative) value = -value;
    if (value > INT32_MAX) value = INT32_MAX;
    return static_cast<LONG>(value);
}

LONG GetEditNumber(HWND page, WORD id) {
    // Zero-filled, so a failed read parses as 0.
    WCHAR text[kReadCharacters] = {};
    GetDlgItemTextW(page, id, text, kReadCharacters);
    return ParseNumber(text);
}

void SetEditNumber(HWND page, WORD id, LONG value) {
    // 16 characters hold "-2147483648" and its terminator.
    WCHAR text[16];
    common::FormatText(text, u"%ld", value);
    SetDlgItemTextW(page, id, text);
}

void InitNumberBox(HWND page, const NumberBox& box, LONG value) {
    SendDlgItemMessageW(page, box.edit, EM_LIMITTEXT, box.limit, 0);
    const LPARAM edit = reinterpret_cast<LPARAM>(GetDlgItem(page, box.edit));
    SendDlgItemMessageW(page, box.spin, UDM_SETBUDDY, static_cast<WPARAM>(edit), 0);
    SendDlgItemMessageW(page, box.spin, UDM_SETBASE, 10, 0);
    // The maximum goes in the low word and the minimum in the high word. -24 survives the WORD
    // cast as its 16-bit two's complement.
    SendDlgItemMessageW(page, box.spin, UDM_SETRANGE, 0,
                        MAKELPARAM(static_cast<WORD>(box.high), static_cast<WORD>(box.low)));
    // Only the value's low 16 bits reach the up-down control.
    SendDlgItemMessageW(page, box.spin, UDM_SETPOS, 0, MAKELPARAM(static_cast<WORD>(value), 0));
}

void CheckNumberBoxText(HWND page, const NumberBox& box) {
    WCHAR text[kCheckCharacters] = {};
    GetDlgItemTextW(page, box.edit, text, kCheckCharacters);
    if (text[0] == 0) {
        SetEditNumber(page, box.edit, box.fallback);
        SelectAll(page, box.edit);
    } else {
        for (const WCHAR* c = text; *c; ++c) {
            if (!Allowed(box, *c)) {
                // EM_UNDO takes back the edit that brought in the character.
                SendDlgItemMessageW(page, box.edit, EM_UNDO, 0, 0);
                break;
            }
        }
    }
    SendDlgItemMessageW(page, box.edit, EM_EMPTYUNDOBUFFER, 0, 0);
}

void CheckNumberBoxRange(HWND page, const NumberBox& box) {
    if (InRange(box, GetEditNumber(page, box.edit))) return;
    SetEditNumber(page, box.edit, box.fallback);
    // With lParam TRUE, wParam is the control to focus; this is done before selecting, so the
    // selection shows in the focused box.
    SendMessageW(page, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(page, box.edit)), TRUE);
    SelectAll(page, box.edit);
}

}  // namespace ui
