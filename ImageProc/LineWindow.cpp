/*
 * Derives, from width, line length and shift, where image pixels land in the ring and energy lines
 * and which of them fall on the line, and checks the block's limits before the pipeline runs.
 */
#include "LineWindow.h"

#include <algorithm>

namespace ipxv20p {

LineWindow ComputeLineWindow(uint16_t width, uint16_t lineLength, int16_t shift) {
    LineWindow window;
    // L 2048, W 2000, shift -30: offset 24, base -6, firstPixel 6, start 0, count 1994.
    window.offset = (lineLength - width) / 2;
    const int base = window.offset + shift;  // energy position of image pixel 0
    window.firstPixel = std::max(0, -base);
    window.start = std::max(0, base);
    const int cutRight = std::max(0, base + width - kMaxLineLength);
    window.count = width - window.firstPixel - cutRight;
    if (window.count <= 0) return {window.offset, 0, 0, 0};  // the image lies off the line
    return window;
}

bool HasValidGeometry(const ImageParam& param) {
    if (param.imageWidth < 1 || param.imageWidth > param.lineLength ||
        param.lineLength > kMaxLineLength || param.imageHeight < 1) {
        return false;
    }
    for (int panel = 0; panel < kPanelCount; ++panel) {
        if (param.energyLimit[panel] > kMaxEnergy) return false;
    }
    return true;
}

}  // namespace ipxv20p
