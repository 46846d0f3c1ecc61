// Copies of transfer sources in engine bitmaps.
#include "source_image.h"

#include <cstring>

#include "gdi/engine/clip.h"

namespace winplat::gdi {
namespace {

// Upper bound on the width and on either sign of height that FromDib accepts (65536), so that the
// row-size arithmetic stays well inside 64 bits.
constexpr LONG kLargestSide = 1 << 16;
// Upper bound, in bytes, on stride times height; a header within kLargestSide on each side can
// still exceed it and is refused.
constexpr uint64_t kLargestImage = uint64_t{1} << 30;

// Maps a DIB bit count to an engine bitmap format; any other count, such as 16, gives 0, which
// FromDib treats as unreadable.
ULONG FormatOf(WORD bitCount) {
    switch (bitCount) {
        case 1:
            return BMF_1BPP;
        case 4:
            return BMF_4BPP;
        case 8:
            return BMF_8BPP;
        case 24:
            return BMF_24BPP;
        case 32:
            return BMF_32BPP;
        default:
            return 0;
    }
}

}  // namespace

// The surface is unlocked before the bitmap is deleted; bitmap_ can be set while so_ is null when
// the lock failed, so each is checked on its own.
SourceImage::~SourceImage() {
    if (so_) EngUnlockSurface(so_);
    if (bitmap_) EngDeleteSurface(reinterpret_cast<HSURF>(bitmap_));
}

std::shared_ptr<SourceImage> SourceImage::FromDib(const DeviceContext& dst, const BITMAPINFO* bmi,
                                                  const void* bits, bool copy) {
    const BITMAPINFOHEADER* h = bmi ? &bmi->bmiHeader : nullptr;
    ULONG format = h ? FormatOf(h->biBitCount) : 0;
    if (!h || !bits || h->biSize < sizeof(BITMAPINFOHEADER) || h->biPlanes != 1 ||
        h->biCompression != BI_RGB || format == 0 || h->biWidth <= 0 || h->biHeight == 0 ||
        h->biWidth > kLargestSide || h->biHeight > kLargestSide || h->biHeight < -kLargestSide) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // A negative biHeight marks a top-down DIB; the engine bitmap always gets the positive row
    // count.
    LONG width = h->biWidth, height = h->biHeight < 0 ? -h->biHeight : h->biHeight;
    // Rows are padded to a multiple of four bytes: width 10 at 24 bits gives (240 + 31) / 32 = 8
    // words, so 32 bytes rather than 30.
    uint64_t stride = ((uint64_t{static_cast<ULONG>(width)} * h->biBitCount + 31) / 32) * 4;
    // Worked in 64 bits: at the largest side and 32 bits a pixel the stride is 262144 bytes, and
    // times 65536 rows it would overflow 32 bits.
    if (stride * static_cast<ULONG>(height) > kLargestImage) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::shared_ptr<SourceImage> image(new SourceImage);
    image->bottomUp_ = h->biHeight > 0;
    const BYTE* rows = static_cast<const BYTE*>(bits);
    // With a copy the bitmap points into pixels_, which the image owns; without one it points at
    // the caller's rows, which must outlive the image.
    if (copy) {
        image->pixels_.assign(rows, rows + stride * static_cast<ULONG>(height));
        rows = image->pixels_.data();
    }
    // BMF_TOPDOWN is passed only for a negative biHeight, so a bottom-up DIB keeps its bottom row
    // first in memory.
    image->bitmap_ = EngCreateBitmap({width, height}, static_cast<LONG>(stride), format,
                                     image->bottomUp_ ? 0 : BMF_TOPDOWN, const_cast<BYTE*>(rows));
    image->so_ = image->bitmap_ ? EngLockSurface(reinterpret_cast<HSURF>(image->bitmap_)) : nullptr;
    // A failed create or lock returns null without setting a last error; the destructor releases
    // whatever was made.
    if (!image->so_) return nullptr;
    if (h->biBitCount <= 8) {
        // Every index the pixels can hold gets an entry, e.g. 256 for 8 bits, so no index reads
        // past the table.
        ULONG entries = 1u << h->biBitCount;
        // A biClrUsed of 0 or of at least `entries` means a full table; a 4-bit DIB with biClrUsed
        // 3 reads 3 colours and leaves the other 13 at the device colour of black.
        ULONG used = h->biClrUsed && h->biClrUsed < entries ? h->biClrUsed : entries;
        // The colour table follows the header at biSize bytes, so a larger header version still
        // finds it.
        const auto* quads =
            reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(bmi) + h->biSize);
        image->table_.assign(entries, DeviceColor(dst, 0));
        for (ULONG i = 0; i < used; ++i)
            image->table_[i] =
                DeviceColor(dst, RGB(quads[i].rgbRed, quads[i].rgbGreen, quads[i].rgbBlue));
        // The translation refers to table_, which lives as long as the image.
        image->xlate_ = {0, XO_TABLE, PAL_INDEXED, PAL_RGB, entries, image->table_.data()};
    } else {
        // DIB pixels hold blue in their low byte; a PAL_BGR device takes them as they are.
        bool same = dst.printer && DeviceColor(dst, RGB(0, 0, 0xFF)) == 0xFF;
        // With a flag of 0 the BGR source is converted to the device layout; XO_TRIVIAL passes
        // pixels through unchanged.
        image->xlate_ = {0, same ? FLONG{XO_TRIVIAL} : 0, PAL_BGR, PAL_RGB, 0, nullptr};
    }
    return image;
}

// Copies the area as 24-bit top-down rows, reading three bytes a pixel from the source bitmap.
std::shared_ptr<SourceImage> SourceImage::FromBitmap(SURFOBJ* so, RECTL area) {
    area = Intersect(area, {0, 0, so->sizlBitmap.cx, so->sizlBitmap.cy});
    // Null when the area misses the bitmap, and also when the engine bitmap cannot be made or
    // locked.
    if (IsEmpty(area)) return nullptr;
    LONG width = area.right - area.left, height = area.bottom - area.top;
    // Rounds three bytes a pixel up to four: width 5 gives 15 + 3 = 18, masked to 16.
    LONG stride = (3 * width + 3) & ~3;
    std::shared_ptr<SourceImage> image(new SourceImage);
    // The copy starts at the area's corner, so callers subtract origin_ from source coordinates.
    image->origin_ = {area.left, area.top};
    image->pixels_.resize(static_cast<size_t>(stride) * height);
    // Each source row is found through lDelta, widened so a large or negative row offset does not
    // overflow int.
    for (LONG y = 0; y < height; ++y)
        std::memcpy(image->pixels_.data() + static_cast<size_t>(y) * stride,
                    static_cast<BYTE*>(so->pvScan0) +
                        static_cast<ptrdiff_t>(area.top + y) * so->lDelta + 3 * area.left,
                    3 * static_cast<size_t>(width));
    image->bitmap_ =
        EngCreateBitmap({width, height}, stride, BMF_24BPP, BMF_TOPDOWN, image->pixels_.data());
    image->so_ = image->bitmap_ ? EngLockSurface(reinterpret_cast<HSURF>(image->bitmap_)) : nullptr;
    if (!image->so_) return nullptr;
    image->xlate_ = {0, XO_TRIVIAL, PAL_RGB, PAL_RGB, 0, nullptr};
    return image;
}

}  // namespace winplat::gdi
