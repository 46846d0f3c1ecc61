// What windows show: the pixels of a window's client area, a window composed with its
// controls into one picture, and that picture saved as PNG, so that tests check a dialog by
// what it shows and a person can look at it.
#pragma once

#include <winplat/control/guard.h>

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace winplat::control {

// A picture: rows top-down, three bytes a pixel (red, green, blue), no padding.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    // The colour (0x00bbggrr) of the pixel at (x, y), which lies in the picture.
    COLORREF At(int x, int y) const {
        const uint8_t* p = rgb.data() + (static_cast<size_t>(y) * width + x) * 3;
        return RGB(p[0], p[1], p[2]);
    }
};

// The client area of a window once the paints due in it and its descendants ran; an empty
// picture for a handle that is no window.
Picture WindowPixels(HWND window) WINPLAT_VISIBLE;

// The whole window, its paints due first: its frame and caption drawn plainly, its client area,
// and every visible descendant at its place over it, clipped to its parent's client area. A
// window that never drew anything leaves what lies under it visible. Empty for no window.
Picture ComposeWindow(HWND window) WINPLAT_VISIBLE;

// Writes a picture as an 8-bit RGB PNG file; false when the file cannot be written or the
// picture is empty.
bool SavePng(const Picture& picture, const std::string& path) WINPLAT_VISIBLE;

}  // namespace winplat::control
