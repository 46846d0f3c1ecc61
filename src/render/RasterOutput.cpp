#include "RasterOutput.h"

#include <algorithm>
#include <cstring>

#include "ColumnTurn.h"

namespace render {
namespace {

// Raster lines assembled together in the line buffer.
constexpr UINT kLinesAtOnce = 8;

// Turned lines go into the output buffer, as many at once as it queues before it is handed to
// the printer. With a turn buffer they are turned there first, as many as it holds, so that each
// pass down the page reads long stretches of its rows rather than the few pixels of one queue's
// lines, and are then copied to the queue. False, with nothing written, when a line does not fit
// in the output buffer.
bool TurnIntoQueue(const RasterSource& s, PrinterWriter& writer) {
    const UINT lineBytes = 3 * s.pageHeight;
    const UINT group = s.turnBuffer ? s.turnBufferSize / lineBytes : 0;
    UINT turnedFrom = 0, turnedEnd = 0;  // the lines in the turn buffer
    for (UINT first = 0; first < s.pageWidth;) {
        DWORD room = 0;
        BYTE* out = QueueRoom(writer, lineBytes, &room);
        if (!out) return false;
        UINT lines = std::min<UINT>(room, s.pageWidth - first);
        if (group > lines) {
            if (first >= turnedEnd) {
                turnedFrom = first;
                turnedEnd = first + std::min(group, s.pageWidth - first);
                TurnColumns({s.pageImage, s.pageWidth, s.pageHeight, first, turnedEnd - first,
                             s.turnBuffer});
            }
            lines = std::min(lines, turnedEnd - first);
            std::memcpy(out, s.turnBuffer + size_t{first - turnedFrom} * lineBytes,
                        size_t{lines} * lineBytes);
        } else {
            TurnColumns({s.pageImage, s.pageWidth, s.pageHeight, first, lines, out});
        }
        CommitQueued(writer, lines * lineBytes);
        first += lines;
    }
    return true;
}

// Lines longer than the output buffer are turned in the line buffer and sent from there.
void TurnThroughLineBuffer(const RasterSource& s, PrinterWriter& writer) {
    const UINT lineBytes = 3 * s.pageHeight;
    const UINT group = std::min<UINT>(kLinesAtOnce, s.lineBufferSize / lineBytes);
    for (UINT first = 0; first < s.pageWidth; first += group) {
        const UINT lines = std::min(group, s.pageWidth - first);
        TurnColumns({s.pageImage, s.pageWidth, s.pageHeight, first, lines, s.lineBuffer});
        for (UINT k = 0; k < lines; ++k)
            WriteBytes(writer, s.lineBuffer + k * lineBytes, lineBytes);
    }
}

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
        // Line i is column i of the page, from the bottom row up.
        const UINT lineBytes = 3 * H;
        if (lineBytes == 0 || lineBytes > s.lineBufferSize) return;
        if (!TurnIntoQueue(s, writer)) TurnThroughLineBuffer(s, writer);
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
