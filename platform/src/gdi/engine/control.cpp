// The engine's control calls: faults of its surface and palette services, a look at the objects
// alive, engine devices for drivers driven by hand, clip regions and pattern brushes.
#include <winplat/control/gdi.h>

#include "brushes.h"
#include "clip.h"
#include "engine.h"

namespace winplat::control {

void FailEngineCall(EngineCall call, unsigned skip, unsigned count) {
    gdi::FailEngineCall(call, skip, count);
}

void ClearEngineFaults() {
    gdi::ClearEngineFaults();
}

unsigned EngineCallCount(EngineCall call) {
    return gdi::EngineCallCount(call);
}

size_t LiveSurfaces() {
    return gdi::LiveSurfaces();
}

size_t LivePalettes() {
    return gdi::LivePalettes();
}

// Holds the engine mutex while the fields are copied, so the surface cannot change or be deleted
// halfway through. An unknown handle returns a default SurfaceState with exists left false.
SurfaceState InspectSurface(HSURF hsurf) {
    std::lock_guard lock(gdi::EngineMutex());
    SurfaceState state;
    if (const gdi::Surface* s = gdi::FindSurface(hsurf)) {
        state.exists = true;
        state.device = s->device;
        state.banding = s->banding;
        state.hooks = s->hooks;
        state.hdev = s->so.hdev;
        state.locks = s->locks;
    }
    return state;
}

ULONG PaletteMode(HPALETTE hpal) {
    return gdi::PaletteMode(hpal);
}

// The handle returned is the address of the new device record. It stays valid until
// DeleteEngineDevice is called with it.
HDEV CreateEngineDevice(DHPDEV dhpdev) {
    return gdi::CreateEngineDevice(dhpdev);
}

void SetEngineDevicePdev(HDEV hdev, DHPDEV dhpdev) {
    gdi::SetEngineDevicePdev(hdev, dhpdev);
}

void DeleteEngineDevice(HDEV hdev) {
    gdi::DeleteEngineDevice(hdev);
}

void SetClipRects(CLIPOBJ* pco, const std::vector<RECTL>& rects) {
    gdi::SetClipRegion(pco, rects);
}

BRUSHOBJ* CreatePatternBrush(LONG width, LONG height, const uint32_t* colors) {
    return gdi::CreatePatternBrush(width, height, colors);
}

void DeletePatternBrush(BRUSHOBJ* pbo) {
    gdi::DeletePatternBrush(pbo);
}

}  // namespace winplat::control
