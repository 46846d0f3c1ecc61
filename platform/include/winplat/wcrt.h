// The wide formatting routines of the Windows C library, over the layer's UTF-16 formatter
// (the host C library's wide functions work on 4-byte characters and cannot be used).
#pragma once

#include <cstdarg>
#include <cstddef>

#include <windef.h>

// Writes at most `count` characters. When the text and its terminator fit, returns the length;
// when only the text fits exactly, returns `count` without a terminator; when it does not fit,
// returns -1 and leaves the buffer cut and unterminated. The formats are wvsprintfW's.
WINPLAT_API int _vsnwprintf(WCHAR* buffer, size_t count, const WCHAR* format, va_list args);
WINPLAT_API int _snwprintf(WCHAR* buffer, size_t count, const WCHAR* format, ...);
