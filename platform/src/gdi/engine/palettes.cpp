// Palettes: the colour layout of a device or bitmap (indexed, bit fields, RGB or BGR bytes).
#include <windows.h>

#include <memory>
#include <unordered_map>

#include "engine.h"

namespace winplat::gdi {
namespace {

// Only the mode is kept. The colour table and masks given to EngCreatePalette are checked but not
// stored.
struct Palette {
    ULONG mode = 0;
};

// Keyed by each record's own address, which is also the handle given out.
std::unordered_map<HPALETTE, std::unique_ptr<Palette>> palettes;

}  // namespace
}  // namespace winplat::gdi

using namespace winplat::gdi;

WINPLAT_API HPALETTE APIENTRY EngCreatePalette(ULONG iMode, ULONG cColors, ULONG* pulColors,
                                               FLONG flRed, FLONG flGreen, FLONG flBlue) {
    // An injected fault fails the call before any argument is checked, as an allocation failure
    // would. FaultStrikes counts the call either way.
    if (winplat::gdi::FaultStrikes(EngineCall::CreatePalette)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // The RGB, BGR and bit-field modes need no colour table. An indexed palette needs between 1
    // and 256 colours and a non-null table.
    bool known = iMode == PAL_RGB || iMode == PAL_BGR || iMode == PAL_BITFIELDS ||
                 (iMode == PAL_INDEXED && cColors > 0 && cColors <= 256 && pulColors);
    if (!known) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto p = std::make_unique<Palette>();
    p->mode = iMode;
    HPALETTE h = reinterpret_cast<HPALETTE>(p.get());
    // The record is built before the lock is taken, since only the map insertion touches shared
    // state.
    std::lock_guard lock(EngineMutex());
    palettes.emplace(h, std::move(p));
    return h;
}

WINPLAT_API BOOL APIENTRY EngDeletePalette(HPALETTE hpal) {
    if (winplat::gdi::FaultStrikes(EngineCall::DeletePalette)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    std::lock_guard lock(EngineMutex());
    // erase returns 0 for any handle not in the map, including null and a palette already deleted.
    // Such a handle fails with ERROR_INVALID_HANDLE.
    if (palettes.erase(hpal) == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

namespace winplat::gdi {

size_t LivePalettes() {
    std::lock_guard lock(EngineMutex());
    return palettes.size();
}

ULONG PaletteMode(HPALETTE hpal) {
    std::lock_guard lock(EngineMutex());
    auto it = palettes.find(hpal);
    return it == palettes.end() ? 0 : it->second->mode;
}

}  // namespace winplat::gdi
