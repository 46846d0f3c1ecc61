// What a person reads in a window, checked as a test sees it: whether every caption of its
// static texts, buttons, check boxes, radio buttons and group boxes fits its control in the
// control's font, laid out as the control's style lays it out; which installed face draws a
// window's font and at what height; and the window's picture saved where a person can look at it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace reading_test {

// One line for each visible control of `window` (its descendants at any depth) whose caption
// passes its control: its class, id, caption and what passes.
std::vector<std::string> CaptionsThatDoNotFit(HWND window);

// A window's font: the face its LOGFONT names, the family of the installed face that draws it,
// and its LOGFONT height.
struct FontSeen {
    std::u16string face;
    std::string family;
    LONG height = 0;
};
FontSeen FontOf(HWND window);

// Saves the window with its controls as a PNG file in the test's temporary folder, named
// `name`; the path, empty when it could not be written.
std::string SavePicture(HWND window, const std::string& name);

// What a person should read in a window, as a row of a test table: the template's face, the
// family that draws it and the LOGFONT height; `picture` names the saved picture.
struct Readable {
    std::u16string face;
    std::string family;
    LONG height;
    std::string picture;
};
// Expects the window's font to be the row's and every caption to fit, and saves the picture.
void ExpectReadable(HWND window, const Readable& row);

}  // namespace reading_test
