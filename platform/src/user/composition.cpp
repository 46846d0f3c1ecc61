// Pictures of windows: a client area's surface read out, and a window composed with its
// descendants on one surface. The frames and captions that windows do not paint themselves are
// drawn plainly here: a caption bar with the window's text, a one-pixel border, a sunken client
// edge, a static edge.
#include "composition.h"

#include <algorithm>
#include <cstring>

#include "control_paint.h"
#include "gdi/engine/pixels.h"
#include "geometry.h"
#include "window_table.h"

namespace winplat::user {
namespace {

using control::Picture;

Picture Read(const gdi::WindowSurface& surface) {
    Picture picture;
    picture.width = static_cast<int>(surface.Width());
    picture.height = static_cast<int>(surface.Height());
    picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(picture.rgb.data() + static_cast<size_t>(y) * picture.width * 3,
                    gdi::Row(*surface.Bits(), y), static_cast<size_t>(picture.width) * 3);
    return picture;
}

// A window as composition needs it, read under the lock.
struct Layer {
    std::shared_ptr<gdi::WindowSurface> surface;
    RECT rect;    // the window rectangle in the picture
    RECT client;  // the client area in the picture
    DWORD style;
    DWORD exStyle;
    std::u16string text;
    std::vector<HWND> children;
    RECT hollow;  // in the picture
};

bool LayerOf(HWND handle, POINT origin, Layer& layer) {
    auto lock = LockWindows();
    Window* w = FindWindowLocked(handle);
    if (!w) return false;
    RECT area = ClientArea(*w);
    LONG width = w->rect.right - w->rect.left;
    LONG height = w->rect.bottom - w->rect.top;
    layer =
        Layer{w->surface,
              RECT{origin.x, origin.y, origin.x + width, origin.y + height},
              RECT{origin.x + area.left, origin.y + area.top, origin.x + area.right,
                   origin.y + area.bottom},
              w->style,
              w->exStyle,
              w->text,
              w->children,
              RECT{origin.x + area.left + w->hollow.left, origin.y + area.top + w->hollow.top,
                   origin.x + area.left + w->hollow.right, origin.y + area.top + w->hollow.bottom}};
    return true;
}

RECT Clipped(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

// A DC on the canvas that draws within a rectangle of it.
class CanvasDC {
  public:
    CanvasDC(const std::shared_ptr<gdi::WindowSurface>& canvas, RECT clip)
        : hdc_(gdi::OpenWindowDC(nullptr, canvas,
                                 RECTL{clip.left, clip.top, clip.right, clip.bottom})) {}
    ~CanvasDC() { gdi::CloseWindowDC(nullptr, hdc_); }
    CanvasDC(const CanvasDC&) = delete;
    CanvasDC& operator=(const CanvasDC&) = delete;
    HDC Get() const { return hdc_; }

  private:
    HDC hdc_;
};

class Composer {
  public:
    explicit Composer(std::shared_ptr<gdi::WindowSurface> canvas) : canvas_(std::move(canvas)) {}

    // Draws a window whose rectangle starts at `origin`, within `clip`, then its children.
    void Draw(HWND window, POINT origin, RECT clip) {
        Layer layer;
        if (!LayerOf(window, origin, layer)) return;
        Frame(layer, clip);
        RECT inside = Clipped(layer.client, clip);
        if (layer.surface && layer.surface->Drawn()) CopyAround(layer, inside);
        for (HWND child : layer.children) {
            RECT r{};
            {
                auto lock = LockWindows();
                Window* c = FindWindowLocked(child);
                if (!c || !(c->style & WS_VISIBLE)) continue;
                r = c->rect;
            }
            Draw(child, POINT{layer.client.left + r.left, layer.client.top + r.top}, inside);
        }
    }

  private:
    void Frame(const Layer& l, RECT clip) {
        CanvasDC dc(canvas_, Clipped(l.rect, clip));
        RECT r = l.rect;
        bool dialogFrame = (l.style & WS_DLGFRAME) || (l.style & WS_THICKFRAME) ||
                           (l.exStyle & WS_EX_DLGMODALFRAME);
        if (dialogFrame) {
            FillWithColor(dc.Get(), r, COLOR_3DFACE);
            EdgeLines(dc.Get(), r, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
            EdgeLines(dc.Get(), Inset(r, 1), COLOR_3DHIGHLIGHT, COLOR_3DSHADOW);
            r = Inset(r, kDialogFrame);
        } else if (l.style & WS_BORDER) {
            EdgeLines(dc.Get(), r, COLOR_WINDOWFRAME, COLOR_WINDOWFRAME);
            r = Inset(r, kBorder);
        }
        if ((l.style & WS_CAPTION) == WS_CAPTION) {
            RECT bar{r.left, r.top, r.right, r.top + kCaptionHeight};
            FillWithColor(dc.Get(), bar, COLOR_ACTIVECAPTION);
            Caption(l.text, Clipped(bar, clip), bar);
            r.top = bar.bottom;
        }
        if (l.exStyle & WS_EX_CLIENTEDGE) {
            EdgeLines(dc.Get(), r, COLOR_3DSHADOW, COLOR_3DHIGHLIGHT);
            EdgeLines(dc.Get(), Inset(r, 1), COLOR_3DDKSHADOW, COLOR_3DLIGHT);
            r = Inset(r, 2);
        }
        // A static edge: one line, sunken, inside any client edge.
        if (l.exStyle & WS_EX_STATICEDGE) EdgeLines(dc.Get(), r, COLOR_3DSHADOW, COLOR_3DHIGHLIGHT);
    }

    // The caption's text, bold, in the caption colour, cut at the end of the bar.
    void Caption(const std::u16string& text, RECT clip, RECT bar) {
        if (text.empty()) return;
        CanvasDC dc(canvas_, clip);
        LOGFONTW lf{};
        lf.lfHeight = -11;
        lf.lfWeight = FW_BOLD;
        HFONT font = CreateFontIndirectW(&lf);
        HGDIOBJ previous = SelectObject(dc.Get(), font);
        SetBkMode(dc.Get(), TRANSPARENT);
        SetTextColor(dc.Get(), GetSysColor(COLOR_CAPTIONTEXT));
        SIZE size{};
        GetTextExtentPoint32W(dc.Get(), text.c_str(), static_cast<int>(text.size()), &size);
        TextOutW(dc.Get(), bar.left + 3, bar.top + (bar.bottom - bar.top - size.cy) / 2,
                 text.c_str(), static_cast<int>(text.size()));
        SelectObject(dc.Get(), previous);
        DeleteObject(font);
    }

    // Copies a window's client area but for its hollow: the bands above, below, left and right
    // of it.
    void CopyAround(const Layer& l, RECT inside) {
        const RECT& h = l.hollow;
        if (h.left >= h.right || h.top >= h.bottom) return Copy(*l.surface, l.client, inside);
        const RECT bands[] = {{inside.left, inside.top, inside.right, h.top},
                              {inside.left, h.bottom, inside.right, inside.bottom},
                              {inside.left, h.top, h.left, h.bottom},
                              {h.right, h.top, inside.right, h.bottom}};
        for (const RECT& band : bands) Copy(*l.surface, l.client, Clipped(band, inside));
    }

    // Copies the part `inside` of the canvas from a surface whose top left corner lies at
    // (at.left, at.top).
    void Copy(const gdi::WindowSurface& surface, RECT at, RECT inside) {
        inside = Clipped(inside, RECT{0, 0, canvas_->Width(), canvas_->Height()});
        for (LONG y = inside.top; y < inside.bottom; ++y) {
            LONG sy = y - at.top;
            LONG sx = inside.left - at.left;
            LONG n = std::min(inside.right - inside.left, surface.Width() - sx);
            if (sy < 0 || sy >= surface.Height() || sx < 0 || n <= 0) continue;
            std::memcpy(gdi::Row(*canvas_->Bits(), y) + inside.left * 3,
                        gdi::Row(*surface.Bits(), sy) + sx * 3, static_cast<size_t>(n) * 3);
        }
    }

    std::shared_ptr<gdi::WindowSurface> canvas_;
};

}  // namespace

Picture ClientPixels(HWND window) {
    if (!IsWindow(window) || window == DesktopHandle()) return {};
    UpdateWindow(window);
    std::shared_ptr<gdi::WindowSurface> surface;
    {
        auto lock = LockWindows();
        if (Window* w = FindWindowLocked(window)) surface = w->surface;
    }
    return surface ? Read(*surface) : Picture{};
}

Picture Compose(HWND window) {
    RECT r{};
    if (window == DesktopHandle() || !GetWindowRect(window, &r)) return {};
    UpdateWindow(window);
    auto canvas = gdi::WindowSurface::Make(r.right - r.left, r.bottom - r.top);
    if (!canvas) return {};
    Composer(canvas).Draw(window, POINT{0, 0}, RECT{0, 0, canvas->Width(), canvas->Height()});
    return Read(*canvas);
}

}  // namespace winplat::user
