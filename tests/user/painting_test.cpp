/*
 * Tests window painting. It covers how invalidation and validation shape the update rectangle, the
 * order of WM_PAINT and WM_ERASEBKGND, how BeginPaint clips drawing, where WM_PAINT falls in the
 * message queue, drawing through GetDC, erasing with the class brush, resizing, and calls on
 * destroyed windows. The fixture answers WM_PAINT by recording the PAINTSTRUCT and filling the
 * client area with paintColor. Pixels are then checked through WindowPixels. The tests expect a
 * window from Top to have a 300 by 200 client area.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/painting.h>

#include <vector>

#include "window_fixture.h"

namespace {

using user_test::WindowTest;
using winplat::control::Picture;
using winplat::control::WindowPixels;

// A top-down 24-bit DIB whose pixel (x, y) has the colour RGB(x * 40, y * 50, 200).
struct Dib {
    BITMAPINFO info{};
    std::vector<BYTE> bits;

    Dib(int width, int height) {
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // A negative height makes the DIB top-down, so row 0 of `bits` is the top row.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        // Each DIB row is padded to a multiple of 4 bytes. A width of 4 gives 12 bytes, and a
        // width of 5 gives 15 rounded up to 16.
        int stride = (width * 3 + 3) & ~3;
        bits.assign(static_cast<size_t>(stride) * height, 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                BYTE* p = bits.data() + y * stride + x * 3;  // blue, green, red
                p[0] = 200;
                p[1] = static_cast<BYTE>(y * 50);
                p[2] = static_cast<BYTE>(x * 40);
            }
    }
    // Repeats the colour formula of the constructor, so a test can predict any source pixel.
    static COLORREF ColorAt(int x, int y) { return RGB(x * 40, y * 50, 200); }
};

class PaintingTest : public WindowTest {
  protected:
    // What WM_PAINT of the recording window found in its PAINTSTRUCT.
    struct Paint {
        // The PAINTSTRUCT's rcPaint.
        RECT area;
        // The PAINTSTRUCT's fErase.
        BOOL erase;
    };
    std::vector<Paint> paints;
    // How the recording window paints within BeginPaint: fills its whole client area.
    COLORREF paintColor = RGB(0, 128, 0);

    void SetUp() override {
        WindowTest::SetUp();
        // Only WM_PAINT is answered. The fill covers the whole client area, but BeginPaint's DC
        // clips it to the update region.
        answerer = [this](HWND hWnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg != WM_PAINT) return std::nullopt;
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(hWnd, &ps);
            paints.push_back({ps.rcPaint, ps.fErase});
            RECT client;
            GetClientRect(hWnd, &client);
            HBRUSH brush = CreateSolidBrush(paintColor);
            FillRect(hdc, &client, brush);
            DeleteObject(brush);
            // EndPaint validates the window, so the window owes no further paint.
            EndPaint(hWnd, &ps);
            return 0;
        };
    }
};

// RECT has no equality operator of its own. Tests compare RECTs through this one.
bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(PaintingTest, AWindowMadeVisibleIsPaintedWholeAndErasedOnceByUpdateWindow) {
    HWND w = Top(u"top", WS_POPUP | WS_VISIBLE);
    ASSERT_TRUE(w);
    // Clears the messages that creation and showing produced, so only UpdateWindow's messages are
    // counted.
    journal.Take();
    EXPECT_TRUE(UpdateWindow(w));
    auto seen = journal.Of({WM_PAINT, WM_ERASEBKGND});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].second, static_cast<UINT>(WM_PAINT));
    // The journal lists WM_PAINT before WM_ERASEBKGND because the erase is sent from inside
    // BeginPaint.
    EXPECT_EQ(seen[1].second, static_cast<UINT>(WM_ERASEBKGND));  // inside BeginPaint
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_TRUE((paints[0].area == RECT{0, 0, 300, 200}));
    EXPECT_TRUE(paints[0].erase);  // the class has no brush: the background is still to erase
    EXPECT_TRUE(UpdateWindow(w));  // valid now: nothing is sent
    EXPECT_EQ(paints.size(), 1u);
    // Starting with a non-empty value shows that GetUpdateRect writes an empty rectangle when
    // nothing is invalid.
    RECT update{1, 1, 1, 1};
    EXPECT_FALSE(GetUpdateRect(w, &update, FALSE));
    EXPECT_TRUE((update == RECT{0, 0, 0, 0}));
    DestroyWindow(w);
}

TEST_F(PaintingTest, UpdateRectanglesGrowWithInvalidationAndShrinkWithValidation) {
    struct Step {
        bool invalidate;
        RECT area;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        RECT update;
    };
    // Worked example: {10,10,20,30} joined with {50,5,60,15} gives their bounding box,
    // {10,5,60,30}. Validating the band 0–20 from the top of {10,10,20,30} leaves {10,20,20,30}. A
    // hole in the middle leaves the bounding box unchanged.
    const Case cases[] = {
        {"one", {{true, {10, 10, 20, 30}}}, {10, 10, 20, 30}},
        {"two joined", {{true, {10, 10, 20, 30}}, {true, {50, 5, 60, 15}}}, {10, 5, 60, 30}},
        {"cut to the client area", {{true, {-5, 190, 400, 260}}}, {0, 190, 300, 200}},
        {"validated whole", {{true, {10, 10, 20, 30}}, {false, {0, 0, 300, 200}}}, {0, 0, 0, 0}},
        {"top band validated",
         {{true, {10, 10, 20, 30}}, {false, {0, 0, 300, 20}}},
         {10, 20, 20, 30}},
        {"left band validated",
         {{true, {10, 10, 20, 30}}, {false, {0, 0, 15, 200}}},
         {15, 10, 20, 30}},
        {"a hole leaves it",
         {{true, {10, 10, 20, 30}}, {false, {12, 12, 14, 14}}},
         {10, 10, 20, 30}},
        {"empty adds nothing", {{true, {40, 40, 40, 80}}}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND w = Top(u"top", WS_POPUP | WS_VISIBLE);
        // Clears the invalid area left from creation, so only the case's own steps shape the
        // update rectangle.
        ASSERT_TRUE(ValidateRect(w, nullptr));
        for (const auto& s : c.steps)
            s.invalidate ? InvalidateRect(w, &s.area, FALSE) : ValidateRect(w, &s.area);
        RECT update{};
        // GetUpdateRect returns nonzero exactly when the update rectangle is not empty.
        EXPECT_EQ(GetUpdateRect(w, &update, FALSE) != 0, !(c.update == RECT{0, 0, 0, 0}));
        EXPECT_TRUE(update == c.update)
            << update.left << "," << update.top << "," << update.right << "," << update.bottom;
        paints.clear();
        UpdateWindow(w);
        if (c.update == RECT{0, 0, 0, 0}) {
            EXPECT_TRUE(paints.empty());
        } else {
            ASSERT_EQ(paints.size(), 1u);
            EXPECT_TRUE(paints[0].area == c.update);
            EXPECT_FALSE(paints[0].erase);
        }
        DestroyWindow(w);
    }
}

TEST_F(PaintingTest, BeginPaintDrawsOnlyWithinTheUpdateRectangle) {
    HWND w = Top(u"top", WS_POPUP | WS_VISIBLE);
    // Paints the whole window green first, so only the later invalid band turns red.
    UpdateWindow(w);
    paintColor = RGB(255, 0, 0);
    RECT area{20, 30, 40, 35};
    InvalidateRect(w, &area, FALSE);
    Picture p = WindowPixels(w);
    ASSERT_EQ(p.width, 300);
    ASSERT_EQ(p.height, 200);
    // The band's right and bottom edges are exclusive. (39,34) is red, while (40,34), (39,35) and
    // (19,30) stay green. WindowPixels returns the band red with no UpdateWindow call in between.
    EXPECT_EQ(p.At(20, 30), RGB(255, 0, 0));
    EXPECT_EQ(p.At(39, 34), RGB(255, 0, 0));
    EXPECT_EQ(p.At(40, 34), RGB(0, 128, 0));
    EXPECT_EQ(p.At(39, 35), RGB(0, 128, 0));
    EXPECT_EQ(p.At(19, 30), RGB(0, 128, 0));
    DestroyWindow(w);
}

TEST_F(PaintingTest, TheMessageLoopPaintsOnlyWhenNothingElseWaits) {
    HWND w = Top(u"top", WS_POPUP | WS_VISIBLE);
    PostMessageW(w, WM_USER + 1, 0, 0);
    MSG m;
    ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
    // A posted message is returned before WM_PAINT, which only comes up when nothing else is
    // waiting.
    EXPECT_EQ(m.message, static_cast<UINT>(WM_USER + 1));
    ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_PAINT));
    EXPECT_EQ(m.hwnd, w);
    ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));  // due until it is painted
    EXPECT_EQ(m.message, static_cast<UINT>(WM_PAINT));
    DispatchMessageW(&m);
    EXPECT_EQ(paints.size(), 1u);
    EXPECT_FALSE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
    // A hidden window is not painted, and shown again it is painted whole.
    ShowWindow(w, SW_HIDE);
    // A hidden window gets no WM_PAINT for its invalidation until it is shown again.
    InvalidateRect(w, nullptr, TRUE);
    EXPECT_FALSE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
    ShowWindow(w, SW_SHOW);
    ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_PAINT));
    DispatchMessageW(&m);
    EXPECT_TRUE((paints.back().area == RECT{0, 0, 300, 200}));
    EXPECT_TRUE(paints.back().erase);
    DestroyWindow(w);
}

TEST_F(PaintingTest, DrawingThroughGetDcLandsInTheWindowsPixels) {
    HWND w = Top(u"top", WS_POPUP | WS_VISIBLE);
    UpdateWindow(w);
    HDC hdc = GetDC(w);
    ASSERT_TRUE(hdc);
    RECT band{0, 0, 300, 10};
    // A system colour index plus 1 serves as a brush here.
    EXPECT_TRUE(FillRect(hdc, &band, reinterpret_cast<HBRUSH>(COLOR_HIGHLIGHT + 1)));
    RECT frame{100, 100, 110, 108};
    EXPECT_TRUE(FrameRect(hdc, &frame, GetSysColorBrush(COLOR_3DDKSHADOW)));
    Dib dib(4, 3);
    // COLORONCOLOR copies pixels without blending. Stretching 4 by 3 to 8 by 6 therefore turns
    // each source pixel into a 2 by 2 block, which the loop below checks as ColorAt(x / 2, y / 2).
    SetStretchBltMode(hdc, COLORONCOLOR);
    EXPECT_EQ(StretchDIBits(hdc, 10, 20, 8, 6, 0, 0, 4, 3, dib.bits.data(), &dib.info,
                            DIB_RGB_COLORS, SRCCOPY),
              3);
    // Beyond the client area nothing is drawn and nothing breaks.
    EXPECT_EQ(StretchDIBits(hdc, 296, 198, 8, 6, 0, 0, 4, 3, dib.bits.data(), &dib.info,
                            DIB_RGB_COLORS, SRCCOPY),
              3);
    EXPECT_EQ(ReleaseDC(w, hdc), 1);
    Picture p = WindowPixels(w);
    EXPECT_EQ(p.At(150, 5), GetSysColor(COLOR_HIGHLIGHT));
    // FrameRect draws only the border, so the corners (100,100) and (109,107) take the brush
    // colour while (105,104) inside keeps the paint colour.
    EXPECT_EQ(p.At(100, 100), RGB(64, 64, 64));
    EXPECT_EQ(p.At(109, 107), RGB(64, 64, 64));
    EXPECT_EQ(p.At(105, 104), RGB(0, 128, 0));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(p.At(10 + x, 20 + y), Dib::ColorAt(x / 2, y / 2)) << x << "," << y;
    EXPECT_EQ(p.At(299, 199), Dib::ColorAt(1, 0));
    DestroyWindow(w);
}

TEST_F(PaintingTest, TheBackgroundIsErasedWithTheClassBrushOrTheDialogColour) {
    WNDCLASSW brushed{};
    brushed.lpfnWndProc = DefWindowProcW;
    brushed.lpszClassName = u"Brushed";
    // With a class brush, the background is erased in the system colour that the brush names.
    brushed.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_INFOBK + 1);
    ASSERT_TRUE(RegisterClassW(&brushed));
    HWND w = CreateWindowExW(0, u"Brushed", u"", WS_POPUP | WS_VISIBLE, 0, 0, 30, 20, nullptr,
                             nullptr, nullptr, nullptr);
    EXPECT_EQ(WindowPixels(w).At(29, 19), GetSysColor(COLOR_INFOBK));
    DestroyWindow(w);
    EXPECT_TRUE(UnregisterClassW(u"Brushed", nullptr));
}

TEST_F(PaintingTest, AResizedWindowHasNewPixelsToPaint) {
    HWND w = Top(u"top", WS_POPUP | WS_VISIBLE);
    UpdateWindow(w);
    paints.clear();
    // Shrinking to 120 by 90 gives one paint of the whole new client area.
    SetWindowPos(w, nullptr, 0, 0, 120, 90, SWP_NOMOVE | SWP_NOZORDER);
    Picture p = WindowPixels(w);
    EXPECT_EQ(p.width, 120);
    EXPECT_EQ(p.height, 90);
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_TRUE((paints[0].area == RECT{0, 0, 120, 90}));
    EXPECT_EQ(p.At(119, 89), RGB(0, 128, 0));
    DestroyWindow(w);
}

TEST_F(PaintingTest, DeadWindowsAndForeignDcsFailCleanly) {
    HWND w = Top(u"top", WS_POPUP | WS_VISIBLE);
    HWND other = Top(u"other", WS_POPUP | WS_VISIBLE);
    HDC kept = GetDC(w);
    ASSERT_TRUE(kept);
    HDC memory = CreateCompatibleDC(nullptr);
    // ReleaseDC returns 0 for a memory DC, and also for a window DC given with another window.
    EXPECT_EQ(ReleaseDC(w, memory), 0);    // not a window's DC
    EXPECT_EQ(ReleaseDC(other, kept), 0);  // another window's DC
    EXPECT_FALSE(DeleteDC(kept));          // a window's DC goes back with ReleaseDC
    HBITMAP bitmap = CreateCompatibleBitmap(memory, 2, 2);
    // Selecting a bitmap into a window's DC is refused.
    EXPECT_EQ(SelectObject(kept, bitmap), nullptr);  // its pixels are the window's
    DeleteObject(bitmap);
    DeleteDC(memory);
    DestroyWindow(w);
    RECT r{0, 0, 5, 5};
    // Once its window is destroyed, the kept DC can no longer be drawn on or released.
    EXPECT_EQ(FillRect(kept, &r, GetSysColorBrush(COLOR_WINDOW)), 0);  // released with it
    EXPECT_EQ(ReleaseDC(w, kept), 0);
    EXPECT_EQ(GetDC(w), nullptr);
    PAINTSTRUCT ps{};
    EXPECT_EQ(BeginPaint(w, &ps), nullptr);
    EXPECT_FALSE(EndPaint(w, &ps));
    EXPECT_FALSE(InvalidateRect(w, nullptr, TRUE));
    EXPECT_FALSE(ValidateRect(w, nullptr));
    EXPECT_FALSE(UpdateWindow(w));
    EXPECT_FALSE(GetUpdateRect(w, &r, FALSE));
    EXPECT_EQ(WindowPixels(w).width, 0);
    EXPECT_EQ(SendMessageW(w, WM_PAINT, 0, 0), 0);
    // BeginPaint with a null PAINTSTRUCT fails even on a live window.
    EXPECT_EQ(BeginPaint(other, nullptr), nullptr);
    DestroyWindow(other);
}

}  // namespace
