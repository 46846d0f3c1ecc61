// The launchers' icon: a card printer seen from the front, a printed card coming out of the slot
// in its top. Drawn on white, rows counted from the top.
#include "LauncherIcon.h"

namespace launcher {
namespace {

struct Colour {
    uint8_t red, green, blue;
};
constexpr Colour kBackground = {255, 255, 255};
constexpr Colour kOutline = {40, 40, 48};
constexpr Colour kCard = {250, 250, 250};
constexpr Colour kTop = {150, 152, 160};
constexpr Colour kBody = {96, 98, 110};
constexpr Colour kSlot = {16, 16, 20};
constexpr Colour kLamp = {0, 190, 70};
// The card's print: the ribbon's three colours in bands.
constexpr Colour kPrint[] = {{0, 160, 230}, {230, 0, 140}, {250, 210, 0}};

struct Box {
    LONG left, top, right, bottom;  // right and bottom are the last pixels inside
    constexpr bool Holds(LONG x, LONG y) const {
        return x >= left && x <= right && y >= top && y <= bottom;
    }
    constexpr bool Edge(LONG x, LONG y) const {
        return Holds(x, y) && (x == left || x == right || y == top || y == bottom);
    }
};
constexpr Box kCardBox = {9, 2, 22, 13};
constexpr Box kPrinterBox = {3, 13, 28, 27};
constexpr Box kSlotBox = {8, 13, 23, 13};  // in the printer's top edge, the card standing in it
constexpr Box kTopBox = {4, 14, 27, 17};
constexpr Box kLampBox = {23, 22, 25, 23};

constexpr Colour ColourAt(LONG x, LONG y) {
    if (kSlotBox.Holds(x, y)) return kSlot;
    if (kPrinterBox.Edge(x, y)) return kOutline;
    if (kTopBox.Holds(x, y)) return kTop;
    if (kLampBox.Holds(x, y)) return kLamp;
    if (kPrinterBox.Holds(x, y)) return kBody;
    if (kCardBox.Edge(x, y)) return kOutline;
    if (kCardBox.Holds(x, y)) {
        const LONG band = (y - kCardBox.top - 3) / 2;
        const bool printed = x > kCardBox.left + 1 && x < kCardBox.right - 1 && band >= 0 &&
                             band < 3 && y >= kCardBox.top + 3;
        return printed ? kPrint[band] : kCard;
    }
    return kBackground;
}

constexpr IconPicture Draw() {
    constexpr LONG n = kIconSize;
    IconPicture icon{{sizeof(BITMAPINFOHEADER), n, n, 1, 24, BI_RGB,
                      static_cast<DWORD>(sizeof icon.bits), 0, 0, 0, 0},
                     {}};
    for (LONG y = 0; y < n; ++y) {
        for (LONG x = 0; x < n; ++x) {
            const Colour c = ColourAt(x, y);
            uint8_t* p = icon.bits + (n - 1 - y) * kIconStride + 3 * x;  // rows bottom-up
            p[0] = c.blue;
            p[1] = c.green;
            p[2] = c.red;
        }
    }
    return icon;
}

}  // namespace

constexpr IconPicture kCardPrinterIcon = Draw();

}  // namespace launcher
