// Text as Windows lays it out: a template's font and the dialog units it gives, DrawTextW's
// lines, alignment and mnemonics, and the controls that draw their captions through it: statics
// that wrap (or not) as their style says, buttons, group boxes, and multi-line edits that break
// at CR LF and scroll.
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/gdi.h>
#include <winplat/control/painting.h>
#include <winplat/control/resources.h>

#include <string>
#include <vector>

#include "window_fixture.h"

namespace {

bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

using user_test::WindowTest;
using winplat::control::Picture;
using winplat::control::WindowPixels;

const HINSTANCE kModule = reinterpret_cast<HINSTANCE>(0x7320000);
enum : WORD { kLabel = 10, kButton };
const WINPLAT_DIALOG_ITEM kItems[] = {
    {u"Static", u"Label", kLabel, WS_VISIBLE | SS_LEFT, 0, 10, 10, 60, 10},
    {u"Button", u"OK", kButton, WS_VISIBLE | BS_PUSHBUTTON, 0, 10, 30, 50, 14},
};
const WINPLAT_DIALOG kArial{
    WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 0, 0, 200, 100, u"Arial", kItems, std::size(kItems),
    {9, FW_NORMAL, FALSE, u"Arial"}};
const WINPLAT_DIALOG kSystem{WS_POPUP | WS_CAPTION, 0, 0, 0, 200, 100, u"System", kItems,
                             std::size(kItems)};
const WINPLAT_RESOURCE kResources[] = {{RT_DIALOG, u"ARIAL", &kArial, sizeof kArial},
                                       {RT_DIALOG, u"SYSTEM", &kSystem, sizeof kSystem},
                                       {nullptr, nullptr, nullptr, 0}};

INT_PTR CALLBACK Quiet(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

class TemplateFonts : public WindowTest {
  protected:
    winplat::control::ResourceScene scene{kModule, kResources, nullptr};
};

RECT PlaceOf(HWND dialog, int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// 9-point Arial (Liberation Sans, -12) measures 7 x 14 dialog base units: the dialog, its
// controls and MapDialogRect follow them, every control has the dialog's font; a template
// without a font keeps the system's 6 x 13 and gives none.
TEST_F(TemplateFonts, ATemplatesFontSetsTheDialogsUnitsAndEveryControlsFont) {
    HWND arial = CreateDialogParamW(kModule, u"ARIAL", nullptr, Quiet, 0);
    HWND system = CreateDialogParamW(kModule, u"SYSTEM", nullptr, Quiet, 0);
    ASSERT_TRUE(arial && system);
    auto font = reinterpret_cast<HFONT>(SendMessageW(arial, WM_GETFONT, 0, 0));
    ASSERT_TRUE(font);
    LOGFONTW lf{};
    ASSERT_EQ(GetObjectW(font, sizeof lf, &lf), static_cast<int>(sizeof lf));
    EXPECT_EQ(lf.lfHeight, -12);
    EXPECT_EQ(std::u16string(lf.lfFaceName), u"Arial");
    EXPECT_EQ(winplat::control::FontFamily(font), "Liberation Sans");
    for (int id : {kLabel, kButton})
        EXPECT_EQ(SendDlgItemMessageW(arial, id, WM_GETFONT, 0, 0),
                  reinterpret_cast<LRESULT>(font));
    RECT units{0, 0, 4, 8};
    ASSERT_TRUE(MapDialogRect(arial, &units));
    EXPECT_TRUE((units == RECT{0, 0, 7, 14}));
    EXPECT_TRUE((PlaceOf(arial, kButton) == RECT{18, 53, 105, 77}));
    RECT client{};
    GetClientRect(arial, &client);
    EXPECT_TRUE((client == RECT{0, 0, 350, 175}));

    EXPECT_EQ(SendMessageW(system, WM_GETFONT, 0, 0), 0);
    EXPECT_EQ(SendDlgItemMessageW(system, kButton, WM_GETFONT, 0, 0), 0);
    units = RECT{0, 0, 4, 8};
    ASSERT_TRUE(MapDialogRect(system, &units));
    EXPECT_TRUE((units == RECT{0, 0, 6, 13}));
    EXPECT_TRUE((PlaceOf(system, kButton) == RECT{15, 49, 90, 72}));
    EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(6, 13));
    DestroyWindow(arial);
    DestroyWindow(system);
}

// A memory DC with 8-point Arial selected.
class TextDc : public ::testing::Test {
  protected:
    void SetUp() override {
        LOGFONTW lf{};
        lf.lfHeight = -11;
        lstrcpynW(lf.lfFaceName, u"Arial", LF_FACESIZE);
        font = CreateFontIndirectW(&lf);
        dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, font);
    }
    void TearDown() override {
        DeleteDC(dc);
        DeleteObject(font);
    }
    LONG Width(const std::u16string& text) {
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    }
    HFONT font = nullptr;
    HDC dc = nullptr;
};

// Lines and widths that DT_CALCRECT measures: 12-pixel lines, words moved down whole, line
// feeds and CR LF as breaks, mnemonic marks taking no room.
TEST_F(TextDc, CalcRectMeasuresTheLinesAsTheyBreak) {
    const LONG two = Width(u"print spooler");
    struct Case {
        const char16_t* text;
        LONG width;
        UINT format;
        LONG height;
        LONG right;  // the measured width
    } cases[] = {
        {u"print spooler service", two + 2, DT_WORDBREAK, 24, two},
        {u"print spooler service", 1000, DT_WORDBREAK, 12, Width(u"print spooler service")},
        {u"print\r\nspooler\nservice", 1000, DT_WORDBREAK, 36, Width(u"spooler")},
        {u"print\r\nspooler", 1000, 0, 24, Width(u"spooler")},
        {u"print\r\nspooler", 1000, DT_SINGLELINE, 12, Width(u"printspooler")},
        {u"Paper size[&S]", 1000, DT_SINGLELINE, 12, Width(u"Paper size[S]")},
        {u"A && B", 1000, DT_SINGLELINE, 12, Width(u"A & B")},
        {u"A & B", 1000, DT_SINGLELINE | DT_NOPREFIX, 12, Width(u"A & B")},
        {u"unbreakable", 10, DT_WORDBREAK, 12, Width(u"unbreakable")},
        {u"", 100, DT_WORDBREAK, 12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        RECT r{5, 7, 5 + c.width, 100};
        EXPECT_EQ(DrawTextW(dc, c.text, -1, &r, c.format | DT_CALCRECT), c.height);
        EXPECT_EQ(r.bottom - r.top, c.height);
        EXPECT_EQ(r.right - r.left,
                  c.format & DT_WORDBREAK && c.right <= c.width ? c.width : c.right);
    }
    RECT none{0, 0, 10, 10};
    EXPECT_EQ(DrawTextW(nullptr, u"x", 1, &none, 0), 0);
    EXPECT_EQ(DrawTextW(dc, u"x", 1, nullptr, 0), 0);
}

bool InkIn(const Picture& p, COLORREF ink, RECT r) {
    for (int y = r.top; y < r.bottom && y < p.height; ++y)
        for (int x = r.left; x < r.right && x < p.width; ++x)
            if (p.At(x, y) == ink) return true;
    return false;
}

// Controls of a parent window, in 8-point Arial.
class Captions : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        parent = Top(u"parent", WS_POPUP | WS_VISIBLE);
        LOGFONTW lf{};
        lf.lfHeight = -11;
        lstrcpynW(lf.lfFaceName, u"Arial", LF_FACESIZE);
        font = CreateFontIndirectW(&lf);
    }
    void TearDown() override {
        DestroyWindow(parent);
        DeleteObject(font);
        WindowTest::TearDown();
    }
    HWND Make(LPCWSTR className, LPCWSTR text, DWORD style, int width, int height) {
        HWND w =
            CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, width, height,
                            parent, reinterpret_cast<HMENU>(INT_PTR{5}), nullptr, nullptr);
        SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        return w;
    }
    HWND parent = nullptr;
    HFONT font = nullptr;
};

// A text static breaks at CR LF and at words; SS_LEFTNOWORDWRAP only at line feeds; SS_SIMPLE
// never: the text rows that hold ink tell the lines.
TEST_F(Captions, StaticsBreakAtLineFeedsAndWrapAsTheirStyleSays) {
    const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    struct Case {
        const char* name;
        const char16_t* text;
        DWORD style;
        int lines;
    } cases[] = {
        {"CR LF", u"Reboot\r\nnow", SS_LEFT, 2},
        {"words", u"Must be restart print spooler service before", SS_LEFT, 3},
        {"centred words", u"Must be restart print spooler service before", SS_CENTER, 3},
        {"no word wrap", u"Must be restart print spooler service before", SS_LEFTNOWORDWRAP, 1},
        {"no word wrap, line feeds", u"Must be\nrestart", SS_LEFTNOWORDWRAP, 2},
        {"simple", u"Must be\r\nrestart", SS_SIMPLE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND label = Make(u"Static", c.text, c.style, 100, 60);
        Picture p = WindowPixels(label);
        // Each line's ink lies in its own 12-pixel band; a band without ink ends the text.
        int bands = 0;
        for (int band = 0; band < 5; ++band)
            if (InkIn(p, ink, RECT{0, band * 12, 100, band * 12 + 12})) bands = band + 1;
        EXPECT_EQ(bands, c.lines);
        DestroyWindow(label);
    }
}

// "&Save": the S is underlined by a one-pixel line under its glyph, the '&' is not drawn, and
// "&&" shows one '&'; SS_NOPREFIX draws the '&' and underlines nothing.
TEST_F(Captions, AMnemonicIsUnderlinedAndItsMarkHidden) {
    const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, font);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SIZE s{}, save{};
    GetTextExtentPoint32W(dc, u"S", 1, &s);
    GetTextExtentPoint32W(dc, u"Save", 4, &save);
    DeleteDC(dc);
    const int underline = tm.tmAscent + 1;

    HWND marked = Make(u"Static", u"&Save", SS_LEFT, 100, 20);
    Picture p = WindowPixels(marked);
    for (int x = 0; x < s.cx; ++x) EXPECT_EQ(p.At(x, underline), ink) << x;
    EXPECT_FALSE(InkIn(p, ink, RECT{s.cx + 1, underline, 100, underline + 1}));
    EXPECT_FALSE(InkIn(p, ink, RECT{save.cx + 1, 0, 100, 20}));  // no room taken by the '&'

    HWND plain = Make(u"Static", u"&Save", SS_LEFT | SS_NOPREFIX, 100, 20);
    Picture q = WindowPixels(plain);
    EXPECT_TRUE(InkIn(q, ink, RECT{save.cx + 1, 0, 100, 20}));  // the '&' takes room
    EXPECT_FALSE(InkIn(q, ink, RECT{0, underline, 100, underline + 1}));

    // "&&" draws as the '&' that SS_NOPREFIX draws.
    HWND doubled = Make(u"Static", u"A && B", SS_LEFT, 100, 20);
    HWND single = Make(u"Static", u"A & B", SS_LEFT | SS_NOPREFIX, 100, 20);
    EXPECT_EQ(WindowPixels(doubled).rgb, WindowPixels(single).rgb);
    DestroyWindow(marked);
    DestroyWindow(plain);
    DestroyWindow(doubled);
    DestroyWindow(single);
}

// A group box's caption stands on a gap in its frame: no frame pixel between the caption's
// first and last columns, the frame on both sides of it.
TEST_F(Captions, AGroupBoxsCaptionStandsOnAGapInItsFrame) {
    HWND group = Make(u"Button", u"Print orientation", BS_GROUPBOX, 160, 60);
    Picture p = WindowPixels(group);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, font);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SIZE caption{};
    GetTextExtentPoint32W(dc, u"Print orientation", 17, &caption);
    DeleteDC(dc);
    const int line = tm.tmHeight / 2;
    const COLORREF frame = GetSysColor(COLOR_3DSHADOW);
    EXPECT_EQ(p.At(3, line), frame);
    EXPECT_EQ(p.At(8 + caption.cx + 4, line), frame);
    for (int x = 8; x < 8 + caption.cx; ++x) EXPECT_NE(p.At(x, line), frame) << x;
    EXPECT_TRUE(InkIn(p, GetSysColor(COLOR_BTNTEXT), RECT{8, 0, 8 + caption.cx, tm.tmHeight}));
    // Composed with its parent, whose pixels show through the group's inside, the caption shows
    // whole: the band of its line is the group's own.
    Picture whole = winplat::control::ComposeWindow(parent);
    for (int y = 0; y < tm.tmHeight; ++y)
        for (int x = 8; x < 8 + caption.cx; ++x)
            ASSERT_EQ(whole.At(x, y), p.At(x, y)) << x << "," << y;
    DestroyWindow(group);
}

// Disabled, a caption is drawn in the grey text colour.
TEST_F(Captions, ADisabledCaptionIsGreyed) {
    HWND box = Make(u"Button", u"Unsharp mask", BS_AUTOCHECKBOX, 120, 16);
    EXPECT_TRUE(InkIn(WindowPixels(box), GetSysColor(COLOR_BTNTEXT), RECT{17, 0, 120, 16}));
    EnableWindow(box, FALSE);
    Picture p = WindowPixels(box);
    EXPECT_FALSE(InkIn(p, GetSysColor(COLOR_BTNTEXT), RECT{17, 0, 120, 16}));
    EXPECT_TRUE(InkIn(p, GetSysColor(COLOR_GRAYTEXT), RECT{17, 0, 120, 16}));
    DestroyWindow(box);
}

// A multi-line edit shows CR LF as a line break (no glyph for either), wraps at words without
// ES_AUTOHSCROLL and not with it, and scrolls a line or a page at a time.
TEST_F(Captions, AMultiLineEditBreaksAtCrLfWrapsAndScrolls) {
    const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    HWND edit = Make(u"Edit", u"one\r\ntwo", ES_MULTILINE | ES_READONLY | WS_VSCROLL, 100, 40);
    EnableWindow(edit, TRUE);
    Picture p = WindowPixels(edit);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, font);
    SIZE one{};
    GetTextExtentPoint32W(dc, u"one", 3, &one);
    DeleteDC(dc);
    EXPECT_TRUE(InkIn(p, ink, RECT{2, 1, 2 + one.cx, 13}));
    EXPECT_FALSE(InkIn(p, ink, RECT{2 + one.cx + 1, 1, 100, 13}));  // no box for CR or LF
    EXPECT_TRUE(InkIn(p, ink, RECT{2, 13, 2 + one.cx, 25}));
    EXPECT_EQ(SendMessageW(edit, EM_GETLINECOUNT, 0, 0), 2);

    const char16_t* words = u"one two three four five six seven eight nine ten eleven twelve";
    SetWindowTextW(edit, words);
    const LRESULT wrapped = SendMessageW(edit, EM_GETLINECOUNT, 0, 0);
    EXPECT_GE(wrapped, 4);
    EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    SendMessageW(edit, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 1);
    SendMessageW(edit, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), wrapped - 3);  // 3 lines show
    SendMessageW(edit, EM_LINESCROLL, 0, -100);
    EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);

    HWND wide = Make(u"Edit", words, ES_MULTILINE | ES_AUTOHSCROLL, 100, 40);
    EXPECT_EQ(SendMessageW(wide, EM_GETLINECOUNT, 0, 0), 1);
    HWND single = Make(u"Edit", u"one\r\ntwo", 0, 100, 40);
    EXPECT_EQ(SendMessageW(single, EM_GETLINECOUNT, 0, 0), 1);
    DestroyWindow(edit);
    DestroyWindow(wide);
    DestroyWindow(single);
}

}  // namespace
