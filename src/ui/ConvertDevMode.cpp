// DrvConvertDevMode: a DEVMODE of any version made this driver's for the printer (CDM_CONVERT),
// or the printer's current settings (CDM_DRIVER_DEFAULT), written into the caller's buffer.
#include <SpoolerAccess.h>

#include "Exports.h"
#include "WorkRecord.h"

namespace ui {
namespace {

constexpr LONG kDevmodeBytes = kTravellingDevmodeSize;
constexpr int kDefaultAccess = 2;

BOOL Fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

// Fills `output` through a printer opened by name; *needed becomes 6056, or 0 when the
// conversion fails (without an error code of its own).
BOOL Convert(LPWSTR printerName, const void* input, void* output, PLONG needed,
             common::DevmodeRequest request) {
    HANDLE printer = nullptr;
    if (!common::OpenPrinterWithAccess(printerName, kDefaultAccess, &printer))
        return Fail(ERROR_INVALID_PARAMETER);
    const bool done = common::ProcessDevmode(output, input, printer, printerName, nullptr,
                                             request.flags, request.tag) != 0;
    common::ClosePrinterHandle(printer);
    *needed = done ? kDevmodeBytes : 0;
    return done ? TRUE : FALSE;
}

}  // namespace
}  // namespace ui

BOOL WINAPI DrvConvertDevMode(LPWSTR pPrinterName, PDEVMODEW pdmIn, PDEVMODEW pdmOut,
                              PLONG pcbNeeded, DWORD fMode) {
    using namespace ui;
    switch (fMode) {
        case CDM_CONVERT:
            if (!pdmIn || !pdmOut || !pcbNeeded) return Fail(ERROR_INVALID_PARAMETER);
            // The size needed is not reported on this road: callers learn it from
            // CDM_DRIVER_DEFAULT.
            if (*pcbNeeded < kDevmodeBytes) return Fail(ERROR_INSUFFICIENT_BUFFER);
            return Convert(pPrinterName, pdmIn, pdmOut, pcbNeeded, common::kConvertRequest);
        case CDM_DRIVER_DEFAULT:
            if (!pcbNeeded) return Fail(ERROR_INVALID_PARAMETER);
            if (*pcbNeeded < kDevmodeBytes || !pdmOut) {
                *pcbNeeded = kDevmodeBytes;
                return Fail(ERROR_INSUFFICIENT_BUFFER);
            }
            return Convert(pPrinterName, nullptr, pdmOut, pcbNeeded, common::kDriverDefaultRequest);
        default:
            return Fail(ERROR_INVALID_PARAMETER);
    }
}
