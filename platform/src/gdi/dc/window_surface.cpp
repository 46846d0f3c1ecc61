// Window surfaces and the DCs open on them, kept in the DC table with the window they belong
// to, so that ReleaseDC can tell a window's DC from any other.
#include "window_surface.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "dc.h"

namespace winplat::gdi {
namespace {

// Guards `open`; DC creation and forgetting happen outside it.
std::mutex openMutex;
std::vector<std::pair<HWND, HDC>> open;  // the window DCs not yet released

}  // namespace

std::shared_ptr<WindowSurface> WindowSurface::Make(LONG width, LONG height) {
    std::shared_ptr<WindowSurface> surface(new WindowSurface());
    // The reported size is never negative, while the bitmap is at least 1 x 1 pixel.
    surface->width_ = std::max<LONG>(width, 0);
    surface->height_ = std::max<LONG>(height, 0);
    SIZEL size{std::max<LONG>(width, 1), std::max<LONG>(height, 1)};
    // Width 5 gives 15 bytes, rounded up to 16.
    LONG stride = (3 * size.cx + 3) & ~3;
    // With a null bits pointer, the engine provides the pixel memory.
    surface->bitmap_ = EngCreateBitmap(size, stride, BMF_24BPP, BMF_TOPDOWN, nullptr);
    if (!surface->bitmap_) return nullptr;
    surface->so_ = EngLockSurface(reinterpret_cast<HSURF>(surface->bitmap_));
    // On a failed lock, the surface's destructor deletes the bitmap.
    if (!surface->so_) return nullptr;
    return surface;
}

WindowSurface::~WindowSurface() {
    if (so_) EngUnlockSurface(so_);
    if (bitmap_) EngDeleteSurface(reinterpret_cast<HSURF>(bitmap_));
}

HDC OpenWindowDC(HWND window, std::shared_ptr<WindowSurface> surface, RECTL clip) {
    auto dc = std::make_unique<DeviceContext>();
    dc->window = window;
    // The clip is trimmed to the surface's area; it is not reordered.
    dc->windowClip = {std::max<LONG>(clip.left, 0), std::max<LONG>(clip.top, 0),
                      std::min(clip.right, surface->Width()),
                      std::min(clip.bottom, surface->Height())};
    dc->windowSurface = std::move(surface);
    // The DC is added before the lock is taken, then recorded against its window.
    HDC hdc = AddDC(std::move(dc));
    std::lock_guard lock(openMutex);
    open.emplace_back(window, hdc);
    return hdc;
}

bool CloseWindowDC(HWND window, HDC hdc) {
    {
        std::lock_guard lock(openMutex);
        // The pair must match, so the DC of another window returns false and stays open.
        auto found = std::find(open.begin(), open.end(), std::pair{window, hdc});
        if (found == open.end()) return false;
        open.erase(found);
    }
    ForgetDC(hdc);
    return true;
}

void CloseWindowDCs(HWND window) {
    std::vector<HDC> closing;
    {
        std::lock_guard lock(openMutex);
        // Handles are collected and erased under the lock; each is forgotten after the lock is
        // released.
        for (auto& [w, hdc] : open)
            if (w == window) closing.push_back(hdc);
        std::erase_if(open, [&](const auto& entry) { return entry.first == window; });
    }
    for (HDC hdc : closing) ForgetDC(hdc);
}

}  // namespace winplat::gdi
