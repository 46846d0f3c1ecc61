// Surfaces: engine-managed bitmaps and the driver's device surfaces, with their locks, hooks and
// banding marks.
#include <windows.h>

#include <cstring>
#include <limits>
#include <new>
#include <unordered_map>

#include "engine.h"
#include "pixels.h"

namespace winplat::gdi {
namespace {

// Owns every registered surface, keyed by its handle; erasing an entry destroys the Surface and
// any bits it allocated. Every access takes EngineMutex.
std::unordered_map<HSURF, std::unique_ptr<Surface>> surfaces;
// Starts at 1 and grows by one with each registered surface, so the first three surfaces get 1, 2
// and 3 as iUniq.
ULONG nextUniq = 1;

// The handle is the Surface's own address, stored in so.hsurf as well, so that FindSurface(const
// SURFOBJ*) can get back from a SURFOBJ to its Surface. Callers hold EngineMutex while it touches
// the map and the counter.
HSURF Register(std::unique_ptr<Surface> s) {
    HSURF h = reinterpret_cast<HSURF>(s.get());
    s->so.hsurf = h;
    s->so.iUniq = nextUniq++;
    surfaces.emplace(h, std::move(s));
    return h;
}

// Sets the thread's last error and gives false, so a BOOL entry point can fail in one statement.
bool Refuse(DWORD error) {
    SetLastError(error);
    return false;
}

}  // namespace

// Recursive, so that a function already holding it, such as EngAssociateSurface, can call
// FindSurface, which locks it again.
std::recursive_mutex& EngineMutex() {
    static std::recursive_mutex m;
    return m;
}

Surface* FindSurface(HSURF hsurf) {
    std::lock_guard lock(EngineMutex());
    auto it = surfaces.find(hsurf);
    return it == surfaces.end() ? nullptr : it->second.get();
}

// Accepts only the SURFOBJ embedded in the registered Surface itself: a copy that carries the same
// hsurf gives nullptr.
Surface* FindSurface(const SURFOBJ* pso) {
    if (!pso) return nullptr;
    Surface* s = FindSurface(pso->hsurf);
    return s && &s->so == pso ? s : nullptr;
}

// The bytes of one row with no padding; 0 for a format it does not know, which every caller here
// treats as invalid. For example 10 pixels at 1bpp take 2 bytes, 5 at 4bpp take 3, 5 at 24bpp take
// 15.
size_t MinimumRowBytes(ULONG iFormat, LONG cx) {
    size_t n = static_cast<size_t>(cx);
    switch (iFormat) {
        case BMF_1BPP:
            return (n + 7) / 8;
        case BMF_4BPP:
            return (n + 1) / 2;
        case BMF_8BPP:
            return n;
        case BMF_16BPP:
            return 2 * n;
        case BMF_24BPP:
            return 3 * n;
        case BMF_32BPP:
            return 4 * n;
        default:
            return 0;
    }
}

// The stride's magnitude is taken in 64 bits so that negating the most negative LONG cannot
// overflow; it must cover at least one row's pixels.
bool IsReadable(const SURFOBJ* so) {
    if (!so || !so->pvScan0 || so->sizlBitmap.cx <= 0 || so->sizlBitmap.cy <= 0) return false;
    size_t row = MinimumRowBytes(so->iBitmapFormat, so->sizlBitmap.cx);
    size_t stride = static_cast<size_t>(so->lDelta < 0 ? -int64_t{so->lDelta} : so->lDelta);
    return row != 0 && stride >= row;
}

}  // namespace winplat::gdi

using namespace winplat::gdi;

WINPLAT_API HBITMAP APIENTRY EngCreateBitmap(SIZEL sizl, LONG lWidth, ULONG iFormat, FLONG fl,
                                             PVOID pvBits) {
    if (FaultStrikes(EngineCall::CreateBitmap)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // lWidth is the stride in bytes and must hold a row: 3 pixels at 24bpp need at least 9.
    size_t rowBytes = sizl.cx > 0 ? MinimumRowBytes(iFormat, sizl.cx) : 0;
    if (rowBytes == 0 || sizl.cy <= 0 || lWidth <= 0 || static_cast<size_t>(lWidth) < rowBytes) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Computed in 64 bits from positive values; anything over a ULONG is refused because cjBits
    // holds the size as a ULONG.
    uint64_t size = uint64_t{static_cast<ULONG>(lWidth)} * static_cast<ULONG>(sizl.cy);
    if (size > std::numeric_limits<ULONG>::max()) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto s = std::make_unique<Surface>();
    // Only bits allocated here are owned by the Surface; the nothrow new gives null instead of
    // throwing when memory runs out.
    if (!pvBits) {
        s->bits.reset(new (std::nothrow) BYTE[size]);
        if (!s->bits) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        if (!(fl & BMF_NOZEROINIT)) std::memset(s->bits.get(), 0, size);
        pvBits = s->bits.get();
    }
    SURFOBJ& so = s->so;
    so.sizlBitmap = sizl;
    so.cjBits = static_cast<ULONG>(size);
    so.pvBits = pvBits;
    so.iBitmapFormat = iFormat;
    so.iType = STYPE_BITMAP;
    so.fjBitmap = static_cast<USHORT>(fl & BMF_TOPDOWN);
    // A bottom-up bitmap keeps row 0 in the last lWidth bytes and steps back: with lWidth 12 and
    // cy 4, size is 48 and pvScan0 is pvBits + 36, lDelta -12.
    if (fl & BMF_TOPDOWN) {
        so.pvScan0 = pvBits;
        so.lDelta = lWidth;
    } else {
        so.pvScan0 = static_cast<BYTE*>(pvBits) + (size - static_cast<ULONG>(lWidth));
        so.lDelta = -lWidth;
    }
    std::lock_guard lock(EngineMutex());
    return reinterpret_cast<HBITMAP>(Register(std::move(s)));
}

WINPLAT_API HSURF APIENTRY EngCreateDeviceSurface(DHSURF dhsurf, SIZEL sizl, ULONG iFormatCompat) {
    if (FaultStrikes(EngineCall::CreateDeviceSurface)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // A device surface has no bits, so its format is checked only through the row bytes of a
    // single pixel.
    if (sizl.cx <= 0 || sizl.cy <= 0 || MinimumRowBytes(iFormatCompat, 1) == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto s = std::make_unique<Surface>();
    s->device = true;
    s->so.dhsurf = dhsurf;
    s->so.sizlBitmap = sizl;
    s->so.iBitmapFormat = iFormatCompat;
    s->so.iType = STYPE_DEVICE;
    std::lock_guard lock(EngineMutex());
    return Register(std::move(s));
}

WINPLAT_API BOOL APIENTRY EngAssociateSurface(HSURF hsurf, HDEV hdev, FLONG flHooks) {
    if (FaultStrikes(EngineCall::AssociateSurface)) return Refuse(ERROR_NOT_ENOUGH_MEMORY);
    std::lock_guard lock(EngineMutex());
    Surface* s = FindSurface(hsurf);
    DHPDEV dhpdev = nullptr;
    // DevicePdev also supplies the driver's dhpdev, which fails for an unknown hdev.
    if (!s || !DevicePdev(hdev, &dhpdev)) return Refuse(ERROR_INVALID_HANDLE);
    s->so.hdev = hdev;
    s->so.dhpdev = dhpdev;
    s->hooks = flHooks;
    return TRUE;
}

WINPLAT_API SURFOBJ* APIENTRY EngLockSurface(HSURF hsurf) {
    if (FaultStrikes(EngineCall::LockSurface)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    std::lock_guard lock(EngineMutex());
    Surface* s = FindSurface(hsurf);
    if (!s) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // Only counts locks; it does not wait for or refuse a surface that is already locked.
    ++s->locks;
    return &s->so;
}

WINPLAT_API VOID APIENTRY EngUnlockSurface(SURFOBJ* pso) {
    std::lock_guard lock(EngineMutex());
    Surface* s = FindSurface(pso);
    if (s && s->locks > 0) --s->locks;
}

WINPLAT_API BOOL APIENTRY EngMarkBandingSurface(HSURF hsurf) {
    if (FaultStrikes(EngineCall::MarkBandingSurface)) return Refuse(ERROR_NOT_ENOUGH_MEMORY);
    std::lock_guard lock(EngineMutex());
    Surface* s = FindSurface(hsurf);
    if (!s) return Refuse(ERROR_INVALID_HANDLE);
    s->banding = true;
    return TRUE;
}

WINPLAT_API BOOL APIENTRY EngEraseSurface(SURFOBJ* pso, RECTL* prcl, ULONG iColor) {
    if (FaultStrikes(EngineCall::EraseSurface)) return Refuse(ERROR_NOT_ENOUGH_MEMORY);
    // Formats below 8bpp are refused because the fill works in whole bytes per pixel.
    if (!prcl || !IsReadable(pso) || pso->iBitmapFormat < BMF_8BPP)
        return Refuse(ERROR_INVALID_PARAMETER);
    // The rectangle is clipped to the bitmap; if nothing is left the call succeeds without
    // writing.
    LONG left = std::max(prcl->left, LONG{0}), top = std::max(prcl->top, LONG{0});
    LONG right = std::min(prcl->right, pso->sizlBitmap.cx);
    LONG bottom = std::min(prcl->bottom, pso->sizlBitmap.cy);
    if (left >= right || top >= bottom) return TRUE;
    size_t bytes = MinimumRowBytes(pso->iBitmapFormat, 1);
    size_t span = static_cast<size_t>(right - left) * bytes;
    // The first row is filled pixel by pixel (or at once when every byte of the colour is the
    // same, as for white); the other rows copy it.
    BYTE* first = Row(*pso, top) + static_cast<size_t>(left) * bytes;
    // The colour's bytes in memory order; the first `bytes` of them form one pixel.
    BYTE color[4];
    std::memcpy(color, &iColor, sizeof color);
    bool uniform = true;
    // At 8bpp the loop never runs, so any colour is uniform; at 32bpp 0x00FFFFFF is not, its top
    // byte being 0.
    for (size_t k = 1; k < bytes; ++k) uniform = uniform && color[k] == color[0];
    if (uniform) {
        std::memset(first, color[0], span);
    } else {
        for (size_t at = 0; at < span; at += bytes) std::memcpy(first + at, color, bytes);
    }
    for (LONG y = top + 1; y < bottom; ++y)
        std::memcpy(Row(*pso, y) + static_cast<size_t>(left) * bytes, first, span);
    return TRUE;
}

WINPLAT_API BOOL APIENTRY EngDeleteSurface(HSURF hsurf) {
    if (FaultStrikes(EngineCall::DeleteSurface)) return Refuse(ERROR_NOT_ENOUGH_MEMORY);
    std::lock_guard lock(EngineMutex());
    // The handle is unknown afterwards, so a second delete fails with ERROR_INVALID_HANDLE.
    if (surfaces.erase(hsurf) == 0) return Refuse(ERROR_INVALID_HANDLE);
    return TRUE;
}

namespace winplat::gdi {

// The number of surfaces still registered.
size_t LiveSurfaces() {
    std::lock_guard lock(EngineMutex());
    return surfaces.size();
}

}  // namespace winplat::gdi
