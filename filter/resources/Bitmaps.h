// The module's bitmaps as packed device-independent bitmaps (an information header followed by
// bottom-up rows of blue, green, red, each padded to 4 bytes), the form of a bitmap resource.
#pragma once

#include <windows.h>

#include <cstdint>

#include "DibRows.h"

namespace filter {

template <LONG Width, LONG Height>
struct PackedDib {
    BITMAPINFOHEADER header;
    uint8_t bits[DibStride(Width) * Height];
};

using SampleDib = PackedDib<120, 90>;
using SampleWithoutTopRowsDib = PackedDib<120, 88>;
using SwatchDib = PackedDib<10, 10>;

extern const SampleDib kSampleDib;                              // bitmap 158
extern const SampleWithoutTopRowsDib kSampleWithoutTopRowsDib;  // bitmap 162
// Bitmaps 163 to 168: blue, yellow, red, magenta, green, cyan.
extern const SwatchDib kSwatchDibs[6];

}  // namespace filter
