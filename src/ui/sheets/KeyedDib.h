// Drawing a packed device-independent bitmap (information header, colour table, pixels) with
// its key colour transparent: the colour of its first stored pixel. A bitmap without a colour
// table has no key and is drawn unchanged.
#pragma once

#include <windows.h>

namespace ui {

// Draws the bitmap at (x, y) in its own size.
void DrawKeyedDib(HDC dc, int x, int y, const BITMAPINFOHEADER& dib);

}  // namespace ui
