// What the print host draws on a card page, through the application side of GDI.
#pragma once

#include <windows.h>

#include "RgbImage.h"

// The built-in test card: a title, colour patches, a grey ramp, lines, shapes and a photo-like
// gradient, laid out on a page of width x height device pixels.
void DrawTestCard(HDC dc, int width, int height, int cardNumber);

// The picture, as large as it fits on the page and centred.
void DrawPicture(HDC dc, int width, int height, const RgbImage& picture);
