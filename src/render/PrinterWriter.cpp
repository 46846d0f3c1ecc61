#include "PrinterWriter.h"

#include <algorithm>
#include <cstring>

namespace render {
namespace {

// Writes until every byte is taken or a write fails. A call that reports success with no byte
// taken would repeat for ever, so it counts as a failure.
void WriteThrough(PrinterWriter& w, const BYTE* bytes, DWORD n) {
    while (n > 0 && !w.writeFailed) {
        DWORD written = 0;
        if (!w.sink || !w.sink(w.printer, const_cast<BYTE*>(bytes), n, &written) || written == 0) {
            w.writeFailed = TRUE;
            break;
        }
        if (written > n) written = n;
        bytes += written;
        n -= written;
    }
}

}  // namespace

BOOL FlushWriter(PrinterWriter& w) {
    if (w.fill == 0) return !w.writeFailed;
    const DWORD n = w.fill;
    w.fill = 0;
    WriteThrough(w, w.buffer, n);
    return !w.writeFailed;
}

BOOL WriteBytes(PrinterWriter& w, const void* bytes, DWORD n) {
    if (n == 0) return TRUE;
    const BYTE* data = static_cast<const BYTE*>(bytes);
    if (n > kOutputCapacity || !w.buffer) {
        if (w.fill > 0) FlushWriter(w);
        WriteThrough(w, data, n);
        return !w.writeFailed;
    }
    if (w.fill + n >= kOutputCapacity) FlushWriter(w);
    std::memcpy(w.buffer + w.fill, data, n);
    w.fill += n;
    return TRUE;
}

BYTE* QueueRoom(PrinterWriter& w, DWORD n, DWORD* blocks) {
    *blocks = 0;
    if (n == 0 || n > kOutputCapacity || !w.buffer) return nullptr;
    if (w.fill + n >= kOutputCapacity) FlushWriter(w);
    // The first block is queued whatever the fill; each next one while it leaves room after it.
    *blocks = std::max<DWORD>(1, (kOutputCapacity - 1 - w.fill) / n);
    return w.buffer + w.fill;
}

void CommitQueued(PrinterWriter& w, DWORD n) {
    w.fill += n;
}

}  // namespace render
