// Test controls of the GDI engine: fault injection for its surface and palette services, a
// look at the objects alive, and engine devices for drivers driven by hand.
#pragma once

#include <winplat/control/guard.h>

#include <winddi.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace winplat::control {

// The engine services a test can make fail.
enum class EngineCall {
    CreateBitmap,
    CreateDeviceSurface,
    AssociateSurface,
    LockSurface,
    MarkBandingSurface,
    EraseSurface,
    DeleteSurface,
    CreatePalette,
    DeletePalette,
};

// After `skip` further calls of `call` that succeed, the next `count` calls fail the way the
// service reports a failure (NULL or FALSE, last error ERROR_NOT_ENOUGH_MEMORY).
void FailEngineCall(EngineCall call, unsigned skip = 0, unsigned count = 1) WINPLAT_VISIBLE;
// Clears every fault and the call counts.
void ClearEngineFaults() WINPLAT_VISIBLE;
// Calls of `call` since the last ClearEngineFaults, failed ones included.
unsigned EngineCallCount(EngineCall call) WINPLAT_VISIBLE;

// Objects the engine holds now: a driver that releases what it made leaves these unchanged.
size_t LiveSurfaces() WINPLAT_VISIBLE;
size_t LivePalettes() WINPLAT_VISIBLE;

// What the engine knows of a surface.
struct SurfaceState {
    bool exists = false;
    bool device = false;   // made by EngCreateDeviceSurface
    bool banding = false;  // marked by EngMarkBandingSurface
    FLONG hooks = 0;       // from EngAssociateSurface
    HDEV hdev = nullptr;
    unsigned locks = 0;
};
SurfaceState InspectSurface(HSURF hsurf) WINPLAT_VISIBLE;

// The mode of a palette (PAL_RGB, ...), or 0 for no palette.
ULONG PaletteMode(HPALETTE hpal) WINPLAT_VISIBLE;

// An engine device, as GDI makes one for each device context: a driver's record (dhpdev)
// becomes the dhpdev of every surface associated with it.
HDEV CreateEngineDevice(DHPDEV dhpdev = nullptr) WINPLAT_VISIBLE;
void SetEngineDevicePdev(HDEV hdev, DHPDEV dhpdev) WINPLAT_VISIBLE;
void DeleteEngineDevice(HDEV hdev) WINPLAT_VISIBLE;

// Makes a clip object of EngCreateClip describe these rectangles (which must not overlap):
// DC_RECT for one, DC_COMPLEX for more.
void SetClipRects(CLIPOBJ* pco, const std::vector<RECTL>& rects) WINPLAT_VISIBLE;

// A pattern brush realised by the engine: width x height colours (0x00bbggrr, top row first),
// tiled from the brush origin of each call. It lives until DeletePatternBrush.
BRUSHOBJ* CreatePatternBrush(LONG width, LONG height, const uint32_t* colors) WINPLAT_VISIBLE;
void DeletePatternBrush(BRUSHOBJ* pbo) WINPLAT_VISIBLE;

// The family of the installed face that draws a font (its face name's substitute, or the face
// itself); empty when the handle is no font or no face can be read.
std::string FontFamily(HFONT font) WINPLAT_VISIBLE;

}  // namespace winplat::control
