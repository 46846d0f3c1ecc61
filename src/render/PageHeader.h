// The 22-byte header in front of every page's raster in the printer data stream.
#pragma once

#include <windows.h>

namespace render {

inline constexpr size_t kPageHeaderSize = 22;

// The page's settings that the header announces.
struct PageHeaderValues {
    LONG copyCount;
    LONG paperId;
    LONG density;
    LONG tone;
    LONG trailEdgeCorrection;
    LONG rotate180;
    LONG paperCut;
};

// Fills the 22 bytes; multi-byte fields are little-endian at odd offsets, written byte by byte.
void BuildPageHeader(const PageHeaderValues& values, BYTE (&header)[kPageHeaderSize]);

}  // namespace render
