/*
 * Shows a parent window, paints a tab strip and a trackbar in it, grabs each control's pixels with
 * WindowPixels and checks chosen pixels against system colours. Count tallies the pixels of a
 * rectangle that equal one system colour, and Save writes each picture as a PNG for a person to
 * compare.
 */
#include <commctrl.h>
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/painting.h>

#include <string>

#include "parent_window.h"

namespace {

using winplat::control::Picture;
using winplat::control::SavePng;
using winplat::control::WindowPixels;

LRESULT CALLBACK Quiet(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(w, msg, wParam, lParam);
}

// The rectangle is half-open: left and top are counted, right and bottom are not.
int Count(const Picture& p, RECT r, int color) {
    int n = 0;
    for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x) n += p.At(x, y) == GetSysColor(color);
    return n;
}

// Saves a picture where a person can look at it, in the test's temporary folder.
void Save(const Picture& p, const std::string& name) {
    EXPECT_TRUE(SavePng(p, ::testing::TempDir() + name)) << name;
}

class ControlPictures : public ::testing::Test {
  protected:
    // SW_SHOWNA shows the parent without activating it.
    ControlPictures() { ShowWindow(window.Handle(), SW_SHOWNA); }  // so that its controls paint
    user_test::ParentWindow window{Quiet};
    HWND Make(LPCWSTR cls, int width, int height, DWORD style = 0) {
        return CreateWindowExW(0, cls, u"", WS_CHILD | WS_VISIBLE | style, 0, 0, width, height,
                               window.Handle(), reinterpret_cast<HMENU>(INT_PTR{5}), nullptr,
                               nullptr);
    }
};

TEST_F(ControlPictures, TheTabStripShowsEveryCaptionAndRaisesTheChosenTab) {
    HWND tabs = Make(WC_TABCONTROLW, 300, 120);
    const char16_t* captions[] = {u"Paper", u"Version information"};
    for (int i = 0; i < 2; ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<LPWSTR>(captions[i]);
        SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&item));
    }
    RECT r[2]{};
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(i),
                                 reinterpret_cast<LPARAM>(&r[i])));
    EXPECT_GT(r[1].right - r[1].left, 2 * (r[0].right - r[0].left))  // each as wide as its text
        << "the longer caption gets the wider tab";
    for (int chosen : {0, 1}) {
        SCOPED_TRACE(chosen);
        SendMessageW(tabs, TCM_SETCURSEL, static_cast<WPARAM>(chosen), 0);
        const Picture p = WindowPixels(tabs);
        Save(p, chosen ? "tab_strip_second.png" : "tab_strip_first.png");
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            // More than 20 text-coloured pixels inside each tab's rectangle show its caption was
            // drawn, whether the tab is chosen or not.
            EXPECT_GT(Count(p, r[i], COLOR_BTNTEXT), 20) << "the caption shows";
            // One column, five pixels inside the tab's left edge, samples the tab's top and bottom
            // rows.
            const LONG x = r[i].left + 5;
            if (i == chosen) {
                // Raised to the top of the strip and open into the body below it.
                EXPECT_EQ(p.At(x, 0), GetSysColor(COLOR_3DHIGHLIGHT));
                EXPECT_EQ(p.At(x, r[i].bottom), GetSysColor(COLOR_3DFACE));
            } else {
                EXPECT_EQ(p.At(x, 0), GetSysColor(COLOR_3DFACE));
                EXPECT_EQ(p.At(x, 2), GetSysColor(COLOR_3DHIGHLIGHT));
                EXPECT_EQ(p.At(x, r[i].bottom), GetSysColor(COLOR_3DHIGHLIGHT));
            }
        }
        // The body's raised frame: light on the left, dark at the bottom.
        EXPECT_EQ(p.At(0, 60), GetSysColor(COLOR_3DHIGHLIGHT));
        EXPECT_EQ(p.At(150, p.height - 1), GetSysColor(COLOR_3DDKSHADOW));
    }
    DestroyWindow(tabs);
}

TEST_F(ControlPictures, ADisabledTrackbarShowsAFlatGreyThumb) {
    HWND trackbar = Make(TRACKBAR_CLASSW, 120, 24);
    SendMessageW(trackbar, TBM_SETPOS, TRUE, 50);
    const RECT all{0, 0, 120, 24};
    // Captured before EnableWindow, while the thumb is drawn raised.
    const Picture enabled = WindowPixels(trackbar);
    EnableWindow(trackbar, FALSE);
    // Same window and same position, so only the enabled state differs between the two pictures.
    const Picture disabled = WindowPixels(trackbar);
    Save(enabled, "trackbar_enabled.png");
    Save(disabled, "trackbar_disabled.png");
    EXPECT_GT(Count(enabled, all, COLOR_3DDKSHADOW), 10);  // the raised thumb's dark side
    // The disabled thumb loses every dark-shadow pixel and is outlined in COLOR_3DSHADOW instead.
    EXPECT_EQ(Count(disabled, all, COLOR_3DDKSHADOW), 0);
    EXPECT_GT(Count(disabled, all, COLOR_3DSHADOW), Count(enabled, all, COLOR_3DSHADOW) + 10)
        << "the thumb's outline is grey";
    DestroyWindow(trackbar);
}

}  // namespace
