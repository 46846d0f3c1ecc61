// The printer's status record, the 77-byte answer to "PrinterStatusOfQ417", and what the driver
// reads from it: whether the printer is available, whether it is ready for further queries and
// for new settings, and its error code.
#pragma once

#include <windows.h>

#include <optional>

namespace ui {

inline constexpr DWORD kStatusRecordSize = 77;
inline constexpr char16_t kPrinterStatusQuery[] = u"PrinterStatusOfQ417";

// The printer states of byte 7 in which it takes queries and settings.
inline constexpr BYTE kStateReady = 0x00;
inline constexpr BYTE kStateError = 0x11;

struct PrinterStatus {
    bool available = false;
    bool ready = false;          // available, and ready or in its error state
    BYTE errorCode[2] = {0, 0};  // bytes 2 and 3, kept only in the error state
};

// What a status answer of `size` bytes says (the record cleared before the query, so bytes
// beyond the answer read 0); a failed query (no size) or an empty answer is not available.
PrinterStatus DecodePrinterStatus(const BYTE (&record)[kStatusRecordSize],
                                  std::optional<DWORD> size);

// Asks the printer for its status.
PrinterStatus ReadPrinterStatus(LPCWSTR printerName);

}  // namespace ui
