// printf-style formatting of UTF-16 text with the user library's rules.
#include <windows.h>

#include "Diagnostics.h"

namespace common {

int FormatText(WCHAR* buffer, const WCHAR* format, ...) {
    va_list args;
    va_start(args, format);
    int length = wvsprintfW(buffer, format, args);
    va_end(args);
    return length;
}

}  // namespace common
