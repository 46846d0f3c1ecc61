/*
 * Checks what a person would read in a window. It walks the visible controls depth-first, measures
 * each caption with DrawText in the control's own font and layout, and reports captions that do
 * not fit their room. It also reads which face and height a window's font has, and saves the
 * window's picture as a PNG file. ExpectReadable combines the three checks against one row of a
 * test table.
 */
#include "window_reading.h"

#include <gtest/gtest.h>
#include <winplat/control/gdi.h>
#include <winplat/control/painting.h>
#include <winplat/strings.h>

#include <functional>

namespace reading_test {
namespace {

// Subtracted from a check box or radio button's client width to give the caption's room.
constexpr LONG kBoxAndGap = 17;      // a check box's box or radio button's circle and its gap
constexpr LONG kGroupIndents = 16;   // a group box's caption indents on both sides
// Counted twice in width, for the left and right sides: a 100 x 150 client leaves 92 x 148 for the
// caption.
constexpr LONG kButtonFace = 2 + 2;  // a push button's edges and margin on each side

std::u16string ClassOf(HWND w) {
    WCHAR name[64] = {};
    // Names longer than 63 characters are cut short, which still matches the short system class
    // names compared here.
    GetClassNameW(w, name, 64);
    return name;
}

std::u16string TextOf(HWND w) {
    // One extra character leaves room for the terminator. The string is then shrunk to the count
    // actually copied, since the reported length can be larger.
    std::u16string text(static_cast<size_t>(GetWindowTextLengthW(w)) + 1, u'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(w, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The room a caption has in its control and how it is laid out there; false for a control that
// shows no caption.
bool CaptionRoom(HWND w, RECT* room, UINT* format) {
    RECT c{};
    GetClientRect(w, &c);
    DWORD style = static_cast<DWORD>(GetWindowLongW(w, GWL_STYLE));
    std::u16string kind = ClassOf(w);
    // Class names are compared without regard to case, matching how window classes are looked up.
    if (lstrcmpiW(kind.c_str(), u"Static") == 0) {
        DWORD type = style & SS_TYPEMASK;
        // Icon, bitmap, frame and other static types draw no text, so they are not measured.
        if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT && type != SS_SIMPLE &&
            type != SS_LEFTNOWORDWRAP)
            return false;
        *room = c;
        *format = (type == SS_SIMPLE)           ? DT_SINGLELINE
                  : (type == SS_LEFTNOWORDWRAP) ? 0
                                                : DT_WORDBREAK;
        if (style & SS_NOPREFIX) *format |= DT_NOPREFIX;
        return true;
    }
    if (lstrcmpiW(kind.c_str(), u"Button") != 0) return false;
    DWORD type = style & BS_TYPEMASK;
    // Without BS_MULTILINE a button caption is measured as one unbroken line.
    UINT lines = (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
    switch (type) {
        case BS_OWNERDRAW:
            return false;
        case BS_GROUPBOX:
            *room = RECT{0, 0, c.right - kGroupIndents, c.bottom};
            *format = DT_SINGLELINE;
            return true;
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON:
            *room = RECT{0, 0, c.right - 2 * kButtonFace, c.bottom - 2};
            *format = lines;
            return true;
        // Covers check boxes, radio buttons and their automatic and three-state kinds, whose box
        // or circle sits beside the caption.
        default:
            *room = RECT{0, 0, c.right - kBoxAndGap, c.bottom};
            *format = lines;
            return true;
    }
}

void Descendants(HWND window, const std::function<void(HWND)>& each) {
    for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        // A hidden window is skipped along with its entire subtree.
        if (!IsWindowVisible(c)) continue;
        each(c);
        Descendants(c, each);
    }
}

}  // namespace

std::vector<std::string> CaptionsThatDoNotFit(HWND window) {
    std::vector<std::string> faults;
    Descendants(window, [&](HWND w) {
        RECT room{};
        UINT format = 0;
        std::u16string text = TextOf(w);
        if (text.empty() || !CaptionRoom(w, &room, &format)) return;
        // A memory DC compatible with the screen measures text without drawing anything.
        HDC dc = CreateCompatibleDC(nullptr);
        auto font = reinterpret_cast<HFONT>(SendMessageW(w, WM_GETFONT, 0, 0));
        // With no font, the DC's default font is used for measuring and the control is reported
        // regardless of the result.
        HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
        RECT measured = room;
        // DT_CALCRECT only widens or grows the rectangle to fit the text, and the return value is
        // the text's height.
        int height = DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured,
                               format | DT_CALCRECT);
        // The original font is put back before the DC is deleted, so the control's font is not
        // left selected in it.
        if (old) SelectObject(dc, old);
        DeleteDC(dc);
        LONG width = measured.right - measured.left;
        // A report reads, for example, Button 3 "OK": needs 40 x 16, has 32 x 20, with ", no font"
        // appended when the control has none.
        if (width > room.right - room.left || height > room.bottom - room.top || !font)
            faults.push_back(winplat::ToUtf8(ClassOf(w)) + " " + std::to_string(GetDlgCtrlID(w)) +
                             " \"" + winplat::ToUtf8(text) + "\": needs " + std::to_string(width) +
                             " x " + std::to_string(height) + ", has " +
                             std::to_string(room.right - room.left) + " x " +
                             std::to_string(room.bottom - room.top) + (font ? "" : ", no font"));
    });
    return faults;
}

FontSeen FontOf(HWND window) {
    FontSeen seen;
    auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    LOGFONTW lf{};
    // Leaves an empty face and family and a zero height when the window has no font or its LOGFONT
    // cannot be read.
    if (!font || GetObjectW(font, sizeof lf, &lf) != sizeof lf) return seen;
    seen.face = lf.lfFaceName;
    seen.family = winplat::control::FontFamily(font);
    seen.height = lf.lfHeight;
    return seen;
}

std::string SavePicture(HWND window, const std::string& name) {
    // The name is appended directly to TempDir, so any folder separators must be part of the name.
    std::string path = ::testing::TempDir() + name;
    return winplat::control::SavePng(winplat::control::ComposeWindow(window), path) ? path
                                                                                    : std::string();
}

void ExpectReadable(HWND window, const Readable& row) {
    FontSeen font = FontOf(window);
    EXPECT_EQ(font.face, row.face) << row.picture;
    EXPECT_EQ(font.family, row.family) << row.picture;
    EXPECT_EQ(font.height, row.height) << row.picture;
    // Each caption that does not fit becomes its own failure, labelled with the picture's name.
    for (const std::string& fault : CaptionsThatDoNotFit(window))
        ADD_FAILURE() << row.picture << ": " << fault;
    // The picture is saved even after earlier checks have failed, so the failing window can still
    // be looked at.
    EXPECT_FALSE(SavePicture(window, row.picture).empty()) << row.picture;
}

}  // namespace reading_test
