// Device contexts: their table, the objects selected into them and their drawing attributes. A
// memory DC draws into the bitmap selected into it; printer DCs are made in devices.cpp.
#include "dc.h"

#include <memory>
#include <mutex>
#include <unordered_map>

#include "gdi/engine/engine.h"
#include "gdi/engine/pixels.h"
#include "objects.h"

namespace winplat::gdi {
namespace {

// Guards the map only: its lookups, additions and removals.
std::mutex tableMutex;
std::unordered_map<HDC, std::unique_ptr<DeviceContext>> contexts;

}  // namespace

HDC AddDC(std::unique_ptr<DeviceContext> dc) {
    dc->brush = DefaultBrush();
    dc->pen = DefaultPen();
    dc->font = DefaultFont();
    // The handle is the context's own address, and the map owns the context until ForgetDC.
    HDC h = reinterpret_cast<HDC>(dc.get());
    std::lock_guard lock(tableMutex);
    contexts.emplace(h, std::move(dc));
    return h;
}

DeviceContext* FindDC(HDC hdc) {
    std::lock_guard lock(tableMutex);
    auto it = contexts.find(hdc);
    if (it == contexts.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return it->second.get();
}

void ForgetDC(HDC hdc) {
    // gone is declared before the lock, so the context is destroyed after the lock is released,
    // outside tableMutex.
    std::unique_ptr<DeviceContext> gone;
    std::lock_guard lock(tableMutex);
    auto it = contexts.find(hdc);
    if (it == contexts.end()) return;
    gone = std::move(it->second);
    contexts.erase(it);
}

ULONG DeviceColor(const DeviceContext& dc, COLORREF color) {
    // The top byte is dropped first; only a printer whose default palette is in PAL_BGR mode gets
    // the colour through SwapRedAndBlue.
    color &= 0xFFFFFF;
    if (!dc.printer || PaletteMode(dc.devinfo.hpalDefault) != PAL_BGR) return color;
    return SwapRedAndBlue(color);
}

std::optional<BRUSHOBJ> SolidBrushOf(const DeviceContext& dc) {
    auto brush = FindBrush(dc.brush);
    if (!brush || brush->null) return std::nullopt;
    BRUSHOBJ obj{};
    obj.iSolidColor = DeviceColor(dc, brush->color);
    return obj;
}

}  // namespace winplat::gdi

using namespace winplat::gdi;

WINPLAT_API HDC WINAPI CreateCompatibleDC(HDC hdc) {
    // A null hdc is accepted; a given one must exist but nothing of it is taken, so the new DC has
    // no bitmap and Draw on it fails until one is selected.
    if (hdc && !FindDC(hdc)) return nullptr;
    return AddDC(std::make_unique<DeviceContext>());
}

WINPLAT_API BOOL WINAPI DeleteDC(HDC hdc) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc) return FALSE;
    if (dc->window) {  // a window's DC goes back with ReleaseDC or EndPaint
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (dc->printer) {
        ClosePrinterDevice(hdc, *dc);
    } else if (BitmapObject* b = FindBitmap(dc->bitmap)) {
        b->selected = false;
    }
    ForgetDC(hdc);
    return TRUE;
}

WINPLAT_API HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h) {
    DeviceContext* dc = FindDC(hdc);
    bool found = false;
    ObjectKind kind = KindOf(h, &found);
    if (!dc || !found) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    HGDIOBJ* slot = nullptr;
    switch (kind) {
        case ObjectKind::Brush:
            slot = &dc->brush;
            break;
        case ObjectKind::Pen:
            slot = &dc->pen;
            break;
        case ObjectKind::Font:
            slot = &dc->font;
            break;
        case ObjectKind::Bitmap: {
            BitmapObject* b = FindBitmap(h);
            // A bitmap goes only into a memory DC and only when no other DC holds it. Reselecting
            // the DC's own bitmap works: old and b are the same object, cleared and then set
            // again.
            if (dc->printer || dc->window || (b->selected && dc->bitmap != h)) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return nullptr;
            }
            if (BitmapObject* old = FindBitmap(dc->bitmap)) old->selected = false;
            b->selected = true;
            slot = &dc->bitmap;
            break;
        }
    }
    // The previous object of the same kind; a memory DC's first bitmap selection returns null.
    HGDIOBJ previous = *slot;
    *slot = h;
    return previous;
}

namespace {

// Swaps one attribute through a member pointer and returns its old value, or failure when the
// handle is unknown.
template <class T>
T Exchange(HDC hdc, T DeviceContext::*field, T value, T failure) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc) return failure;
    T previous = dc->*field;
    dc->*field = value;
    return previous;
}

}  // namespace

WINPLAT_API COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color) {
    // The colour is stored without its top byte; the failure value is CLR_INVALID.
    return Exchange(hdc, &DeviceContext::textColor, color & 0xFFFFFF, COLORREF{0xFFFFFFFF});
}

WINPLAT_API COLORREF WINAPI GetTextColor(HDC hdc) {
    DeviceContext* dc = FindDC(hdc);
    return dc ? dc->textColor : CLR_INVALID;
}

WINPLAT_API COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color) {
    return Exchange(hdc, &DeviceContext::bkColor, color & 0xFFFFFF, COLORREF{0xFFFFFFFF});
}

WINPLAT_API int WINAPI SetBkMode(HDC hdc, int mode) {
    // An unknown mode returns 0 with the DC untouched and no last error set; 0 is also what an
    // unknown handle gives.
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return Exchange(hdc, &DeviceContext::bkMode, mode, 0);
}

WINPLAT_API int WINAPI SetROP2(HDC hdc, int rop2) {
    if (rop2 < R2_BLACK || rop2 > R2_WHITE) return 0;
    return Exchange(hdc, &DeviceContext::rop2, rop2, 0);
}

WINPLAT_API int WINAPI SetPolyFillMode(HDC hdc, int mode) {
    if (mode != ALTERNATE && mode != WINDING) return 0;
    return Exchange(hdc, &DeviceContext::fillMode, mode, 0);
}

WINPLAT_API int WINAPI SetStretchBltMode(HDC hdc, int mode) {
    if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
    return Exchange(hdc, &DeviceContext::stretchMode, mode, 0);
}
