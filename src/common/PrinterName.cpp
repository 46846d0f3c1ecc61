/*
 * Copies a printer name, or with kLastComponent only what follows its last backslash, up to a
 * comma or its end, into a zero-filled buffer of at most MAX_PATH characters.
 */
#include "PrinterName.h"

#include <algorithm>

namespace common {

WCHAR* CutPrinterName(WCHAR* destination, LPCWSTR name, int size, int mode) {
    if (!name) return nullptr;
    int room = std::clamp(size, 0, MAX_PATH);
    if (!destination || room == 0) return destination;
    std::fill(destination, destination + room, u'\0');
    LPCWSTR start = name;
    if (mode == kLastComponent) {
        for (LPCWSTR p = name; *p; ++p)
            if (*p == u'\\') start = p + 1;
    }
    int n = 0;
    // With kLastComponent, \\srv\P1,port yields P1. Stopping at room - 1 keeps a terminator in the
    // last character.
    while (n < room - 1 && start[n] != 0 && start[n] != u',') {
        destination[n] = start[n];
        ++n;
    }
    return destination;
}

}  // namespace common
