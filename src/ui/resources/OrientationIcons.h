// The pictures beside the Paper page's orientation choices, icons 111 and 112 of the module's
// resource table: packed device-independent bitmaps, the form of an icon resource here.
#pragma once

#include <windows.h>

#include <cstdint>

namespace ui {

inline constexpr LONG kOrientationIconSize = 32;
inline constexpr size_t kOrientationIconStride = (kOrientationIconSize * 3 + 3) / 4 * 4;

struct OrientationIcon {
    BITMAPINFOHEADER header;
    uint8_t bits[kOrientationIconStride * kOrientationIconSize];
};

extern const OrientationIcon kPortraitIconDib;   // icon 111
extern const OrientationIcon kLandscapeIconDib;  // icon 112

}  // namespace ui
