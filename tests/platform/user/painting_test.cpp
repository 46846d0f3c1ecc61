/*
 * Checks painting and the look of windows and controls through the picture calls. WindowPixels
 * gives a window's client pixels, painting first whatever is due, and ComposeWindow gives the
 * whole window with frame, caption and children. PaintingTest gives the fixture's window an
 * answerer that records each PAINTSTRUCT and fills the client area with paintColor. PaintedDialog
 * builds a dialog from an in-memory template whose procedure paints a frame and a stretched Dib
 * itself. ParentedControls and its aliases give a parent that measures and draws owner-drawn
 * items; tests compare pixels with system colours and with colours worked out by Dib::ColorAt.
 */
#include <commctrl.h>
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/gdi.h>
#include <winplat/control/painting.h>
#include <winplat/control/resources.h>

#include <filesystem>
#include <vector>

#include "png_reading.h"
#include "window_fixture.h"

namespace {

using user_test::WindowTest;
using winplat::control::ComposeWindow;
using winplat::control::Picture;
using winplat::control::WindowPixels;

// A top-down 24-bit DIB whose pixel (x, y) has the colour RGB(x * 40, y * 50, 200).
struct Dib {
    // The header holds a negative height, which makes the DIB top-down: row 0 of bits is the top
    // row.
    BITMAPINFO info{};
    std::vector<BYTE> bits;

    Dib(int width, int height) {
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        // Each row is padded to a multiple of 4 bytes: width 6 gives 18 bytes, padded to 20; width
        // 4 gives 12, already aligned.
        int stride = (width * 3 + 3) & ~3;
        bits.assign(static_cast<size_t>(stride) * height, 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                BYTE* p = bits.data() + y * stride + x * 3;  // blue, green, red
                p[0] = 200;
                // With at most 6 columns and 5 rows the values stay within a byte: x * 40 and y *
                // 50 both reach at most 200.
                p[1] = static_cast<BYTE>(y * 50);
                p[2] = static_cast<BYTE>(x * 40);
            }
    }
    // The same colour worked out without the bits; RGB takes red first while the bytes are stored
    // blue first.
    static COLORREF ColorAt(int x, int y) { return RGB(x * 40, y * 50, 200); }
};

class PaintingTest : public WindowTest {
  protected:
    // What WM_PAINT of the recording window found in its PAINTSTRUCT.
    struct Paint {
        RECT area;
        BOOL erase;
    };
    // Filled by the answerer, one entry per WM_PAINT it handled.
    std::vector<Paint> paints;
    // How the recording window paints within BeginPaint: fills its whole client area.
    COLORREF paintColor = RGB(0, 128, 0);

    void SetUp() override {
        WindowTest::SetUp();
        // Answers only WM_PAINT and gives no answer to anything else.
        answerer = [this](HWND hWnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg != WM_PAINT) return std::nullopt;
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(hWnd, &ps);
            // Recorded before the fill, as BeginPaint left it.
            paints.push_back({ps.rcPaint, ps.fErase});
            RECT client;
            GetClientRect(hWnd, &client);
            // Made and deleted on each paint, so paintColor may change between paints.
            HBRUSH brush = CreateSolidBrush(paintColor);
            // Fills the whole client area, yet only pixels inside the update region change, as
            // BeginPaintDrawsOnlyWithinTheUpdateRectangle checks.
            FillRect(hdc, &client, brush);
            DeleteObject(brush);
            EndPaint(hWnd, &ps);
            return 0;
        };
    }
};

// Lets the tests compare rectangles with ==; every test below is in the same unnamed namespace, so
// ordinary lookup finds it.
bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(PaintingTest, AWindowMadeVisibleIsPaintedWholeAndErasedOnceByUpdateWindow) {
    HWND w = Top(u"top", WS_POPUP | WS_VISIBLE);
    ASSERT_TRUE(w);
    // Emptied so only what UpdateWindow causes is seen.
    journal.Take();
    EXPECT_TRUE(UpdateWindow(w));
    auto seen = journal.Of({WM_PAINT, WM_ERASEBKGND});
    ASSERT_EQ(seen.size(), 2u);
    // UpdateWindow sends WM_PAINT straight to the window, so it is journaled before the erase that
    // BeginPaint causes.
    EXPECT_EQ(seen[0].second, static_cast<UINT>(WM_PAINT));
    EXPECT_EQ(seen[1].second, static_cast<UINT>(WM_ERASEBKGND));  // inside BeginPaint
    ASSERT_EQ(paints.size(), 1u);
    // The update region is the whole 300 by 200 client area of the new window.
    EXPECT_TRUE((paints[0].area == RECT{0, 0, 300, 200}));
    EXPECT_TRUE(paints[0].erase);  // the class has no brush: the background is still to erase
    EXPECT_TRUE(UpdateWindow(w));  // valid now: nothing is sent
    EXPECT_EQ(paints.size(), 1u);
    // Set to a non-empty value, so the check below shows that GetUpdateRect wrote an empty
    // rectangle.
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
    // Invalidations join into their bounding rectangle, cut to the 300 by 200 client area; a
    // validation shrinks that rectangle only when it removes a whole band from one side, so a hole
    // inside leaves it unchanged. Tracing "two joined": {10,10,20,30} and {50,5,60,15} give left
    // 10, top 5, right 60, bottom 30. An empty rectangle adds nothing.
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
        // Each case starts with nothing due, so only its steps decide the update rectangle.
        ASSERT_TRUE(ValidateRect(w, nullptr));
        for (const auto& s : c.steps)
            s.invalidate ? InvalidateRect(w, &s.area, FALSE) : ValidateRect(w, &s.area);
        RECT update{};
        // GetUpdateRect returns nonzero exactly when something is due.
        EXPECT_EQ(GetUpdateRect(w, &update, FALSE) != 0, !(c.update == RECT{0, 0, 0, 0}));
        EXPECT_TRUE(update == c.update)
            << update.left << "," << update.top << "," << update.right << "," << update.bottom;
        paints.clear();
        UpdateWindow(w);
        // An empty expected rectangle means no paint is due at all.
        if (c.update == RECT{0, 0, 0, 0}) {
            EXPECT_TRUE(paints.empty());
        } else {
            ASSERT_EQ(paints.size(), 1u);
            EXPECT_TRUE(paints[0].area == c.update);
            // InvalidateRect was called with FALSE, so no erase is owed.
            EXPECT_FALSE(paints[0].erase);
        }
        DestroyWindow(w);
    }
}

TEST_F(PaintingTest, BeginPaintDrawsOnlyWithinTheUpdateRectangle) {
    HWND w = Top(u"top", WS_POPUP | WS_VISIBLE);
    UpdateWindow(w);
    // Set after the first paint, so the client area is green everywhere except the band that
    // repaints red.
    paintColor = RGB(255, 0, 0);
    RECT area{20, 30, 40, 35};
    InvalidateRect(w, &area, FALSE);
    // Taking the pixels has the window paint its pending area first.
    Picture p = WindowPixels(w);
    // The picture is the client area alone, without the window frame.
    ASSERT_EQ(p.width, 300);
    ASSERT_EQ(p.height, 200);
    EXPECT_EQ(p.At(20, 30), RGB(255, 0, 0));
    // A RECT's right and bottom are exclusive: (39, 34) is the last pixel inside, while (40, 34)
    // and (39, 35) lie outside.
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
    // The new window's paint is due, but the posted message comes first: WM_PAINT is handed out
    // only when nothing else waits.
    ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_USER + 1));
    ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_PAINT));
    EXPECT_EQ(m.hwnd, w);
    ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));  // due until it is painted
    EXPECT_EQ(m.message, static_cast<UINT>(WM_PAINT));
    DispatchMessageW(&m);
    EXPECT_EQ(paints.size(), 1u);
    // Once painted, nothing else remains in the queue.
    EXPECT_FALSE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
    // A hidden window is not painted, and shown again it is painted whole.
    ShowWindow(w, SW_HIDE);
    InvalidateRect(w, nullptr, TRUE);
    // While hidden, the invalidation brings no WM_PAINT.
    EXPECT_FALSE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
    ShowWindow(w, SW_SHOW);
    ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_PAINT));
    DispatchMessageW(&m);
    EXPECT_TRUE((paints.back().area == RECT{0, 0, 300, 200}));
    EXPECT_TRUE(paints.back().erase);
    DestroyWindow(w);
}

TEST_F(PaintingTest, APaintLeftUndoneIsDroppedRatherThanSentForEver) {
    HWND w = Top(u"top", WS_POPUP | WS_VISIBLE);
    // Replaced after the window exists but before its first paint is taken, so that paint is left
    // undone.
    answerer = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_PAINT) return 0;  // neither BeginPaint nor ValidateRect
        return std::nullopt;
    };
    int paints = 0;
    MSG m;
    // At most ten rounds, so a paint sent again and again shows as more than one instead of
    // hanging the test.
    for (int i = 0; i < 10 && PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE); ++i) {
        paints += m.message == WM_PAINT;
        // Dispatched so the answerer runs; it returns without validating anything.
        DispatchMessageW(&m);
    }
    EXPECT_EQ(paints, 1);
    // Dropping the paint also leaves the update region empty.
    EXPECT_FALSE(GetUpdateRect(w, nullptr, FALSE));
    DestroyWindow(w);
}

TEST_F(PaintingTest, AWindowWhoseSurfaceCannotBeMadeLivesWithoutPixels) {
    // Cleared right after the window is made, so later bitmaps, such as the one made on resizing,
    // succeed.
    winplat::control::FailEngineCall(winplat::control::EngineCall::CreateBitmap);
    HWND w = Top(u"top", WS_POPUP | WS_VISIBLE);
    winplat::control::ClearEngineFaults();
    ASSERT_TRUE(w);
    // With no surface there is no DC to give, and BeginPaint gives null too.
    EXPECT_EQ(GetDC(w), nullptr);
    PAINTSTRUCT ps{};
    EXPECT_EQ(BeginPaint(w, &ps), nullptr);
    // Nothing can be painted, but UpdateWindow does not fail because of it.
    EXPECT_TRUE(UpdateWindow(w));
    EXPECT_EQ(WindowPixels(w).width, 0);
    EXPECT_EQ(ComposeWindow(w).width, 300);  // its frame is drawn all the same
    SetWindowPos(w, nullptr, 0, 0, 50, 40, SWP_NOMOVE | SWP_NOZORDER);  // resized, it gets one
    EXPECT_EQ(WindowPixels(w).width, 50);
    DestroyWindow(w);
}

TEST_F(PaintingTest, EdgesNarrowTheClientAreaAndAreDrawnSunken) {
    // The edge's thickness and the colours of its innermost line: top and left, bottom and right.
    const struct {
        DWORD exStyle;
        int thickness;
        int innerTopLeft;
        int innerBottomRight;
    } cases[] = {{WS_EX_STATICEDGE, 1, COLOR_3DSHADOW, COLOR_3DHIGHLIGHT},
                 {WS_EX_CLIENTEDGE, 2, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
                 {WS_EX_CLIENTEDGE | WS_EX_STATICEDGE, 3, COLOR_3DSHADOW, COLOR_3DHIGHLIGHT}};
    HWND top = Top(u"top", WS_POPUP | WS_VISIBLE);
    for (const auto& c : cases) {
        HWND w = CreateWindowExW(c.exStyle, kClass, u"", WS_CHILD | WS_VISIBLE, 10, 10, 30, 20, top,
                                 nullptr, nullptr, nullptr);
        RECT client{};
        GetClientRect(w, &client);
        // Each edge takes its thickness from every side: with both edges, 3 pixels, the 30 by 20
        // window leaves a 24 by 14 client area.
        EXPECT_EQ(client.right, 30 - 2 * c.thickness) << c.exStyle;
        EXPECT_EQ(client.bottom, 20 - 2 * c.thickness) << c.exStyle;
        const Picture whole = ComposeWindow(top);
        // The outer line is sunken whatever the edges.
        EXPECT_EQ(whole.At(10, 15), GetSysColor(COLOR_3DSHADOW)) << c.exStyle;
        EXPECT_EQ(whole.At(39, 15), GetSysColor(COLOR_3DHIGHLIGHT)) << c.exStyle;
        // The innermost line of an edge t pixels thick lies t - 1 pixels in: for the 3-pixel edge
        // that is row and column 12, and 27 and 37 on the far sides.
        const int in = 10 + c.thickness - 1;
        EXPECT_EQ(whole.At(20, in), GetSysColor(c.innerTopLeft)) << c.exStyle;
        EXPECT_EQ(whole.At(in, 15), GetSysColor(c.innerTopLeft)) << c.exStyle;
        EXPECT_EQ(whole.At(20, 29 - c.thickness + 1), GetSysColor(c.innerBottomRight)) << c.exStyle;
        EXPECT_EQ(whole.At(39 - c.thickness + 1, 15), GetSysColor(c.innerBottomRight)) << c.exStyle;
        DestroyWindow(w);
    }
    DestroyWindow(top);
}

TEST_F(PaintingTest, DrawingThroughGetDcLandsInTheWindowsPixels) {
    HWND w = Top(u"top", WS_POPUP | WS_VISIBLE);
    // Painted once, so the client area is green before drawing through GetDC.
    UpdateWindow(w);
    HDC hdc = GetDC(w);
    ASSERT_TRUE(hdc);
    RECT band{0, 0, 300, 10};
    // A system colour index plus one stands for that colour's brush.
    EXPECT_TRUE(FillRect(hdc, &band, reinterpret_cast<HBRUSH>(COLOR_HIGHLIGHT + 1)));
    RECT frame{100, 100, 110, 108};
    // FrameRect draws a one-pixel line just inside the rectangle, so (100, 100) and (109, 107) are
    // on it and (105, 104) keeps the green.
    EXPECT_TRUE(FrameRect(hdc, &frame, GetSysColorBrush(COLOR_3DDKSHADOW)));
    Dib dib(4, 3);
    // COLORONCOLOR drops pixels instead of blending, so 4 by 3 stretched to 8 by 6 repeats each
    // source pixel in a 2 by 2 square, which the loop below checks with ColorAt(x / 2, y / 2).
    SetStretchBltMode(hdc, COLORONCOLOR);
    // The call returns the number of source lines, 3.
    EXPECT_EQ(StretchDIBits(hdc, 10, 20, 8, 6, 0, 0, 4, 3, dib.bits.data(), &dib.info,
                            DIB_RGB_COLORS, SRCCOPY),
              3);
    // Beyond the client area nothing is drawn and nothing breaks.
    EXPECT_EQ(StretchDIBits(hdc, 296, 198, 8, 6, 0, 0, 4, 3, dib.bits.data(), &dib.info,
                            DIB_RGB_COLORS, SRCCOPY),
              3);
    // Returns 1 because the DC belonged to this window.
    EXPECT_EQ(ReleaseDC(w, hdc), 1);
    Picture p = WindowPixels(w);
    // The band fills the top 10 rows across the whole width.
    EXPECT_EQ(p.At(150, 5), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(p.At(100, 100), RGB(64, 64, 64));
    EXPECT_EQ(p.At(109, 107), RGB(64, 64, 64));
    // Inside the frame the earlier green paint is untouched.
    EXPECT_EQ(p.At(105, 104), RGB(0, 128, 0));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(p.At(10 + x, 20 + y), Dib::ColorAt(x / 2, y / 2)) << x << "," << y;
    // Only the top-left 4 by 2 of the copy at (296, 198) lands inside; (299, 199) is its column 3,
    // row 1, which the halving maps to source pixel (1, 0).
    EXPECT_EQ(p.At(299, 199), Dib::ColorAt(1, 0));
    DestroyWindow(w);
}

TEST_F(PaintingTest, TheBackgroundIsErasedWithTheClassBrushOrTheDialogColour) {
    WNDCLASSW brushed{};
    brushed.lpfnWndProc = DefWindowProcW;
    brushed.lpszClassName = u"Brushed";
    // A system colour index plus one as the class brush makes the erase use that colour.
    brushed.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_INFOBK + 1);
    ASSERT_TRUE(RegisterClassW(&brushed));
    HWND w = CreateWindowExW(0, u"Brushed", u"", WS_POPUP | WS_VISIBLE, 0, 0, 30, 20, nullptr,
                             nullptr, nullptr, nullptr);
    // The window procedure is DefWindowProcW, so the bottom-right pixel of the 30 by 20 window
    // shows only the erase.
    EXPECT_EQ(WindowPixels(w).At(29, 19), GetSysColor(COLOR_INFOBK));
    DestroyWindow(w);
    // Unregistered after the window is gone, so the class does not outlive the test.
    EXPECT_TRUE(UnregisterClassW(u"Brushed", nullptr));
}

TEST_F(PaintingTest, AResizedWindowHasNewPixelsToPaint) {
    HWND w = Top(u"top", WS_POPUP | WS_VISIBLE);
    UpdateWindow(w);
    paints.clear();
    // Resizing makes the whole new client area due, so WindowPixels brings exactly one paint of
    // 120 by 90.
    SetWindowPos(w, nullptr, 0, 0, 120, 90, SWP_NOMOVE | SWP_NOZORDER);
    Picture p = WindowPixels(w);
    EXPECT_EQ(p.width, 120);
    EXPECT_EQ(p.height, 90);
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_TRUE((paints[0].area == RECT{0, 0, 120, 90}));
    // The new bottom-right pixel was painted by the answerer, not left blank.
    EXPECT_EQ(p.At(119, 89), RGB(0, 128, 0));
    DestroyWindow(w);
}

TEST_F(PaintingTest, DeadWindowsAndForeignDcsFailCleanly) {
    HWND w = Top(u"top", WS_POPUP | WS_VISIBLE);
    HWND other = Top(u"other", WS_POPUP | WS_VISIBLE);
    HDC kept = GetDC(w);
    ASSERT_TRUE(kept);
    // A memory DC belongs to no window.
    HDC memory = CreateCompatibleDC(nullptr);
    EXPECT_EQ(ReleaseDC(w, memory), 0);    // not a window's DC
    EXPECT_EQ(ReleaseDC(other, kept), 0);  // another window's DC
    EXPECT_FALSE(DeleteDC(kept));          // a window's DC goes back with ReleaseDC
    HBITMAP bitmap = CreateCompatibleBitmap(memory, 2, 2);
    EXPECT_EQ(SelectObject(kept, bitmap), nullptr);  // its pixels are the window's
    DeleteObject(bitmap);
    DeleteDC(memory);
    DestroyWindow(w);
    RECT r{0, 0, 5, 5};
    EXPECT_EQ(FillRect(kept, &r, GetSysColorBrush(COLOR_WINDOW)), 0);  // released with it
    // The DC went with the window, so releasing it again fails.
    EXPECT_EQ(ReleaseDC(w, kept), 0);
    EXPECT_EQ(GetDC(w), nullptr);
    PAINTSTRUCT ps{};
    EXPECT_EQ(BeginPaint(w, &ps), nullptr);
    EXPECT_FALSE(EndPaint(w, &ps));
    // After destruction every update call fails.
    EXPECT_FALSE(InvalidateRect(w, nullptr, TRUE));
    EXPECT_FALSE(ValidateRect(w, nullptr));
    EXPECT_FALSE(UpdateWindow(w));
    EXPECT_FALSE(GetUpdateRect(w, &r, FALSE));
    // The dead window's pixels are empty.
    EXPECT_EQ(WindowPixels(w).width, 0);
    // A paint sent to a dead window returns 0.
    EXPECT_EQ(SendMessageW(w, WM_PAINT, 0, 0), 0);
    // A null PAINTSTRUCT is refused even for a live window.
    EXPECT_EQ(BeginPaint(other, nullptr), nullptr);
    DestroyWindow(other);
}

// The test dialog: a static text, a check box, a trackbar, a list box, and a preview area that
// the dialog paints itself in WM_PAINT: a frame filled with FillRect and a picture stretched
// with StretchDIBits at the top left corner of an empty picture control, as the filter's
// dialogs do, inside a group box.
const HINSTANCE kModule = reinterpret_cast<HINSTANCE>(0x7310000);
// The ids count up from 10: kCheck 11, kSlider 12, kList 13, kAnchor 14, kGroup 15.
enum : WORD { kText = 10, kCheck, kSlider, kList, kAnchor, kGroup };
// Positions are in dialog units, which the dialog manager turns into pixels, so the tests find
// places with GetWindowRect rather than from these numbers.
const WINPLAT_DIALOG_ITEM kItems[] = {
    {u"Button", u"Preview", kGroup, WS_VISIBLE | BS_GROUPBOX, 0, 4, 2, 100, 70},
    {u"Static", nullptr, kAnchor, WS_VISIBLE | SS_BITMAP, 0, 12, 14, 15, 15},
    {u"Static", u"Brightness:", kText, WS_VISIBLE | SS_LEFT, 0, 110, 4, 60, 10},
    {u"Button", u"Matching", kCheck, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 110, 16, 60, 10},
    {TRACKBAR_CLASSW, u"", kSlider, WS_VISIBLE | WS_TABSTOP, 0, 110, 30, 80, 15},
    {u"ListBox", u"", kList, WS_VISIBLE | WS_BORDER | WS_TABSTOP, 0, 110, 50, 80, 40},
};
// WS_VISIBLE shows the modeless dialog as soon as CreateDialogParamW makes it.
const WINPLAT_DIALOG kPainted{WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE,
                              0,
                              0,
                              0,
                              200,
                              100,
                              u"Painted",
                              kItems,
                              std::size(kItems)};
// Found by the name "PAINTED" under kModule; the null entry ends the list.
const WINPLAT_RESOURCE kResources[] = {{RT_DIALOG, u"PAINTED", &kPainted, sizeof kPainted},
                                       {nullptr, nullptr, nullptr, 0}};

constexpr COLORREF kFrame = RGB(250, 0, 250);
const RECT kFrameRect{10, 20, 150, 120};  // in the dialog's client area, under the picture
// 6 by 5 pixels stretched to 120 by 90, so each source pixel covers 20 by 18.
const Dib kPicture(6, 5);

// The anchor's top left corner in the dialog's client area.
POINT AnchorOrigin(HWND dialog) {
    // GetWindowRect is in screen coordinates; ScreenToClient moves the corner into the dialog's
    // client area, where WM_PAINT draws.
    RECT r;
    GetWindowRect(GetDlgItem(dialog, kAnchor), &r);
    POINT p{r.left, r.top};
    ScreenToClient(dialog, &p);
    return p;
}

INT_PTR CALLBACK PaintedProcedure(HWND dialog, UINT msg, WPARAM, LPARAM) {
    switch (msg) {
        case WM_INITDIALOG:
            SendDlgItemMessageW(dialog, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Red"));
            SendDlgItemMessageW(dialog, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Green"));
            SendDlgItemMessageW(dialog, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Blue"));
            // Range 0 to 100, which TheTrackbarThumbFollowsItsPosition clamps against.
            SendDlgItemMessageW(dialog, kSlider, TBM_SETRANGE, TRUE, MAKELONG(0, 100));
            return TRUE;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(dialog, &ps);
            HBRUSH brush = CreateSolidBrush(kFrame);
            // The frame is filled first, so the picture drawn next covers the part of it under the
            // anchor.
            FillRect(hdc, &kFrameRect, brush);
            DeleteObject(brush);
            // The anchor's place is found anew on each paint.
            POINT at = AnchorOrigin(dialog);
            SetStretchBltMode(hdc, COLORONCOLOR);
            StretchDIBits(hdc, at.x, at.y, 120, 90, 0, 0, 6, 5, kPicture.bits.data(),
                          &kPicture.info, DIB_RGB_COLORS, SRCCOPY);
            EndPaint(dialog, &ps);
            return FALSE;  // the dialog manager's default follows, and must not erase it
        }
        default:
            return FALSE;
    }
}

class PaintedDialog : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Modeless, so no script is needed; the members, scene included, are made before SetUp
        // runs, so the template is already found.
        dialog = CreateDialogParamW(kModule, u"PAINTED", nullptr, PaintedProcedure, 0);
        ASSERT_TRUE(dialog);
    }
    void TearDown() override {
        DestroyWindow(dialog);
        WindowTest::TearDown();
    }
    HWND Item(int id) const { return GetDlgItem(dialog, id); }

    winplat::control::ResourceScene scene{kModule, kResources, nullptr};
    HWND dialog = nullptr;
};

// The preview picture's pixel (x, y) of 120 x 90, stretched from 6 x 5 by dropping pixels.
COLORREF PreviewAt(int x, int y) {
    // Integer scaling matches COLORONCOLOR: pixel (x, y) takes source (x * 6 / 120, y * 5 / 90);
    // for (119, 89) that is (5, 4).
    return Dib::ColorAt(x * 6 / 120, y * 5 / 90);
}

TEST_F(PaintedDialog, TheDialogShowsItsPreviewExactlyAndItsFrameAroundIt) {
    // The client area as the dialog painted it, with its children's windows left out.
    Picture p = WindowPixels(dialog);
    POINT at = AnchorOrigin(dialog);
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ(p.At(at.x + x, at.y + y), PreviewAt(x, y)) << x << "," << y;
    // The inclusive corners of kFrameRect are in the frame, while (right, bottom) lies outside and
    // shows the dialog's face.
    EXPECT_EQ(p.At(kFrameRect.left, kFrameRect.top), kFrame);
    EXPECT_EQ(p.At(kFrameRect.right - 1, kFrameRect.bottom - 1), kFrame);
    EXPECT_EQ(p.At(kFrameRect.right, kFrameRect.bottom), GetSysColor(COLOR_3DFACE));
    // The composed picture shows the preview through the group box and the empty picture
    // control over it.
    Picture whole = ComposeWindow(dialog);
    POINT client{0, 0};
    ClientToScreen(dialog, &client);
    RECT frame;
    GetWindowRect(dialog, &frame);
    // The offset of the client area within the whole window, to move client coordinates into the
    // composed picture.
    POINT shift{client.x - frame.left, client.y - frame.top};
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ(whole.At(shift.x + at.x + x, shift.y + at.y + y), PreviewAt(x, y))
                << x << "," << y;
}

// Counts the pixels of a colour in a picture.
int Count(const Picture& p, COLORREF color) {
    int n = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) n += p.At(x, y) == color;
    return n;
}

TEST_F(PaintedDialog, TheCheckMarkShowsOnlyWhenChecked) {
    HWND check = Item(kCheck);
    RECT c;
    GetClientRect(check, &c);
    // A 13-pixel box at the control's left, centred vertically, where the check mark is looked
    // for.
    RECT box{0, (c.bottom - 13) / 2, 13, (c.bottom - 13) / 2 + 13};
    auto inBox = [&](const Picture& p) {
        Picture part;
        part.width = 9;
        part.height = 9;
        // Copies the 9 by 9 inside of the box, 2 pixels in from each side, into a Picture so Count
        // can be used on it.
        for (int y = box.top + 2; y < box.top + 11; ++y)
            for (int x = 2; x < 11; ++x) {
                COLORREF v = p.At(x, y);
                part.rgb.insert(part.rgb.end(), {GetRValue(v), GetGValue(v), GetBValue(v)});
            }
        return part;
    };
    struct Case {
        UINT check;
        int marked;  // pixels of the mark inside the box
    };
    // Unchecking after checking shows that the mark is removed, not just never drawn; the 81
    // pixels of the part are either mark or window colour.
    for (Case c2 : {Case{BST_UNCHECKED, 0}, Case{BST_CHECKED, 21}, Case{BST_UNCHECKED, 0}}) {
        SendMessageW(check, BM_SETCHECK, c2.check, 0);
        Picture p = WindowPixels(check);
        EXPECT_EQ(Count(inBox(p), GetSysColor(COLOR_WINDOWTEXT)), c2.marked) << c2.check;
        EXPECT_EQ(Count(inBox(p), GetSysColor(COLOR_WINDOW)), 81 - c2.marked) << c2.check;
    }
}

TEST_F(PaintedDialog, TheTrackbarThumbFollowsItsPosition) {
    HWND slider = Item(kSlider);
    RECT c;
    GetClientRect(slider, &c);
    // Three pixels below the thumb's top, which sits half the height above the middle but at most
    // 10 or half minus 2 pixels: for a client 24 high that is 12 - 10 + 3 = 5.
    LONG row = c.bottom / 2 - std::min<LONG>(c.bottom / 2 - 2, 10) + 3;  // inside the thumb
    LONG span = c.right - 16;
    for (int pos : {0, 30, 100, 250, -5}) {
        SendMessageW(slider, TBM_SETPOS, TRUE, pos);
        // Positions outside the range are clamped: 250 is drawn as 100, -5 as 0.
        LONG clamped = std::clamp(pos, 0, 100);
        // The centre moves over span pixels starting 8 in: on a span of 100, position 30 centres
        // at 38, with the lit left edge at 33 and the dark right edge at 43.
        LONG centre = 8 + clamped * span / 100;
        Picture p = WindowPixels(slider);
        // The thumb's left edge is the one highlighted pixel of the row.
        std::vector<int> lit;
        // Exactly one pixel of the row may be highlighted: the thumb's left edge at centre - 5.
        for (int x = 0; x < p.width; ++x)
            if (p.At(x, static_cast<int>(row)) == GetSysColor(COLOR_3DHIGHLIGHT)) lit.push_back(x);
        ASSERT_EQ(lit.size(), 1u) << pos;
        EXPECT_EQ(lit[0], centre - 5) << pos;
        EXPECT_EQ(p.At(static_cast<int>(centre + 5), static_cast<int>(row)),
                  GetSysColor(COLOR_3DDKSHADOW))
            << pos;
    }
}

TEST_F(PaintedDialog, TheSelectedListItemIsHighlighted) {
    HWND list = Item(kList);
    RECT c;
    GetClientRect(list, &c);
    // Items lie from the top, h pixels each, so item i's middle row is i * h + h / 2.
    LONG h = static_cast<LONG>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    // -1 clears the selection, so in the last round no item is highlighted.
    for (int selected : {1, 2, -1}) {
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
        Picture p = WindowPixels(list);
        for (int item = 0; item < 3; ++item) {
            COLORREF expected =
                item == selected ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_WINDOW);
            // Two pixels in from the right, clear of the text, the row shows its background.
            EXPECT_EQ(p.At(static_cast<int>(c.right - 2), static_cast<int>(item * h + h / 2)),
                      expected)
                << selected << " " << item;
            Picture line;  // the item's row of pixels: its text shows
            bool hasText = false;
            COLORREF ink =
                item == selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_WINDOWTEXT);
            for (int y = static_cast<int>(item * h); y < (item + 1) * h; ++y)
                for (int x = 0; x < p.width; ++x) hasText = hasText || p.At(x, y) == ink;
            EXPECT_TRUE(hasText) << selected << " " << item;
        }
    }
}

TEST_F(PaintedDialog, ADisabledStaticGreysItsText) {
    HWND text = Item(kText);
    Picture enabled = WindowPixels(text);
    // More than 20 pixels of text, so the grey count compared below is not trivially zero.
    EXPECT_GT(Count(enabled, GetSysColor(COLOR_BTNTEXT)), 20);
    EXPECT_EQ(Count(enabled, GetSysColor(COLOR_GRAYTEXT)), 0);
    EnableWindow(text, FALSE);
    Picture disabled = WindowPixels(text);
    EXPECT_EQ(Count(disabled, GetSysColor(COLOR_BTNTEXT)), 0);
    // Greying changes the colour of each text pixel without adding or removing any.
    EXPECT_EQ(Count(disabled, GetSysColor(COLOR_GRAYTEXT)),
              Count(enabled, GetSysColor(COLOR_BTNTEXT)));
    SetWindowTextW(text, u"");
    // With an empty text the disabled static draws no grey at all.
    EXPECT_EQ(Count(WindowPixels(text), GetSysColor(COLOR_GRAYTEXT)), 0);
}

// Every visible control's pixels lie in the composed picture at the control's place.
TEST_F(PaintedDialog, TheComposedPictureHoldsEveryControlAtItsPlace) {
    // The composed picture is the whole window, frame and caption included, so it has the size of
    // the window rectangle.
    Picture whole = ComposeWindow(dialog);
    RECT frame;
    GetWindowRect(dialog, &frame);
    EXPECT_EQ(whole.width, frame.right - frame.left);
    EXPECT_EQ(whole.height, frame.bottom - frame.top);
    EXPECT_EQ(whole.At(whole.width / 2, 8), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_GT(Count(whole, GetSysColor(COLOR_CAPTIONTEXT)), 10);  // the caption's text
    for (int id : {kText, kCheck, kSlider, kList}) {
        Picture p = WindowPixels(Item(id));
        POINT at{0, 0};
        // Client origins are on the screen; subtracting the window's screen corner gives their
        // place in the composed picture.
        ClientToScreen(Item(id), &at);
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                ASSERT_EQ(whole.At(at.x - frame.left + x, at.y - frame.top + y), p.At(x, y))
                    << id << ": " << x << "," << y;
    }
    // The list box's border lies around its client area.
    RECT list;
    GetWindowRect(Item(kList), &list);
    // The list's left window edge, five rows down, is its WS_BORDER line.
    EXPECT_EQ(whole.At(list.left - frame.left, list.top - frame.top + 5),
              GetSysColor(COLOR_WINDOWFRAME));
}

TEST_F(PaintedDialog, ThePngFileHoldsTheComposedPicture) {
    // State set first, so the saved picture shows a check, a selection and a moved thumb.
    SendMessageW(Item(kCheck), BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(Item(kList), LB_SETCURSEL, 1, 0);
    SendMessageW(Item(kSlider), TBM_SETPOS, TRUE, 40);
    Picture whole = ComposeWindow(dialog);
    auto path = (std::filesystem::temp_directory_path() / "painted_dialog_test.png").string();
    // Written to the temporary folder and removed after the comparison.
    ASSERT_TRUE(winplat::control::SavePng(whole, path));
    Picture read = png_test::ReadPng(path);
    EXPECT_EQ(read.width, whole.width);
    EXPECT_EQ(read.height, whole.height);
    EXPECT_TRUE(read.rgb == whole.rgb);
    std::filesystem::remove(path);
    // An empty picture and an unwritable path both make SavePng return false.
    EXPECT_FALSE(winplat::control::SavePng(Picture{}, path));
    EXPECT_FALSE(winplat::control::SavePng(whole, "/no/such/folder/picture.png"));
}

TEST_F(PaintedDialog, PicturesOfDeadWindowsAreEmpty) {
    HWND list = Item(kList);
    DestroyWindow(list);
    // A destroyed control gives empty pictures, and so does a null handle.
    EXPECT_EQ(WindowPixels(list).width, 0);
    EXPECT_EQ(ComposeWindow(list).width, 0);
    EXPECT_EQ(ComposeWindow(nullptr).width, 0);
}

}  // namespace

namespace {

// A recording parent that measures owner-drawn items 18 pixels high and draws each item by
// filling it with the colour its item data holds, keeping every DRAWITEMSTRUCT it got.
class ParentedControls : public WindowTest {
  protected:
    // Items are 18 pixels high, so item i covers rows i * 18 to (i + 1) * 18.
    static constexpr LONG kHeight = 18;
    std::vector<DRAWITEMSTRUCT> drawn;
    // Set by SetUp to the visible popup that every control made by Make belongs to.
    HWND parent = nullptr;

    void SetUp() override {
        WindowTest::SetUp();
        // Measures every owner-drawn item, and draws by filling rcItem with the item data read as
        // a COLORREF; other messages get no answer from it.
        answerer = [this](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            if (msg == WM_MEASUREITEM) {
                reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = kHeight;
                return TRUE;
            }
            if (msg != WM_DRAWITEM) return std::nullopt;
            const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            drawn.push_back(*d);
            // Item data 0 fills black, as the statics and buttons test relies on.
            HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(d->itemData));
            FillRect(d->hDC, &d->rcItem, brush);
            DeleteObject(brush);
            return TRUE;
        };
        parent = Top(u"parent", WS_POPUP | WS_VISIBLE);
    }
    void TearDown() override {
        DestroyWindow(parent);
        WindowTest::TearDown();
    }
    HWND Make(LPCWSTR className, DWORD style, int height) {
        // Every control is 80 wide at (10, 10) with id 77, the CtlID its drawn items report.
        return CreateWindowExW(0, className, u"", WS_CHILD | WS_VISIBLE | style, 10, 10, 80, height,
                               parent, reinterpret_cast<HMENU>(INT_PTR{77}), nullptr, nullptr);
    }
};

TEST_F(ParentedControls, AnOwnerDrawnListBoxHasItsParentDrawEachItemThatShows) {
    // 40 pixels high, so with 18-pixel items only items 0 to 2 show, the third cut short.
    HWND list = Make(u"ListBox", LBS_OWNERDRAWFIXED, 40);
    const COLORREF colors[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(9, 9, 9)};
    for (COLORREF c : colors) SendMessageW(list, LB_ADDSTRING, 0, static_cast<LPARAM>(c));
    // Selected before drawn is cleared, so only the drawing done for WindowPixels counts.
    SendMessageW(list, LB_SETCURSEL, 1, 0);
    drawn.clear();
    Picture p = WindowPixels(list);
    ASSERT_EQ(drawn.size(), 3u);  // the fourth item lies below the client area
    for (UINT i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const DRAWITEMSTRUCT& d = drawn[i];
        EXPECT_EQ(d.CtlType, static_cast<UINT>(ODT_LISTBOX));
        EXPECT_EQ(d.CtlID, 77u);
        EXPECT_EQ(d.itemID, i);
        EXPECT_EQ(d.itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
        // Only item 1 was selected.
        EXPECT_EQ(d.itemState, i == 1 ? static_cast<UINT>(ODS_SELECTED) : 0u);
        EXPECT_EQ(d.hwndItem, list);
        EXPECT_TRUE((d.rcItem == RECT{0, static_cast<LONG>(i) * kHeight, 80,
                                      static_cast<LONG>(i + 1) * kHeight}));
        EXPECT_EQ(d.itemData, colors[i]);
        // Two rows below each item's top, the pixel shows the colour the parent filled.
        EXPECT_EQ(p.At(40, static_cast<int>(i * kHeight + 2)), colors[i]);
    }
    // Focused, the selected item says so too; emptied, only the focus is drawn.
    SetFocus(list);
    drawn.clear();
    WindowPixels(list);
    ASSERT_EQ(drawn.size(), 3u);
    // With the focus the selected item has both ODS_SELECTED and ODS_FOCUS.
    EXPECT_EQ(drawn[1].itemState, static_cast<UINT>(ODS_SELECTED | ODS_FOCUS));
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    drawn.clear();
    WindowPixels(list);
    ASSERT_EQ(drawn.size(), 1u);
    // An empty focused list still asks for the focus rectangle, with itemID -1 and ODA_FOCUS.
    EXPECT_EQ(drawn[0].itemID, static_cast<UINT>(-1));
    EXPECT_EQ(drawn[0].itemAction, static_cast<UINT>(ODA_FOCUS));
    SetFocus(nullptr);
    // Neither focused nor holding items, the list asks nothing of its parent.
    InvalidateRect(list, nullptr, TRUE);
    drawn.clear();
    WindowPixels(list);
    EXPECT_TRUE(drawn.empty());
    DestroyWindow(list);
}

TEST_F(ParentedControls, OwnerDrawnStaticsAndButtonsAskTheirParent) {
    struct Case {
        LPCWSTR className;
        DWORD style;
        UINT type;
    };
    for (const Case& c :
         {Case{u"Static", SS_OWNERDRAW, ODT_STATIC}, Case{u"Button", BS_OWNERDRAW, ODT_BUTTON}}) {
        // 30 pixels high; the whole control is one item.
        HWND control = Make(c.className, c.style, 30);
        drawn.clear();
        Picture p = WindowPixels(control);
        ASSERT_EQ(drawn.size(), 1u) << c.type;
        EXPECT_EQ(drawn[0].CtlType, c.type);
        EXPECT_EQ(drawn[0].CtlID, 77u);
        EXPECT_EQ(drawn[0].hwndItem, control);
        // The item rectangle is the whole 80 by 30 control.
        EXPECT_TRUE((drawn[0].rcItem == RECT{0, 0, 80, 30}));
        EXPECT_EQ(p.At(79, 29), RGB(0, 0, 0));  // item data 0: filled black
        DestroyWindow(control);
    }
}

}  // namespace

namespace {

using ParentedControlsLook = ParentedControls;

TEST_F(ParentedControlsLook, AProgressBarFillsItsRangeUpToThePosition) {
    HWND bar = Make(PROGRESS_CLASSW, 0, 12);
    for (int pos : {0, 25, 60, 100}) {
        SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(pos), 0);
        Picture p = WindowPixels(bar);
        // At position 60 that is 60 * 78 / 100 = 46 pixels, the fraction dropped.
        int filled = pos * 78 / 100;  // of the 78 pixels inside its one-pixel edge
        int lit = 0;
        // Row 6 is the middle of the 12-pixel bar.
        for (int x = 1; x < 79; ++x) lit += p.At(x, 6) == GetSysColor(COLOR_HIGHLIGHT);
        EXPECT_EQ(lit, filled) << pos;
        if (filled > 0) {
            // The last lit pixel is at x = filled, since the inside starts at x 1.
            EXPECT_EQ(p.At(filled, 6), GetSysColor(COLOR_HIGHLIGHT)) << pos;
        }
    }
    DestroyWindow(bar);
}

TEST_F(ParentedControlsLook, ControlsShowTheirStateInPlainStrokes) {
    auto count = [](const Picture& p, int color) { return Count(p, GetSysColor(color)); };
    HWND def = Make(u"Button", BS_DEFPUSHBUTTON, 20);
    HWND push = Make(u"Button", BS_PUSHBUTTON, 20);
    SetWindowTextW(def, u"OK");
    EXPECT_EQ(WindowPixels(def).At(0, 0), GetSysColor(COLOR_WINDOWFRAME));  // the default frame
    EXPECT_EQ(WindowPixels(push).At(0, 0), GetSysColor(COLOR_3DHIGHLIGHT));
    EXPECT_GT(count(WindowPixels(def), COLOR_BTNTEXT), 10);  // its caption
    // An up-down control 24 pixels high, drawing two arrows of 9 pixels each.
    HWND arrows = Make(UPDOWN_CLASSW, 0, 24);
    Picture active = WindowPixels(arrows);
    EXPECT_EQ(count(active, COLOR_BTNTEXT), 18);  // two arrows of 1 + 3 + 5
    EnableWindow(arrows, FALSE);
    Picture inactive = WindowPixels(arrows);
    EXPECT_EQ(count(inactive, COLOR_BTNTEXT), 0);
    // Disabled, the 18 arrow pixels turn grey and every other grey pixel stays.
    EXPECT_EQ(count(inactive, COLOR_GRAYTEXT), count(active, COLOR_GRAYTEXT) + 18);
    HWND combo = Make(u"ComboBox", CBS_DROPDOWNLIST, 20);
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Photo"));
    // Taken before any selection, so the extra text colour in the next count comes from the shown
    // item.
    int arrow = count(WindowPixels(combo), COLOR_BTNTEXT);  // the drop-down arrow alone
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    EXPECT_GT(count(WindowPixels(combo), COLOR_WINDOWTEXT), arrow + 10);  // and the shown item
    HWND edit = Make(u"Edit", WS_BORDER, 20);
    SetWindowTextW(edit, u"128");
    Picture shown = WindowPixels(edit);
    // (1, 1) lies inside the border, in the edit's background.
    EXPECT_EQ(shown.At(1, 1), GetSysColor(COLOR_WINDOW));
    EXPECT_GT(count(shown, COLOR_WINDOWTEXT), 10);
    EnableWindow(edit, FALSE);
    Picture grey = WindowPixels(edit);
    EXPECT_EQ(grey.At(1, 1), GetSysColor(COLOR_3DFACE));
    EXPECT_EQ(count(grey, COLOR_WINDOWTEXT), 0);
    // Disabling turns each text pixel grey and the background to the dialog face.
    EXPECT_EQ(count(grey, COLOR_GRAYTEXT), count(shown, COLOR_WINDOWTEXT));
    for (HWND h : {def, push, arrows, combo, edit}) DestroyWindow(h);
}

}  // namespace

namespace {

using ControlsAsWindowsPaintsThem = ParentedControls;

// The height of a line of text in a font, as a DC measures it.
LONG LineOf(HFONT font) {
    // Measures "M" on a memory DC compatible with the screen, putting the old font back before the
    // DC is deleted.
    HDC dc = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, font);
    SIZE size{};
    GetTextExtentPoint32W(memory, u"M", 1, &size);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, dc);
    return size.cy;
}

HFONT FontOfHeight(LONG height) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    // Only the height and weight are set; the rest of the LOGFONTW stays zero.
    lf.lfWeight = FW_NORMAL;
    return CreateFontIndirectW(&lf);
}

LONG HeightOf(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r.bottom - r.top;
}

TEST_F(ControlsAsWindowsPaintsThem, AClosedDropDownIsAsHighAsItsSelectionField) {
    // LineOf gives the line height each font really gets, which the expected heights are built
    // from.
    HFONT small = FontOfHeight(-11), large = FontOfHeight(-20);
    const struct {
        DWORD style;
        bool fits;
    } cases[] = {{CBS_DROPDOWNLIST, true}, {CBS_DROPDOWN, true}, {CBS_SIMPLE, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        // A sibling right below the field, under the box, which the closed box leaves showing.
        HWND below = Make(u"Static", SS_BLACKRECT, 20);
        // At y 40, inside the combo box's 120 given pixels but below its field.
        SetWindowPos(below, nullptr, 10, 40, 80, 20, SWP_NOZORDER | SWP_NOACTIVATE);
        HWND combo = Make(u"ComboBox", c.style, 120);  // the height of the dropped list
        SendMessageW(combo, WM_SETFONT, reinterpret_cast<WPARAM>(small), TRUE);
        // The closed height is one line of the font plus 8.
        EXPECT_EQ(HeightOf(combo), c.fits ? LineOf(small) + 8 : 120);
        const Picture whole = ComposeWindow(parent);
        // (50, 45) lies inside the black static, which shows only where the combo box's window
        // does not cover it.
        EXPECT_EQ(whole.At(50, 45) == GetSysColor(COLOR_WINDOWFRAME), c.fits)
            << "the sibling below shows";
        // Saved to look at; whether the save succeeds is not checked.
        if (c.fits) winplat::control::SavePng(whole, ::testing::TempDir() + "closed_drop_down.png");
        SendMessageW(combo, WM_SETFONT, reinterpret_cast<WPARAM>(large), TRUE);
        EXPECT_EQ(HeightOf(combo), c.fits ? LineOf(large) + 8 : 120) << "a new font refits it";
        DestroyWindow(below);
        DestroyWindow(combo);
    }
    // Deleted only after every combo box that used them is destroyed.
    DeleteObject(small);
    DeleteObject(large);
}

// An owner that fills its item in magenta and writes " M" on it without touching the DC, so
// that the picture shows the font, colours and background mode the control gave it.
constexpr COLORREF kOwnersFill = RGB(255, 0, 255);

TEST_F(ControlsAsWindowsPaintsThem, OwnersDrawOnTheFontAndColoursWindowsGivesThem) {
    // Replaces the fixture's answerer: items are 40 high, and the owner draws with whatever font,
    // colours and mode the control set on the DC.
    answerer = [this](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (msg == WM_MEASUREITEM) {
            reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 40;
            return TRUE;
        }
        if (msg != WM_DRAWITEM) return std::nullopt;
        const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        drawn.push_back(*d);
        HBRUSH brush = CreateSolidBrush(kOwnersFill);
        FillRect(d->hDC, &d->rcItem, brush);
        DeleteObject(brush);
        // " M" is two characters, so the space's cell comes first and shows the background the
        // control set.
        TextOutW(d->hDC, d->rcItem.left + 2, d->rcItem.top + 2, u" M", 2);
        return TRUE;
    };
    HFONT font = FontOfHeight(-16);
    const LONG line = LineOf(font);
    const struct {
        LPCWSTR className;
        DWORD style;
        int background;
    } cases[] = {{u"Button", BS_OWNERDRAW, COLOR_3DFACE},
                 {u"Static", SS_OWNERDRAW, COLOR_3DFACE},
                 {u"ListBox", LBS_OWNERDRAWFIXED, COLOR_WINDOW},
                 {u"ComboBox", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, COLOR_WINDOW}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        HWND control = Make(c.className, c.style, 60);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        SendMessageW(control, LB_ADDSTRING, 0, 1);  // the lists' one item, selected
        SendMessageW(control, CB_ADDSTRING, 0, 1);
        SendMessageW(control, CB_SETCURSEL, 0, 0);
        // Invalidated so the next WindowPixels draws again with the new font and item.
        InvalidateRect(control, nullptr, TRUE);
        drawn.clear();
        const Picture p = WindowPixels(control);
        ASSERT_FALSE(drawn.empty());
        // The last item drawn is the one shown; its rectangle places the checks that follow.
        const RECT r = drawn.back().rcItem;
        const LONG x = r.left + 3, top = r.top + 2;  // inside the space's cell
        EXPECT_EQ(p.At(r.left + 1, r.top + 1), kOwnersFill);
        // The space's cell is filled with the control's background, so the control left the DC
        // opaque with that back colour.
        EXPECT_EQ(p.At(x, top), GetSysColor(c.background)) << "an opaque text cell";
        // The cell's last row, line - 1 below its top, is still background only if the text uses
        // the control's 16-pixel font.
        EXPECT_EQ(p.At(x, top + line - 1), GetSysColor(c.background)) << "in the control's font";
        // Below the line the owner's fill shows again, when the item is taller than one line.
        if (top + line < r.bottom) {
            EXPECT_EQ(p.At(x, top + line), kOwnersFill);
        }
        EXPECT_GT(Count(p, GetSysColor(COLOR_WINDOWTEXT)), 10) << "the M in the window text";
        DestroyWindow(control);
    }
    DeleteObject(font);
}

TEST_F(ControlsAsWindowsPaintsThem, ASunkenStaticGetsAHalfSunkenEdge) {
    HWND plain = Make(u"Static", SS_LEFT, 20);
    HWND sunken = Make(u"Static", SS_LEFT | SS_SUNKEN, 20);
    // Moved to y 40 so it does not overlap the plain static at y 10.
    SetWindowPos(sunken, nullptr, 10, 40, 80, 20, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_FALSE(GetWindowLongW(plain, GWL_EXSTYLE) & WS_EX_STATICEDGE);
    EXPECT_TRUE(GetWindowLongW(sunken, GWL_EXSTYLE) & WS_EX_STATICEDGE);
    RECT client{};
    GetClientRect(sunken, &client);
    // SS_SUNKEN adds WS_EX_STATICEDGE, one pixel on each side: 80 by 20 leaves 78 by 18.
    EXPECT_TRUE((client == RECT{0, 0, 78, 18}));
    // The pixels are the client area, inside the edge.
    EXPECT_EQ(WindowPixels(sunken).width, 78);
    const Picture whole = ComposeWindow(parent);
    winplat::control::SavePng(whole, ::testing::TempDir() + "sunken_static.png");
    // The sunken static spans x 10 to 89 and y 40 to 59 in the parent's picture: shadow on the
    // left and top, highlight on the right and bottom.
    EXPECT_EQ(whole.At(10, 50), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(whole.At(50, 40), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(whole.At(89, 50), GetSysColor(COLOR_3DHIGHLIGHT));
    EXPECT_EQ(whole.At(50, 59), GetSysColor(COLOR_3DHIGHLIGHT));
    // (50, 10) is the plain static's top row.
    EXPECT_EQ(whole.At(50, 10), GetSysColor(COLOR_3DFACE)) << "no edge on the plain one";
    DestroyWindow(plain);
    DestroyWindow(sunken);
}

}  // namespace
