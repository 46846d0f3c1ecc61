// The UTF-16 formatter behind wvsprintfW, wsprintfW and _vsnwprintf.
#pragma once

#include <windef.h>

#include <cstdarg>
#include <cstddef>

namespace winplat::kernel {

// Formats into `out`, writing at most `capacity` characters and no terminator; returns the
// length of the whole text, which may exceed `capacity`.
size_t FormatWide(WCHAR* out, size_t capacity, const WCHAR* format, va_list args);

}  // namespace winplat::kernel
