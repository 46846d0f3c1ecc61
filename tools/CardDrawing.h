// What the print host draws on a card page, through the application side of GDI.
#pragma once

#include <windows.h>

#include <vector>

#include "RgbImage.h"

namespace printhost {

// A picture as the 24-bit top-down DIB that StretchDIBits takes (rows of blue, green, red,
// padded to 4 bytes), made once for all the cards it is printed on.
struct PictureDib {
    explicit PictureDib(const RgbImage& image);
    int width, height;
    BITMAPINFO info{};
    std::vector<uint8_t> bits;
};

// The built-in test card: a title, colour patches, a grey ramp, lines, shapes and a photo-like
// gradient, laid out on a page of width x height device pixels.
void DrawTestCard(HDC dc, int width, int height, int cardNumber);

// The picture, as large as it fits on the page and centred.
void DrawPicture(HDC dc, int width, int height, const PictureDib& picture);

}  // namespace printhost
