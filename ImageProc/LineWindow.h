// Where the image sits in a ring line and in an energy line, and which of its pixels a line
// step processes.
#pragma once

#include <cstdint>

#include "ImageParam.h"
#include "Limits.h"

namespace ipxv20p {

struct LineWindow {
    int offset = 0;      // ring position of image pixel 0: (L - W) / 2
    int firstPixel = 0;  // image pixel of the window's first place
    int start = 0;       // energy position of the window's first place
    int count = 0;       // pixels in the window; 0 when the shift moves the image off the line
};

LineWindow ComputeLineWindow(uint16_t width, uint16_t lineLength, int16_t shift);

// The block describes something the pipeline can process: 1 <= W <= L <= 2048, H >= 1 and no
// used panel's energy limit above 1023.
bool HasValidGeometry(const ImageParam& param);

}  // namespace ipxv20p
