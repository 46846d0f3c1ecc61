// The engine's object tables: surfaces, palettes and devices, shared by its services, by the
// application side and by the engine's control calls (control.cpp), with the faults a test
// injects. Every table is guarded by EngineMutex().
#pragma once

#include <winddi.h>
#include <winplat/control/gdi.h>

#include <cstddef>
#include <memory>
#include <mutex>

namespace winplat::gdi {

std::recursive_mutex& EngineMutex();

struct Surface {
    SURFOBJ so{};
    std::unique_ptr<BYTE[]> bits;  // the pixels, when the engine allocated them
    bool device = false;
    bool banding = false;
    FLONG hooks = 0;
    unsigned locks = 0;
};

// The surface behind a handle or a surface object, or nullptr.
Surface* FindSurface(HSURF hsurf);
Surface* FindSurface(const SURFOBJ* pso);

// How many surfaces and palettes the engine holds now.
size_t LiveSurfaces();
size_t LivePalettes();

// The mode of a palette (PAL_RGB, ...), or 0 for no palette.
ULONG PaletteMode(HPALETTE hpal);

// An engine device, as GDI makes one for each device context: its driver record (dhpdev)
// becomes the dhpdev of every surface associated with it.
HDEV CreateEngineDevice(DHPDEV dhpdev = nullptr);
void SetEngineDevicePdev(HDEV hdev, DHPDEV dhpdev);
void DeleteEngineDevice(HDEV hdev);
// The driver record of an engine device; false for a handle that names no device.
bool DevicePdev(HDEV hdev, DHPDEV* dhpdev);

using control::EngineCall;

// True when a test has made this call of `call` fail; counts the call either way.
bool FaultStrikes(EngineCall call);
// After `skip` further calls of `call` that succeed, the next `count` calls fail.
void FailEngineCall(EngineCall call, unsigned skip, unsigned count);
// Clears every fault and the call counts.
void ClearEngineFaults();
// Calls of `call` since the last ClearEngineFaults, failed ones included.
unsigned EngineCallCount(EngineCall call);

// The number of bytes a row of `cx` pixels of a bitmap format needs, or 0 for an unknown format.
size_t MinimumRowBytes(ULONG iFormat, LONG cx);

}  // namespace winplat::gdi
