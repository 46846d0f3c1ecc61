#include "RasterOutput.h"

#include <algorithm>
#include <cstring>

namespace render {
namespace {

// Raster lines assembled together in the line buffer.
constexpr UINT kLinesAtOnce = 8;

}  // namespace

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
        // Line i is column i of the page, from the bottom row up. Several lines are gathered
        // in one walk up the page, so each row is read in one piece rather than once a line.
        const UINT lineBytes = 3 * H;
        if (lineBytes == 0 || lineBytes > s.lineBufferSize) return;
        const UINT group = std::min<UINT>(kLinesAtOnce, s.lineBufferSize / lineBytes);
        for (UINT first = 0; first < W; first += group) {
            const UINT lines = std::min(group, W - first);
            for (UINT j = 0; j < H; ++j) {
                const BYTE* pixel = s.pageImage + (H - 1 - j) * rowBytes + 3 * first;
                BYTE* out = s.lineBuffer + 3 * j;
                for (UINT k = 0; k < lines; ++k, pixel += 3, out += lineBytes) {
                    out[0] = pixel[0];
                    out[1] = pixel[1];
                    out[2] = pixel[2];
                }
            }
            for (UINT k = 0; k < lines; ++k)
                WriteBytes(writer, s.lineBuffer + k * lineBytes, lineBytes);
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

}  // namespace render
