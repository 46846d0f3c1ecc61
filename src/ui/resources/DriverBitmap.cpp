// A card printer seen from the front: a grey body with a dark slot, a blue card coming out of
// its top, on the key colour.
#include "DriverBitmap.h"

namespace ui {
namespace {

enum Colour : BYTE { kKey, kBody, kEdge, kCard, kSlot };

// The colour of the pixel at (x, y), y counted from the top.
constexpr BYTE PixelAt(LONG x, LONG y) {
    if (x >= 12 && x < 47 && y >= 8 && y < 30) return kCard;
    if (x >= 10 && x < 49 && y >= 30 && y < 33) return kSlot;
    if (x >= 4 && x < 55 && y >= 30 && y < 86)
        return (x == 4 || x == 54 || y == 85 || y == 30) ? kEdge : kBody;
    return kKey;
}

constexpr DriverDib MakeDib() {
    DriverDib dib{};
    dib.header = {sizeof(BITMAPINFOHEADER),
                  kDriverBitmapWidth,
                  kDriverBitmapHeight,
                  1,
                  8,
                  BI_RGB,
                  sizeof dib.bits,
                  0,
                  0,
                  256,
                  0};
    dib.colours[kKey] = {255, 0, 255, 0};
    dib.colours[kBody] = {192, 192, 192, 0};
    dib.colours[kEdge] = {64, 64, 64, 0};
    dib.colours[kCard] = {200, 120, 40, 0};
    dib.colours[kSlot] = {0, 0, 0, 0};
    // Rows bottom-up.
    for (LONG row = 0; row < kDriverBitmapHeight; ++row)
        for (LONG x = 0; x < kDriverBitmapWidth; ++x)
            dib.bits[row * kDriverBitmapStride + x] = PixelAt(x, kDriverBitmapHeight - 1 - row);
    return dib;
}

}  // namespace

constexpr DriverDib kDriverDib = MakeDib();

}  // namespace ui
