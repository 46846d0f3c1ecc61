/*
 * Turns the printer's status record into availability, readiness and an error code.
 * ReadPrinterStatus clears a buffer, queries into it and hands both the buffer and the answered
 * size to the decoder.
 */
#include "PrinterStatus.h"

#include "PrinterQuery.h"

namespace ui {
namespace {

constexpr size_t kStateByte = 7;
constexpr size_t kErrorBytes = 2;
constexpr size_t kOfflineBytes[2] = {45, 53};

}  // namespace

PrinterStatus DecodePrinterStatus(const BYTE (&record)[kStatusRecordSize],
                                  std::optional<DWORD> size) {
    PrinterStatus status;
    if (!size || *size == 0) return status;
    // The printer counts as unavailable only when both offline bytes are nonzero; one of them
    // alone leaves it available.
    status.available = !(record[kOfflineBytes[0]] != 0 && record[kOfflineBytes[1]] != 0);
    const BYTE state = record[kStateByte];
    if (state == kStateError) {
        status.errorCode[0] = record[kErrorBytes];
        status.errorCode[1] = record[kErrorBytes + 1];
    }
    // An unavailable printer is never ready, whatever its state byte says.
    status.ready = status.available && (state == kStateReady || state == kStateError);
    return status;
}

PrinterStatus ReadPrinterStatus(LPCWSTR printerName) {
    BYTE record[kStatusRecordSize] = {};
    const std::optional<DWORD> size =
        QueryPrinter(printerName, kPrinterStatusQuery, record, sizeof record);
    return DecodePrinterStatus(record, size);
}

}  // namespace ui
