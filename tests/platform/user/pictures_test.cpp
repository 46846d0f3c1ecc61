/*
 * Checks how pictures stored as resource data load and show. Two ResourceScene members pair the
 * kPictures and kOnlyBitmaps tables with their module handles, and each test then calls
 * LoadBitmap, LoadImage, LoadIcon or LoadCursor, or creates Static picture controls, against those
 * handles. PixelsOf reads any bitmap back as 24-bit rows, top first, and Drawn draws an icon on a
 * white canvas and reads that back, so every pixel check compares 0xRRGGBB values. The expected
 * colours follow from the bytes and colour table of the two DIBs, which serve both as bitmaps and
 * as icon images.
 */
#include <commctrl.h>
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/activation.h>
#include <winplat/control/painting.h>
#include <winplat/control/resources.h>
#include <winplat/module.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Packed DIBs as a module's C++ data holds them: the header, an 8-bit one's colour table, rows
// bottom first, each padded to 4 bytes.
struct Dib24 {  // 3 x 2: bottom row red, green, blue; top row white, black, grey
    // Height 2 is positive, so the rows run bottom first and rows[0] is the bottom row; each row
    // is 3 pixels x 3 bytes = 9 bytes, padded to 12.
    BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), 3, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    // Bytes go blue, green, red, so {0, 0, 255} is red and {128, 128, 128} is the grey 0x808080;
    // the last three bytes of each row are padding.
    BYTE rows[2][12] = {{0, 0, 255, 0, 255, 0, 255, 0, 0}, {255, 255, 255, 0, 0, 0, 128, 128, 128}};
};
struct Dib8 {  // 2 x 2, top-down, a full colour table of which entries 1 and 200 are used
    // Height -2 makes the rows top-down; each 8-bit row is 2 index bytes, padded to 4.
    BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), 2, -2, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
    // All 256 entries stay zero except the two that the constructor sets.
    RGBQUAD colours[256] = {};
    BYTE rows[2][4] = {{1, 200}, {200, 1}};
    Dib8() {
        // RGBQUAD orders blue, green, red, so entry 1 reads back as 0x1E140A (red 30, green 20,
        // blue 10) and entry 200 as 0x3264C8.
        colours[1] = {10, 20, 30, 0};
        colours[200] = {200, 100, 50, 0};
    }
};
const Dib24 kDib24;
const Dib8 kDib8;
// An icon in two sizes: 16 x 16 is icon 121, 32 x 32 icon 122. The broken group claims a
// third size that it does not hold.
struct IconGroup {
    // The count in this header has to match the RESDIR entries that follow; kBrokenIcon breaks
    // that rule.
    NEWHEADER header;
    // Each entry gives width, height, planes, bit count, byte size and the RT_ICON number of its
    // image: 16 x 16 names icon 121, the 2 x 2 kDib8, and 32 x 32 names icon 122, the 3 x 2
    // kDib24, so both are stretched when drawn.
    RESDIR sizes[2];
};
const IconGroup kCardIcon = {
    {0, 1, 2},
    {{{16, 16, 0, 0}, 1, 8, sizeof kDib8, 121}, {{32, 32, 0, 0}, 1, 24, sizeof kDib24, 122}}};
// A count of 3 with only two entries, so loading group 130 must fail with ERROR_INVALID_DATA.
const IconGroup kBrokenIcon = {{0, 1, 3}, {kCardIcon.sizes[0], kCardIcon.sizes[1]}};
// Bitmaps 158 and LOGO share kDib24's bytes, and icon 100 has no group; the table ends with an
// all-null entry.
const WINPLAT_RESOURCE kPictures[] = {
    {RT_GROUP_ICON, u"CARD", &kCardIcon, sizeof kCardIcon},
    {RT_GROUP_ICON, MAKEINTRESOURCEW(130), &kBrokenIcon, sizeof kBrokenIcon},
    {RT_ICON, MAKEINTRESOURCEW(121), &kDib8, sizeof kDib8},
    {RT_ICON, MAKEINTRESOURCEW(122), &kDib24, sizeof kDib24},
    {RT_BITMAP, MAKEINTRESOURCEW(158), &kDib24, sizeof kDib24},
    {RT_BITMAP, MAKEINTRESOURCEW(111), &kDib8, sizeof kDib8},
    {RT_BITMAP, u"LOGO", &kDib24, sizeof kDib24},
    {RT_BITMAP, MAKEINTRESOURCEW(7), &kDib24, sizeof kDib24 - 1},  // a row cut short
    {RT_ICON, MAKEINTRESOURCEW(100), &kDib24, sizeof kDib24},
    {nullptr, nullptr, nullptr, 0}};
// Holds a bitmap but no icon types, so LoadIcon on this module reports the type, not the name, as
// missing.
const WINPLAT_RESOURCE kOnlyBitmaps[] = {{RT_BITMAP, MAKEINTRESOURCEW(1), &kDib24, sizeof kDib24},
                                         {nullptr, nullptr, nullptr, 0}};
const HINSTANCE kPictureModule = reinterpret_cast<HINSTANCE>(0x7300000);
const HINSTANCE kBitmapModule = reinterpret_cast<HINSTANCE>(0x7400000);

// A bitmap's pixels, top row first, each as 0xRRGGBB.
std::vector<std::vector<DWORD>> PixelsOf(HBITMAP bitmap) {
    // GetObjectW returns the bytes it wrote; any other count, as for a deleted bitmap, yields an
    // empty result that matches no expected rows.
    BITMAP b{};
    if (GetObjectW(bitmap, sizeof b, &b) != sizeof b) return {};
    BITMAPINFO info{};
    // A negative height asks GetDIBits for top-down rows, and 24-bit BI_RGB turns any source
    // depth, a palette bitmap included, into direct colours.
    info.bmiHeader = {
        sizeof(BITMAPINFOHEADER), b.bmWidth, -b.bmHeight, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    // Rows are padded to 4 bytes: width 3 gives (9 + 3) & ~3 = 12, and width 6 gives (18 + 3) & ~3
    // = 20.
    LONG stride = (3 * b.bmWidth + 3) & ~3;
    std::vector<BYTE> bits(static_cast<size_t>(stride * b.bmHeight));
    // GetDIBits returns the number of rows copied; a short count means the buffer is not filled,
    // so the result is dropped.
    if (GetDIBits(nullptr, bitmap, 0, static_cast<UINT>(b.bmHeight), bits.data(), &info,
                  DIB_RGB_COLORS) != b.bmHeight)
        return {};
    std::vector<std::vector<DWORD>> rows;
    for (LONG y = 0; y < b.bmHeight; ++y) {
        rows.emplace_back();
        for (LONG x = 0; x < b.bmWidth; ++x) {
            // p points at one pixel's blue, green and red bytes, which are regrouped into
            // 0xRRGGBB.
            const BYTE* p = &bits[static_cast<size_t>(y * stride + 3 * x)];
            rows.back().push_back(DWORD{p[2]} << 16 | DWORD{p[1]} << 8 | p[0]);
        }
    }
    return rows;
}

// Each test gets both scenes, built before its body and torn down after it.
class Pictures : public ::testing::Test {
  protected:
    winplat::control::ResourceScene pictures{kPictureModule, kPictures, nullptr};
    winplat::control::ResourceScene bitmaps{kBitmapModule, kOnlyBitmaps, nullptr};
};

using Rows = std::vector<std::vector<DWORD>>;
// kDib24 read top first: white, black, grey over red, green, blue.
const Rows kRows24 = {{0xFFFFFF, 0x000000, 0x808080}, {0xFF0000, 0x00FF00, 0x0000FF}};

// "#158" names number 158 as a string, "logo" finds LOGO despite its case, and 111 is the 8-bit
// DIB whose indices come out as their table colours. The stretched case asks for 6 x 2 from a 3 x
// 2 image, so each pixel is doubled across.
TEST_F(Pictures, ResourceBitmapsLoadAsTheirPixels) {
    struct Case {
        const char* name;
        std::function<HBITMAP()> load;
        Rows pixels;
    } cases[] = {
        {"24-bit by number", [] { return LoadBitmapW(kPictureModule, MAKEINTRESOURCEW(158)); },
         kRows24},
        {"\"#158\"", [] { return LoadBitmapA(kPictureModule, "#158"); }, kRows24},
        {"by name", [] { return LoadBitmapW(kPictureModule, u"logo"); }, kRows24},
        {"8-bit with its colours",
         [] { return LoadBitmapW(kPictureModule, MAKEINTRESOURCEW(111)); },
         {{0x1E140A, 0x3264C8}, {0x3264C8, 0x1E140A}}},
        {"stretched",
         [] {
             return static_cast<HBITMAP>(
                 LoadImageA(kPictureModule, MAKEINTRESOURCEA(158), IMAGE_BITMAP, 6, 2, 0));
         },
         {{0xFFFFFF, 0xFFFFFF, 0, 0, 0x808080, 0x808080},
          {0xFF0000, 0xFF0000, 0x00FF00, 0x00FF00, 0x0000FF, 0x0000FF}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HBITMAP bitmap = c.load();
        ASSERT_NE(bitmap, nullptr);
        BITMAP b{};
        ASSERT_EQ(GetObjectW(bitmap, sizeof b, &b), static_cast<int>(sizeof b));
        EXPECT_EQ(b.bmWidth, static_cast<LONG>(c.pixels[0].size()));
        EXPECT_EQ(b.bmHeight, static_cast<LONG>(c.pixels.size()));
        // Every case comes back at 24 bits per pixel, the 8-bit resource included.
        EXPECT_EQ(b.bmBitsPixel, 24);
        EXPECT_EQ(PixelsOf(bitmap), c.pixels);
        EXPECT_TRUE(DeleteObject(bitmap));
        EXPECT_EQ(GetObjectW(bitmap, sizeof b, &b), 0);  // gone
    }
}

// Each case returns null and a reason that tells it apart: a missing name, a module with no icons,
// a number without a system icon, a group whose count exceeds its entries, a bitmap one byte
// short, a file load, and an image type 9 that LoadImage does not know.
TEST_F(Pictures, AMissingOrBrokenPictureGivesNothingWithTheReason) {
    struct Case {
        const char* name;
        std::function<HANDLE()> load;
        DWORD error;
    } cases[] = {
        {"no such bitmap", [] { return LoadBitmapW(kPictureModule, MAKEINTRESOURCEW(999)); },
         ERROR_RESOURCE_NAME_NOT_FOUND},
        {"no icons at all", [] { return LoadIconW(kBitmapModule, MAKEINTRESOURCEW(1)); },
         ERROR_RESOURCE_TYPE_NOT_FOUND},
        {"a number no system icon has, in a program without resources",
         [] { return LoadIconW(nullptr, MAKEINTRESOURCEW(5)); }, ERROR_RESOURCE_DATA_NOT_FOUND},
        {"a group short of its sizes", [] { return LoadIconW(kPictureModule, u"#130"); },
         ERROR_INVALID_DATA},
        {"cut short", [] { return LoadBitmapW(kPictureModule, MAKEINTRESOURCEW(7)); },
         ERROR_INVALID_DATA},
        {"from a file",
         [] { return LoadImageW(nullptr, u"C:\\\\a.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE); },
         ERROR_NOT_SUPPORTED},
        {"unknown kind",
         [] { return LoadImageW(kPictureModule, MAKEINTRESOURCEW(158), 9, 0, 0, 0); },
         ERROR_INVALID_PARAMETER},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared first, so an error code left by an earlier case cannot pass for this one.
        SetLastError(0);
        EXPECT_EQ(c.load(), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
    }
}

// What an icon shows, drawn at the top left of a white picture of `size` x `size`.
Rows Drawn(HICON icon, int size) {
    HBITMAP canvas = CreateCompatibleBitmap(nullptr, size, size);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, canvas);
    RECT all{0, 0, size, size};
    // A new compatible bitmap's contents are not set, so it is filled white, and pixels the icon
    // leaves alone read 0xFFFFFF.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_TRUE(DrawIcon(dc, 0, 0, icon));
    // GetDIBits needs the bitmap out of any DC, so the old object goes back in before the canvas
    // is read.
    SelectObject(dc, previous);
    DeleteDC(dc);
    Rows pixels = PixelsOf(canvas);
    DeleteObject(canvas);
    return pixels;
}

// A group gives the size nearest the one asked for (the system's 32 x 32 for LoadIcon), each
// size its own picture, stretched to the size asked for.
TEST_F(Pictures, AnIconGroupGivesTheSizeNearestTheOneAskedFor) {
    // The icons load when the array is built. 20 is 4 from 16 and 12 from 32, and 48 is 16 from 32
    // and 32 from 16. The 32 x 32 image is kDib24, with a white top left and a blue bottom right;
    // both corners of kDib8 are index 1, which reads 0x1E140A.
    struct Case {
        const char* name;
        HICON icon;
        int size;  // of the picture
        DWORD topLeft, bottomRight;
    } cases[] = {
        {"LoadIcon", LoadIconW(kPictureModule, u"card"), 32, 0xFFFFFF, 0x0000FF},
        {"16 x 16", static_cast<HICON>(LoadImageW(kPictureModule, u"CARD", IMAGE_ICON, 16, 16, 0)),
         16, 0x1E140A, 0x1E140A},
        {"20 x 20, nearer 16",
         static_cast<HICON>(LoadImageW(kPictureModule, u"CARD", IMAGE_ICON, 20, 20, 0)), 20,
         0x1E140A, 0x1E140A},
        {"48 x 48, nearer 32",
         static_cast<HICON>(LoadImageW(kPictureModule, u"CARD", IMAGE_ICON, 48, 48, 0)), 48,
         0xFFFFFF, 0x0000FF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.icon, nullptr);
        // A canvas one pixel larger leaves row and column c.size outside the icon, and they must
        // stay white.
        Rows shown = Drawn(c.icon, c.size + 1);
        ASSERT_EQ(shown.size(), static_cast<size_t>(c.size + 1));
        EXPECT_EQ(shown[0][0], c.topLeft);
        EXPECT_EQ(shown[c.size - 1][c.size - 1], c.bottomRight);
        EXPECT_EQ(shown[c.size][c.size], 0xFFFFFFu) << "drawn at the picture's own size";
        DestroyIcon(c.icon);
    }
    HDC dc = CreateCompatibleDC(nullptr);
    // DrawIcon refuses a cursor handle and reports ERROR_INVALID_ICON_HANDLE.
    EXPECT_FALSE(DrawIcon(dc, 0, 0, LoadCursorW(nullptr, IDC_ARROW)));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_ICON_HANDLE));
    DeleteDC(dc);
}

// LoadIcon gives one shared handle for the number and for "#100", and still gives it after
// DestroyIcon. IDI_ERROR and IDI_HAND are the same number in the Windows headers, so they share a
// handle.
TEST_F(Pictures, LoadedIconsAreSharedAndOthersAreDestroyed) {
    HICON shared = LoadIconW(kPictureModule, MAKEINTRESOURCEW(100));
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(LoadIconA(kPictureModule, "#100"), shared);
    EXPECT_TRUE(DestroyIcon(shared));  // a shared icon lives on
    EXPECT_EQ(LoadIconW(kPictureModule, MAKEINTRESOURCEW(100)), shared);
    HICON error = LoadIconW(nullptr, IDI_ERROR);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(LoadIconW(nullptr, IDI_HAND), error);
    EXPECT_NE(LoadIconW(nullptr, IDI_WARNING), error);

    // LoadImage without LR_SHARED gives an icon of its own. Only that icon is really destroyed, so
    // a second DestroyIcon fails.
    auto own = static_cast<HICON>(
        LoadImageW(kPictureModule, MAKEINTRESOURCEW(100), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_TRUE(DestroyIcon(own));
    EXPECT_FALSE(DestroyIcon(own));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_ICON_HANDLE));
}

TEST_F(Pictures, SystemCursorsAreSharedAndModulesHaveNone) {
    HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    ASSERT_NE(arrow, nullptr);
    // The ANSI call with the same number gives the same shared cursor.
    EXPECT_EQ(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)), arrow);
    HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
    EXPECT_NE(wait, nullptr);
    EXPECT_NE(wait, arrow);
    EXPECT_NE(arrow, LoadIconW(nullptr, IDI_APPLICATION));  // the same number, another kind
    struct Case {
        HINSTANCE instance;
        LPCWSTR name;
    } missing[] = {
        {kPictureModule, IDC_ARROW}, {nullptr, MAKEINTRESOURCEW(100)}, {nullptr, u"Arrow"}};
    for (const auto& c : missing) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(LoadCursorW(c.instance, c.name), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    }
}

TEST_F(Pictures, PictureControlsLoadTheirResourceAndGiveBackWhatTheyHeld) {
    // The control takes its resource name from the window text and loads it from the instance
    // passed here.
    auto make = [](LPCWSTR text, DWORD type) {
        return CreateWindowExW(0, u"Static", text, WS_POPUP | type, 0, 0, 10, 10, nullptr, nullptr,
                               kPictureModule, nullptr);
    };
    HWND picture = make(u"#158", SS_BITMAP);
    auto loaded = reinterpret_cast<HBITMAP>(SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
    EXPECT_EQ(PixelsOf(loaded), kRows24);
    // A bitmap control has no icon to give.
    EXPECT_EQ(SendMessageW(picture, STM_GETIMAGE, IMAGE_ICON, 0), 0);
    HWND other = make(MAKEINTRESOURCEW(111), SS_BITMAP);
    auto kept = reinterpret_cast<HBITMAP>(SendMessageW(other, STM_GETIMAGE, IMAGE_BITMAP, 0));
    HBITMAP mine = LoadBitmapW(kPictureModule, u"LOGO");
    // STM_SETIMAGE returns the bitmap it held, and from then on the caller must delete that
    // bitmap.
    EXPECT_EQ(SendMessageW(other, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(mine)),
              reinterpret_cast<LRESULT>(kept));
    DestroyWindow(picture);  // deletes the bitmap it loaded and still showed
    DestroyWindow(other);    // keeps `mine`, which the program gave it
    BITMAP b{};
    EXPECT_EQ(GetObjectW(loaded, sizeof b, &b), 0);
    // Once replaced, kept is no longer the control's to delete, so it outlives both controls.
    EXPECT_EQ(PixelsOf(kept).size(), 2u);
    EXPECT_EQ(PixelsOf(mine), kRows24);
    EXPECT_TRUE(DeleteObject(kept));
    EXPECT_TRUE(DeleteObject(mine));

    HWND icon = make(MAKEINTRESOURCEW(100), SS_ICON);
    HICON shown = LoadIconW(kPictureModule, MAKEINTRESOURCEW(100));
    // The icon control holds the same shared handle that LoadIcon returns for that number.
    EXPECT_EQ(SendMessageW(icon, STM_GETICON, 0, 0), reinterpret_cast<LRESULT>(shown));
    HICON error = LoadIconW(nullptr, IDI_ERROR);
    // STM_SETICON also returns the previous icon, and STM_GETIMAGE then reports the new one.
    EXPECT_EQ(SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(error), 0),
              reinterpret_cast<LRESULT>(shown));
    EXPECT_EQ(SendMessageW(icon, STM_GETIMAGE, IMAGE_ICON, 0), reinterpret_cast<LRESULT>(error));
    HWND missing = make(u"#999", SS_BITMAP);
    ASSERT_NE(missing, nullptr);  // created, showing nothing
    EXPECT_EQ(SendMessageW(missing, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
    DestroyWindow(icon);
    DestroyWindow(missing);
}

// A picture control takes the size of its picture, and an icon control draws its icon, as the
// Paper page's orientation pictures show theirs; SS_CENTERIMAGE keeps the control's own size.
TEST_F(Pictures, PictureControlsTakeTheirPicturesSizeAndShowIt) {
    // Controls are asked for 50 x 60, so any other size checked below is one the control chose.
    auto make = [](LPCWSTR text, DWORD type) {
        return CreateWindowExW(0, u"Static", text, WS_POPUP | WS_VISIBLE | type, 0, 0, 50, 60,
                               nullptr, nullptr, kPictureModule, nullptr);
    };
    auto sizeOf = [](HWND w) {
        RECT r{};
        GetWindowRect(w, &r);
        return SIZE{r.right - r.left, r.bottom - r.top};
    };
    HWND icon = make(u"CARD", SS_ICON);
    EXPECT_EQ(sizeOf(icon).cx, 32);
    EXPECT_EQ(sizeOf(icon).cy, 32);
    const winplat::control::Picture shown = winplat::control::WindowPixels(icon);
    ASSERT_EQ(shown.width, 32);
    const Rows drawn = Drawn(LoadIconW(kPictureModule, u"CARD"), 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // COLORREF keeps red in the low byte, so the parts are regrouped into 0xRRGGBB to
            // compare with Drawn.
            const COLORREF c = shown.At(x, y);
            ASSERT_EQ(DWORD{GetRValue(c)} << 16 | DWORD{GetGValue(c)} << 8 | GetBValue(c),
                      drawn[y][x])
                << x << "," << y;
        }
    // Saves the composed window to the test temp directory to be looked at; nothing is asserted on
    // the file.
    winplat::control::SavePng(winplat::control::ComposeWindow(icon),
                              ::testing::TempDir() + "icon_static.png");
    HWND bitmap = make(u"#158", SS_BITMAP);
    EXPECT_EQ(sizeOf(bitmap).cx, 3);
    EXPECT_EQ(sizeOf(bitmap).cy, 2);
    HWND edged =
        CreateWindowExW(WS_EX_STATICEDGE, u"Static", u"#158", WS_POPUP | WS_VISIBLE | SS_BITMAP, 0,
                        0, 50, 60, nullptr, nullptr, kPictureModule, nullptr);
    // WS_EX_STATICEDGE adds one pixel on each side: 3 + 2 = 5 across, 2 + 2 = 4 down.
    EXPECT_EQ(sizeOf(edged).cx, 5) << "the picture inside the edge";
    EXPECT_EQ(sizeOf(edged).cy, 4);
    HWND centred = make(u"#158", SS_BITMAP | SS_CENTERIMAGE);
    // With SS_CENTERIMAGE the width stays the 50 asked for.
    EXPECT_EQ(sizeOf(centred).cx, 50);
    for (HWND w : {icon, bitmap, edged, centred}) DestroyWindow(w);
}

}  // namespace
