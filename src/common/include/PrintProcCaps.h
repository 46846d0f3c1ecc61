// What the printer's print processor can do for the job attributes: N-up, page order, booklet
// and copies.
#pragma once

#include <windows.h>

namespace common {

inline constexpr char16_t kPrintProcCapsValueName[] = u"PrintProcCaps_NT EMF 1.006";

struct PrintProcCapsInfo {
    LONG nupValues[32];  // ascending: i + 1 for each bit i of the N-up options
    LONG nupCount;
    LONG pageOrderFlags;
    LONG booklet;  // 1 when the page-order flags offer booklet printing
    LONG copies;   // the largest copy count that the print processor makes
};
static_assert(sizeof(PrintProcCapsInfo) == 36 * 4);

// Zeroes *out, then fills it from the printer-data value `valueName` (a PRINTPROCESSOR_CAPS_1)
// and returns 1, when the printer is not raw-only, names a print processor and publishes a
// level-1 value of at least 16 bytes; otherwise 0 with *out all zero.
int ReadPrintProcCaps(HANDLE printer, LPCWSTR printerName, void* reserved, LPCWSTR valueName,
                      PrintProcCapsInfo* out);

}  // namespace common
