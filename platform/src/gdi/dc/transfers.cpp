// Transfers a program asks for: StretchDIBits, BitBlt and StretchBlt from a memory DC, PatBlt.
// Each becomes the hook GDI would call: DrvCopyBits for a plain copy at 1:1, DrvBitBlt for
// other raster operations at 1:1, DrvStretchBlt for a stretched copy and DrvStretchBltROP for
// a stretch with another raster operation.
#include <windows.h>

#include "dc.h"
#include "gdi/engine/clip.h"
#include "gdi/engine/rop.h"
#include "objects.h"
#include "source_image.h"

namespace winplat::gdi {
namespace {

// The DC's brush, or nothing for the null brush.
using Brush = std::optional<BRUSHOBJ>;

// Puts the rop3 in both bytes so the foreground and background operations agree and no mask is
// needed: a rop3 of 0xCC gives 0xCCCC, the value tested below as a plain copy.
ROP4 Rop4(DWORD rop) {
    ULONG rop3 = Rop3Of(rop);
    return rop3 | (rop3 << 8);
}

// A 1:1 transfer of `dest` (page coordinates) from `src` at `from`, trimmed to the band.
BOOL Blit(const Target& t, SURFOBJ* src, XLATEOBJ* xlate, RECTL dest, POINTL from, Brush brush,
          DWORD rop) {
    // Shifts dest into the target's coordinates, then trims it to the clip's bounds.
    RECTL band = t.Shift(dest);
    RECTL trimmed = Intersect(band, t.clip->rclBounds);
    if (IsEmpty(trimmed)) return TRUE;
    // The source point moves by as much as was trimmed from the left and top: a band left of -20
    // trimmed to 0 reads the source 20 pixels further right.
    POINTL source{from.x + (trimmed.left - band.left), from.y + (trimmed.top - band.top)};
    POINTL brushOrigin{0, 0};
    ROP4 rop4 = Rop4(rop);
    BRUSHOBJ* pbo = brush ? &*brush : nullptr;
    // DrvCopyBits is used only with a source and a plain copy; everything else, including PatBlt's
    // source-less call, goes to DrvBitBlt.
    if (src && rop4 == 0xCCCC) {
        auto copy = t.Hooked<PFN_DrvCopyBits>(HOOK_COPYBITS, INDEX_DrvCopyBits);
        return (copy ? copy : &EngCopyBits)(t.so, src, t.clip, xlate, &trimmed, &source);
    }
    auto blt = t.Hooked<PFN_DrvBitBlt>(HOOK_BITBLT, INDEX_DrvBitBlt);
    return (blt ? blt : &EngBitBlt)(t.so, src, nullptr, t.clip, xlate, &trimmed,
                                    src ? &source : nullptr, nullptr, pbo, &brushOrigin, rop4);
}

BOOL Stretch(const Target& t, SURFOBJ* src, XLATEOBJ* xlate, RECTL dest, RECTL from, int mode,
             Brush brush, DWORD rop) {
    // Unlike Blit, nothing is trimmed here; the clip object bounds the output, and both rectangles
    // go through unordered as given.
    RECTL band = t.Shift(dest);
    POINTL origin{0, 0};
    if (Rop4(rop) == 0xCCCC) {
        auto stretch = t.Hooked<PFN_DrvStretchBlt>(HOOK_STRETCHBLT, INDEX_DrvStretchBlt);
        // Passes no mask, no colour adjustment and a halftone origin of (0, 0).
        return (stretch ? stretch : &EngStretchBlt)(t.so, src, nullptr, t.clip, xlate, nullptr,
                                                    &origin, &band, &from, nullptr,
                                                    static_cast<ULONG>(mode));
    }
    auto rop4 = t.Hooked<PFN_DrvStretchBltROP>(HOOK_STRETCHBLTROP, INDEX_DrvStretchBltROP);
    return (rop4 ? rop4 : &EngStretchBltROP)(t.so, src, nullptr, t.clip, xlate, nullptr, &origin,
                                             &band, &from, nullptr, static_cast<ULONG>(mode),
                                             brush ? &*brush : nullptr, Rop4(rop));
}

// Draws the source onto the page, at 1:1 when the sizes agree and the rectangles are ordered.
BOOL Transfer(DeviceContext& dc, std::shared_ptr<SourceImage> image, RECTL dest, RECTL from,
              DWORD rop) {
    // A raster operation that needs a pattern with the null brush draws nothing and still reports
    // success.
    Brush brush = SolidBrushOf(dc);
    if (UsesPattern(Rop3Of(rop)) && !brush) return TRUE;
    int mode = dc.stretchMode;
    // Takes the 1:1 path only when sizes match and dest is ordered; a negative destination width
    // or height goes through Stretch.
    bool same = dest.right - dest.left == from.right - from.left &&
                dest.bottom - dest.top == from.bottom - from.top && dest.left <= dest.right &&
                dest.top <= dest.bottom;
    // The lambda holds the image by shared pointer, keeping its bitmap and any copied pixels alive
    // while the drawing can still run.
    return Draw(dc, [=](const Target& t) {
        if (same)
            return Blit(t, image->so(), image->xlate(), dest, {from.left, from.top}, brush, rop);
        return Stretch(t, image->so(), image->xlate(), dest, from, mode, brush, rop);
    });
}

// The memory bitmap selected into a source DC, or null (ERROR_INVALID_PARAMETER).
SURFOBJ* SourceBitmap(HDC hdcSrc) {
    DeviceContext* src = FindDC(hdcSrc);
    // Only a non-printer DC with a bitmap found for its selection can serve as a source.
    BitmapObject* b = src && !src->printer ? FindBitmap(src->bitmap) : nullptr;
    if (!b) SetLastError(ERROR_INVALID_PARAMETER);
    return b ? b->so : nullptr;
}

bool Fits(int a, int b) {
    // Checks both a and a + b, the sum formed in 64 bits so that int overflow cannot occur first.
    return InRange({a, int64_t{a} + b});
}

}  // namespace
}  // namespace winplat::gdi

using namespace winplat::gdi;

WINPLAT_API int WINAPI StretchDIBits(HDC hdc, int xDest, int yDest, int DestWidth, int DestHeight,
                                     int xSrc, int ySrc, int SrcWidth, int SrcHeight,
                                     const VOID* lpBits, const BITMAPINFO* lpbmi, UINT iUsage,
                                     DWORD rop) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc) return 0;
    // Only DIB_RGB_COLORS is accepted, so the colour table is always read as RGB quads.
    if (iUsage != DIB_RGB_COLORS || !Fits(xDest, DestWidth) || !Fits(yDest, DestHeight) ||
        !Fits(xSrc, SrcWidth) || !Fits(ySrc, SrcHeight)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Rows are copied when Records says the DC's drawing is recorded, so replay never reads the
    // program's buffer.
    auto image = SourceImage::FromDib(*dc, lpbmi, lpBits, Records(*dc));
    if (!image) return 0;
    // A bottom-up DIB counts its source rows from the bottom.
    LONG height = image->so()->sizlBitmap.cy;
    // For a bottom-up DIB, height 100, ySrc 10 and SrcHeight 20 give top 70, rows 70 to 90 of the
    // top-down view.
    LONG top = image->BottomUp() ? height - ySrc - SrcHeight : ySrc;
    RECTL from{xSrc, top, xSrc + SrcWidth, top + SrcHeight};
    RECTL dest{xDest, yDest, xDest + DestWidth, yDest + DestHeight};
    if (!Transfer(*dc, image, dest, from, rop)) return 0;
    // Reports the number of source rows, sign dropped.
    return SrcHeight < 0 ? -SrcHeight : SrcHeight;
}

WINPLAT_API BOOL WINAPI StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest,
                                   HDC hdcSrc, int xSrc, int ySrc, int wSrc, int hSrc, DWORD rop) {
    DeviceContext* dc = FindDC(hdcDest);
    if (!dc) return FALSE;
    if (!Fits(xDest, wDest) || !Fits(yDest, hDest) || !Fits(xSrc, wSrc) || !Fits(ySrc, hSrc)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    SURFOBJ* bitmap = SourceBitmap(hdcSrc);
    if (!bitmap) return FALSE;
    RECTL area{xSrc, ySrc, xSrc + wSrc, ySrc + hSrc};
    // FromBitmap needs an ordered area, while `from` below keeps the caller's direction.
    RECTL ordered{std::min(area.left, area.right), std::min(area.top, area.bottom),
                  std::max(area.left, area.right), std::max(area.top, area.bottom)};
    auto image = SourceImage::FromBitmap(bitmap, ordered);
    // StretchBlt succeeds here, whereas a failed FromDib makes StretchDIBits return 0.
    if (!image) return TRUE;  // nothing of the source lies in its bitmap
    POINTL o = image->Origin();
    // Source coordinates are made relative to the copy: an area starting at x 10 with origin 10
    // starts at 0.
    RECTL from{area.left - o.x, area.top - o.y, area.right - o.x, area.bottom - o.y};
    return Transfer(*dc, image, {xDest, yDest, xDest + wDest, yDest + hDest}, from, rop);
}

WINPLAT_API BOOL WINAPI BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1,
                               DWORD rop) {
    // A raster operation without a source never looks at hdcSrc.
    if (!UsesSource(Rop3Of(rop))) return PatBlt(hdc, x, y, cx, cy, rop);
    return StretchBlt(hdc, x, y, cx, cy, hdcSrc, x1, y1, cx, cy, rop);
}

WINPLAT_API BOOL WINAPI PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc) return FALSE;
    if (!Fits(x, w) || !Fits(y, h)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Brush brush = SolidBrushOf(*dc);
    if (UsesPattern(Rop3Of(rop)) && !brush) return TRUE;
    // Orders the rectangle so a negative width or height still fills the area, e.g. x 10 and w -4
    // give 6 to 10.
    RECTL dest{std::min(x, x + w), std::min(y, y + h), std::max(x, x + w), std::max(y, y + h)};
    return Draw(*dc, [=](const Target& t) {
        return Blit(t, nullptr, nullptr, dest, {0, 0}, brush, rop);
    });
}
