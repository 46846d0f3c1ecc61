// The buffered writer of the printer data stream: bytes collect in the output buffer and reach
// the printer in chunks through WritePrinter. Once a write fails, everything up to the end of
// the document is discarded.
#pragma once

#include <windows.h>

namespace render {

inline constexpr DWORD kOutputCapacity = 63488;

// Where the bytes go: WritePrinter's signature.
using PrinterSink = BOOL (*)(HANDLE printer, LPVOID bytes, DWORD count, LPDWORD written);

struct PrinterWriter {
    HANDLE printer;
    PrinterSink sink;
    BYTE* buffer;  // kOutputCapacity bytes
    DWORD fill;
    BOOL writeFailed;
};

// Queues `n` bytes; a block larger than the buffer goes to the printer directly. FALSE once a
// write has failed.
BOOL WriteBytes(PrinterWriter& writer, const void* bytes, DWORD n);

// Room at the end of the output buffer for blocks of `n` bytes, written there in place of
// WriteBytes calls: *blocks is how many WriteBytes would queue one after the other before handing
// the buffer to the printer, which happens first here when not even one would fit. Null when a
// block is larger than the buffer (WriteBytes sends it directly).
BYTE* QueueRoom(PrinterWriter& writer, DWORD n, DWORD* blocks);

// Counts `n` bytes written into the room that QueueRoom gave as queued.
void CommitQueued(PrinterWriter& writer, DWORD n);

// Hands the buffered bytes to the printer. FALSE once a write has failed.
BOOL FlushWriter(PrinterWriter& writer);

}  // namespace render
