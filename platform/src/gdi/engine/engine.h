// The engine's object tables: surfaces, palettes and devices, shared by its services and by
// the application side. Every table is guarded by EngineMutex().
#pragma once

#include <winddi.h>
#include <winplat/control/gdi.h>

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

// The driver record of an engine device; false for a handle that names no device.
bool DevicePdev(HDEV hdev, DHPDEV* dhpdev);

// True when a test has made this call of `call` fail; counts the call either way.
bool FaultStrikes(control::EngineCall call);

// The number of bytes a row of `cx` pixels of a bitmap format needs, or 0 for an unknown format.
size_t MinimumRowBytes(ULONG iFormat, LONG cx);

}  // namespace winplat::gdi
