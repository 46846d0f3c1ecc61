// Normalising printer names.
#pragma once

#include <windows.h>

namespace common {

inline constexpr int kWholeName = 1;      // the name up to its first ','
inline constexpr int kLastComponent = 2;  // the text after the last '\', up to the first ','

// Clears `size` characters of `destination` (at most 260) and copies the part of `name` that
// `mode` selects into it, cut to fit with its terminator. Returns `destination`, or null
// (nothing written) when the name is null.
WCHAR* CutPrinterName(WCHAR* destination, LPCWSTR name, int size, int mode);

}  // namespace common
