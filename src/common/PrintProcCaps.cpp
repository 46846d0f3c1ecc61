/*
 * Reads a printer's print-processor capabilities from its printer data into a PrintProcCapsInfo.
 * It refuses raw-only printers and printers whose print-processor name can't be read, then turns
 * the N-up bitmask into a list of page counts.
 */
#include "PrintProcCaps.h"

#include <winspool.h>

#include <cstring>

#include "SpoolerAccess.h"

namespace common {

int ReadPrintProcCaps(HANDLE printer, LPCWSTR printerName, void* reserved, LPCWSTR valueName,
                      PrintProcCapsInfo* out) {
    if (!out) return 0;
    *out = {};
    DWORD rawOnly = 1;
    if (!TestPrinterAttributes(printer, printerName, PRINTER_ATTRIBUTE_RAW_ONLY, &rawOnly) ||
        rawOnly)
        return 0;
    WCHAR processor[MAX_PATH];
    if (!GetPrinterField(printer, printerName, processor, sizeof processor, 4)) return 0;

    PRINTPROCESSOR_CAPS_1 caps;
    std::memset(&caps, 0, sizeof caps);
    DWORD size = 0;
    if (!GetPrinterDataValue(printer, printerName, valueName, &caps, sizeof caps, &size) ||
        size < sizeof caps || caps.dwLevel != 1)
        return 0;

    // Each set bit b adds b + 1: a mask of 0x0B (bits 0, 1 and 3) gives 1, 2 and 4, with nupCount
    // 3.
    for (int bit = 0; bit < 32; ++bit)
        if (caps.dwNupOptions & (DWORD{1} << bit)) out->nupValues[out->nupCount++] = bit + 1;
    out->pageOrderFlags = static_cast<LONG>(caps.dwPageOrderFlags);
    out->booklet = (caps.dwPageOrderFlags & BOOKLET_PRINT) ? 1 : 0;
    out->copies = static_cast<LONG>(caps.dwNumberOfCopies);
    return 1;
}

}  // namespace common
