// Device contexts of the application side: printer DCs, which drive a rendering driver, memory
// DCs, which draw into a bitmap through the engine, and window DCs, which draw on a window's
// surface (window_surface.h).
#pragma once

#include <windows.h>
#include <winddi.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "driver.h"

namespace winplat::gdi {

class WindowSurface;

// Where a drawing call lands: the surface, the driver that hooks it (none for memory bitmaps),
// the band's origin on the page (geometry is shifted by minus the origin; brush, halftone and
// dither origins stay in page coordinates) and the band's clip rectangle.
struct Target {
    SURFOBJ* so = nullptr;
    const Driver* driver = nullptr;
    FLONG hooks = 0;
    POINTL origin{0, 0};
    CLIPOBJ* clip = nullptr;

    template <class F>
    F Hooked(FLONG hook, ULONG index) const {
        return driver && (hooks & hook) ? driver->Hook<F>(index) : nullptr;
    }
    POINTL Shift(POINTL p) const { return {p.x - origin.x, p.y - origin.y}; }
    RECTL Shift(RECTL r) const {
        return {r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
    }
};

// One drawing call, ready to be issued on a target (once, or once for each band).
using Command = std::function<BOOL(const Target&)>;

struct DeviceContext {
    bool printer = false;

    // A printer DC.
    HANDLE hPrinter = nullptr;
    std::u16string deviceName;
    std::u16string port;
    Driver driver;
    bool driverEnabled = false;  // DrvEnableDriver answered
    HDEV hdev = nullptr;
    DHPDEV dhpdev = nullptr;
    HSURF surface = nullptr;
    SURFOBJ* so = nullptr;
    bool banding = false;
    FLONG hooks = 0;
    GDIINFO gdiinfo{};
    DEVINFO devinfo{};
    std::vector<BYTE> devmode;  // the application's DEVMODE, empty when it gave none
    CLIPOBJ* clip = nullptr;
    bool inDoc = false;
    bool inPage = false;
    std::vector<Command> page;  // the page's drawing, replayed for every band

    // A memory DC: the selected bitmap.
    HGDIOBJ bitmap = nullptr;

    // A window DC: the window, its surface and the part of it drawing may touch.
    HWND window = nullptr;
    std::shared_ptr<WindowSurface> windowSurface;
    RECTL windowClip{0, 0, 0, 0};

    // Drawing attributes.
    HGDIOBJ brush = nullptr;
    HGDIOBJ pen = nullptr;
    HGDIOBJ font = nullptr;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int fillMode = ALTERNATE;
    int stretchMode = BLACKONWHITE;
    POINT position{0, 0};
};

// Coordinates a program may give: within +-2^26 pixels, so that they stay exact in the 28.4
// fixed point of paths and no shift into a band overflows.
inline bool InRange(std::initializer_list<int64_t> values) {
    for (int64_t v : values)
        if (v < -(int64_t{1} << 26) || v > (int64_t{1} << 26)) return false;
    return true;
}

// Adds the device context, with the default brush, pen and font selected; its handle.
HDC AddDC(std::unique_ptr<DeviceContext> dc);

// The device context behind a handle, or null with ERROR_INVALID_HANDLE.
DeviceContext* FindDC(HDC hdc);

// Removes a device context from the table, releasing what it holds.
void ForgetDC(HDC hdc);

// What DeleteDC does to a printer DC before it forgets it: ends the document left open, disables
// the driver's surface and device and releases the driver, the engine device and the printer.
void ClosePrinterDevice(HDC hdc, DeviceContext& dc);

// True when drawing on the DC is recorded for the page's bands rather than issued at once.
inline bool Records(const DeviceContext& dc) {
    return dc.printer && dc.inPage && dc.banding;
}

// Issues the command now, or records it for the page's bands on a banding surface.
BOOL Draw(DeviceContext& dc, Command command);

// Issues every recorded command on the band whose origin is `origin`.
void DrawBand(DeviceContext& dc, POINTL origin);

// A colour (0x00bbggrr) in the layout of the DC's surface.
ULONG DeviceColor(const DeviceContext& dc, COLORREF color);

// The DC's brush as a solid brush of its colour in the surface's layout, or nothing when the DC
// has the null brush.
std::optional<BRUSHOBJ> SolidBrushOf(const DeviceContext& dc);

}  // namespace winplat::gdi
