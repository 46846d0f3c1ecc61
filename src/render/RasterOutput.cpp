#include "RasterOutput.h"

#include <cstring>

bool IsTurnedPaper(LONG paperId) {
    switch (paperId) {
        case 276:
        case 277:
        case 282:
        case 283:
            return true;
        default:
            return paperId >= 286 && paperId <= 291;
    }
}

void WriteRaster(const RasterSource& s, PrinterWriter& writer) {
    const UINT W = s.pageWidth;
    const UINT H = s.pageHeight;
    const size_t rowBytes = 3 * static_cast<size_t>(W);
    if (IsTurnedPaper(s.paperId)) {
        // Line i is column i of the page, from the bottom row up to the top row.
        const UINT lineBytes = 3 * H;
        if (lineBytes > s.lineBufferSize) return;
        for (UINT i = 0; i < W; ++i) {
            const BYTE* pixel = s.pageImage + (H - 1) * rowBytes + 3 * i;
            BYTE* out = s.lineBuffer;
            for (UINT y = 0; y < H; ++y, pixel -= rowBytes, out += 3) {
                out[0] = pixel[0];
                out[1] = pixel[1];
                out[2] = pixel[2];
            }
            WriteBytes(writer, s.lineBuffer, lineBytes);
        }
        return;
    }
    const UINT lineBytes = 3 * W;
    if (lineBytes > s.lineBufferSize) return;
    for (UINT i = 0; i < H; ++i) {
        if (s.orientation == DMORIENT_PORTRAIT) {
            std::memcpy(s.lineBuffer, s.pageImage + i * rowBytes, lineBytes);
        } else {
            // Turned by 180 degrees: the rows from the bottom, each from its right end.
            const BYTE* row = s.pageImage + (H - 1 - i) * rowBytes;
            for (UINT x = 0; x < W; ++x)
                std::memcpy(s.lineBuffer + 3 * x, row + 3 * (W - 1 - x), 3);
        }
        WriteBytes(writer, s.lineBuffer, lineBytes);
    }
}
