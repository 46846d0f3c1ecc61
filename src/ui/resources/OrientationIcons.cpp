// The pictures beside the Paper page's orientation choices: a card standing upright (portrait)
// and lying on its side (landscape), dark outline on white with two printed lines, 32 x 32
// pixels of 24 bits.
#include "OrientationIcons.h"

namespace ui {
namespace {

struct Colour {
    uint8_t red, green, blue;
};
constexpr Colour kPaper = {255, 255, 255};
constexpr Colour kOutline = {40, 40, 40};
constexpr Colour kPrint = {0, 90, 170};

// A card of `width` x `height` pixels centred in the picture; rows counted from the top.
constexpr OrientationIcon Card(LONG width, LONG height) {
    constexpr LONG n = kOrientationIconSize;
    OrientationIcon icon{{sizeof(BITMAPINFOHEADER), n, n, 1, 24, BI_RGB,
                          static_cast<DWORD>(sizeof icon.bits), 0, 0, 0, 0},
                         {}};
    const LONG left = (n - width) / 2, top = (n - height) / 2;
    for (LONG y = 0; y < n; ++y) {
        for (LONG x = 0; x < n; ++x) {
            const bool inside = x >= left && x < left + width && y >= top && y < top + height;
            const bool edge =
                inside && (x == left || x == left + width - 1 || y == top || y == top + height - 1);
            const bool printed = inside && !edge && x > left + 2 && x < left + width - 3 &&
                                 (y == top + 4 || y == top + 7);
            const Colour c = edge ? kOutline : printed ? kPrint : kPaper;
            // Rows are stored bottom-up.
            uint8_t* p = icon.bits + (n - 1 - y) * kOrientationIconStride + 3 * x;
            p[0] = c.blue;
            p[1] = c.green;
            p[2] = c.red;
        }
    }
    return icon;
}

}  // namespace

constexpr OrientationIcon kPortraitIconDib = Card(18, 28);
constexpr OrientationIcon kLandscapeIconDib = Card(28, 18);

}  // namespace ui
