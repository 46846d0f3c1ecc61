// Trace output to the debugger, for the failures of the colour filter calls.
#include <windows.h>
#include <winplat/wcrt.h>

#include <iterator>

#include "Diagnostics.h"

namespace common {

void DebugTrace(const WCHAR* format, ...) {
    DWORD lastError = GetLastError();
    WCHAR text[256];
    va_list args;
    va_start(args, format);
    int length = _vsnwprintf(text, std::size(text) - 1, format, args);
    va_end(args);
    text[length < 0 ? std::size(text) - 1 : static_cast<size_t>(length)] = 0;
    OutputDebugStringW(text);
    SetLastError(lastError);
}

}  // namespace common
