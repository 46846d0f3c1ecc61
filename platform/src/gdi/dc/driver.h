// A printer's rendering driver as GDI holds it: the module and the hooks of its table.
#pragma once

#include <windows.h>
#include <winddi.h>

#include <array>

namespace winplat::gdi {

using PFN_DrvEnableDriver = BOOL(APIENTRY*)(ULONG, ULONG, DRVENABLEDATA*);
using PFN_DrvDisableDriver = VOID(APIENTRY*)();
using PFN_DrvEnablePDEV = DHPDEV(APIENTRY*)(DEVMODEW*, LPWSTR, ULONG, HSURF*, ULONG, ULONG*, ULONG,
                                            DEVINFO*, HDEV, LPWSTR, HANDLE);
using PFN_DrvCompletePDEV = VOID(APIENTRY*)(DHPDEV, HDEV);
using PFN_DrvDisablePDEV = VOID(APIENTRY*)(DHPDEV);
using PFN_DrvResetPDEV = BOOL(APIENTRY*)(DHPDEV, DHPDEV);
using PFN_DrvEnableSurface = HSURF(APIENTRY*)(DHPDEV);
using PFN_DrvDisableSurface = VOID(APIENTRY*)(DHPDEV);
using PFN_DrvStartDoc = BOOL(APIENTRY*)(SURFOBJ*, LPWSTR, DWORD);
using PFN_DrvEndDoc = BOOL(APIENTRY*)(SURFOBJ*, FLONG);
using PFN_DrvStartPage = BOOL(APIENTRY*)(SURFOBJ*);
using PFN_DrvSendPage = BOOL(APIENTRY*)(SURFOBJ*);
using PFN_DrvStartBanding = BOOL(APIENTRY*)(SURFOBJ*, POINTL*);
using PFN_DrvNextBand = BOOL(APIENTRY*)(SURFOBJ*, POINTL*);
using PFN_DrvEscape = ULONG(APIENTRY*)(SURFOBJ*, ULONG, ULONG, PVOID, ULONG, PVOID);
using PFN_DrvBitBlt = decltype(&EngBitBlt);
using PFN_DrvCopyBits = decltype(&EngCopyBits);
using PFN_DrvStretchBlt = decltype(&EngStretchBlt);
using PFN_DrvStretchBltROP = decltype(&EngStretchBltROP);
using PFN_DrvPaint = decltype(&EngPaint);
using PFN_DrvFillPath = decltype(&EngFillPath);
using PFN_DrvStrokePath = decltype(&EngStrokePath);
using PFN_DrvStrokeAndFillPath = decltype(&EngStrokeAndFillPath);
using PFN_DrvLineTo = decltype(&EngLineTo);
using PFN_DrvTextOut = decltype(&EngTextOut);

// Holds a loaded driver module and its function table, indexed by the INDEX_Drv values of
// winddi.h.
struct Driver {
    HMODULE module = nullptr;
    // Value-initialized to null, so a slot that is never filled reads as no hook.
    std::array<PFN, INDEX_LAST> hooks{};

    // Casts the slot to the caller's function type, as in Hook<PFN_DrvTextOut>(INDEX_DrvTextOut).
    // The cast checks nothing, so the type must match the index.
    template <class F>
    F Hook(ULONG index) const {
        // An index at or past the table's end gives null rather than reading outside the array, so
        // callers treat it like an empty slot.
        return index < hooks.size() ? reinterpret_cast<F>(hooks[index]) : nullptr;
    }
};

}  // namespace winplat::gdi
