// The pixels of a window's client area and the device contexts that draw on them (GetDC,
// BeginPaint). The window manager owns the surface of each window and asks for its DCs here.
#pragma once

#include <windows.h>
#include <winddi.h>

#include <atomic>
#include <memory>

namespace winplat::gdi {

// A 24-bit engine bitmap (bytes red, green, blue, rows top-down) of a client area. The window
// holds it, and so does every DC open on it: a DC kept past a resize or the window's end draws
// into a surface nobody shows any more, never into freed memory.
class WindowSurface {
  public:
    // A surface of this size (an empty area gets an empty surface); nullptr when the engine
    // cannot make the bitmap.
    static std::shared_ptr<WindowSurface> Make(LONG width, LONG height);
    ~WindowSurface();
    WindowSurface(const WindowSurface&) = delete;
    WindowSurface& operator=(const WindowSurface&) = delete;

    LONG Width() const { return width_; }
    LONG Height() const { return height_; }
    // The bitmap: at least one pixel, of which Width x Height are the area's.
    SURFOBJ* Bits() const { return so_; }
    // Whether anything has been drawn on it since it was made: a window that never drew
    // leaves what lies under it visible when windows are composed.
    bool Drawn() const { return drawn_; }
    void MarkDrawn() { drawn_ = true; }

  private:
    WindowSurface() = default;
    HBITMAP bitmap_ = nullptr;
    SURFOBJ* so_ = nullptr;
    LONG width_ = 0;
    LONG height_ = 0;
    std::atomic<bool> drawn_ = false;
};

// A DC that draws on the surface of `window` within `clip` (surface coordinates).
HDC OpenWindowDC(HWND window, std::shared_ptr<WindowSurface> surface, RECTL clip);
// Releases a DC that OpenWindowDC gave for `window`; false when `hdc` is no such DC.
bool CloseWindowDC(HWND window, HDC hdc);
// Releases every DC still open on a window that is going away.
void CloseWindowDCs(HWND window);

}  // namespace winplat::gdi
