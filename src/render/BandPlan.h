// How the page surface is cut into bands: the band count estimate for a 16 MiB band bitmap and
// the layout of the bands for a requested count.
#pragma once

#include <windows.h>

namespace render {

inline constexpr LONG kMaxBands = 128;
inline constexpr LONG kBandOrderPortrait = 0x11;   // horizontal bands, top to bottom
inline constexpr LONG kBandOrderLandscape = 0x22;  // vertical strips, right to left

struct BandPlan {
    LONG estimate;
    LONG maxBands;
    LONG byteAlignment;
    LONG heightGranularity;
    LONG bandOrder;
    BOOL alignedWidth;
};

struct BandRecord {
    LONG originX;
    LONG originY;
    LONG allocWidth;
    LONG allocHeight;
    LONG width;
    LONG height;
    LONG rowBytes;
    LONG active;
};

// The bands of one layout: the band bitmap's size and row bytes, the rectangle that erases it,
// and the bands in the order GDI draws them.
struct BandLayout {
    LONG allocWidth;
    LONG allocHeight;
    LONG rowBytes;
    RECTL bandRect;
    LONG count;
    BandRecord bands[kMaxBands];
};

// Bands of at most 16 MiB of 32-bit aligned 24-bit rows for a w x h surface, within 1..128.
LONG EstimateBandCount(UINT width, UINT height);

BandPlan InitBandPlan(UINT pageWidth, UINT pageHeight, LONG orientation);

// Lays out `n` requested bands over the width x height surface in the plan's band order.
// Fails (FALSE) when the surface is empty or the layout would need more than 128 bands.
BOOL LayoutBands(const BandPlan& plan, LONG n, UINT width, UINT height, BandLayout* layout);

}  // namespace render
