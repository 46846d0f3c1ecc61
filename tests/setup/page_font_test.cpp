/*
 * Checks two parts of the wizard's pages against module handle kWizard, for which the fixture's
 * resource scene serves a single tiny bitmap: DrawLogo stretching that bitmap into an owner-draw
 * rectangle, and PageFont deriving a font from a window's font and applying it to a control. SetUp
 * makes kWizard the wizard module and opens a visible popup to draw on and take fonts from;
 * TearDown undoes both.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/painting.h>
#include <winplat/control/resources.h>

#include <string>

#include "pages/PageFont.h"
#include "WizardModule.h"

namespace {

using namespace setup;

const HINSTANCE kWizard = reinterpret_cast<HINSTANCE>(0x7320000);

// Rows are stored bottom first as blue, green, red bytes and padded to 8 bytes each, so the top
// row reads blue then white and the bottom row red then green.
struct Logo {  // 2 x 2, rows bottom first: red, green; blue, white
    BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), 2, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    BYTE rows[2][8] = {{0, 0, 255, 0, 255, 0}, {255, 0, 0, 255, 255, 255}};
};
const Logo kLogo;
// Bitmap 3001 is the logo; the all-null entry ends the table.
const WINPLAT_RESOURCE kResources[] = {{RT_BITMAP, MAKEINTRESOURCEW(3001), &kLogo, sizeof kLogo},
                                       {nullptr, nullptr, nullptr, 0}};

class WizardPageParts : public ::testing::Test {
  protected:
    void SetUp() override {
        SetWizardModule(kWizard);
        window_ = CreateWindowExW(0, u"Static", u"", WS_POPUP | WS_VISIBLE, 0, 0, 8, 8, nullptr,
                                  nullptr, nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override {
        DestroyWindow(window_);
        SetWizardModule(nullptr);
    }

    winplat::control::ResourceScene resources_{kWizard, kResources, nullptr};
    HWND window_ = nullptr;
};

TEST_F(WizardPageParts, TheLogoIsStretchedIntoTheItemRectangle) {
    UpdateWindow(window_);  // the static's own paint first
    HDC dc = GetDC(window_);
    RECT fill{0, 0, 8, 8};
    FillRect(dc, &fill, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    DRAWITEMSTRUCT item{};
    item.hDC = dc;
    item.rcItem = {2, 2, 6, 6};
    // The 2x2 logo fills the 4x4 rectangle at 2,2, so each source pixel covers 2x2: blue at x 2..3
    // and white at x 4..5 on rows 2..3, red and green on rows 4..5, and everything outside stays
    // black.
    DrawLogo(&item, 3001);
    // A null item is passed as well; the checks below expect only the first drawing to show.
    DrawLogo(nullptr, 3001);
    item.rcItem = {0, 0, 2, 2};
    DrawLogo(&item, 3002);  // a missing bitmap paints nothing
    ReleaseDC(window_, dc);
    auto picture = winplat::control::WindowPixels(window_);
    struct Case {
        int x, y;
        COLORREF colour;
    };
    const Case cases[] = {{2, 2, RGB(0, 0, 255)},     {3, 3, RGB(0, 0, 255)},
                          {4, 2, RGB(255, 255, 255)}, {2, 4, RGB(255, 0, 0)},
                          {5, 5, RGB(0, 255, 0)},     {1, 1, RGB(0, 0, 0)},
                          {6, 6, RGB(0, 0, 0)},       {0, 0, RGB(0, 0, 0)}};
    for (const auto& c : cases) EXPECT_EQ(picture.At(c.x, c.y), c.colour) << c.x << "," << c.y;
}

TEST_F(WizardPageParts, ThePageFontIsThePagesFontAtHeight12) {
    PageFont font;
    EXPECT_EQ(font.Make(window_), 0);  // a window without a font gives none to apply
    HWND text = CreateWindowExW(0, u"Static", u"Text", WS_CHILD, 0, 0, 8, 8, window_, nullptr,
                                nullptr, nullptr);
    font.Apply(text);
    EXPECT_EQ(SendMessageW(text, WM_GETFONT, 0, 0), 0);

    LOGFONTW base{};
    base.lfHeight = -20;
    base.lfWeight = FW_BOLD;
    lstrcpynW(base.lfFaceName, u"DejaVu Sans", LF_FACESIZE);
    HFONT pageFont = CreateFontIndirectW(&base);
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(pageFont), FALSE);
    // With a bold 20-pixel DejaVu Sans set on the window, the made font keeps the weight but takes
    // height 12 and the face MS UI Gothic.
    ASSERT_EQ(font.Make(window_), 1);
    font.Apply(text);
    auto given = reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0));
    ASSERT_NE(given, nullptr);
    LOGFONTW made{};
    ASSERT_NE(GetObjectW(given, sizeof made, &made), 0);
    EXPECT_EQ(made.lfHeight, 12);
    EXPECT_EQ(made.lfWeight, FW_BOLD);
    EXPECT_EQ(std::u16string(made.lfFaceName), u"MS UI Gothic");
    DestroyWindow(text);
    DeleteObject(pageFont);
}

}  // namespace
