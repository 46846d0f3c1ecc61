// Conversions between the UTF-16 strings of the Windows interfaces and UTF-8 host strings.
#pragma once

#include <string>
#include <string_view>

#include "../windef.h"

namespace winplat {

std::string ToUtf8(std::u16string_view text) __attribute__((visibility("default")));
std::u16string FromUtf8(std::string_view text) __attribute__((visibility("default")));

// Length of a terminated UTF-16 string, reading at most `limit` characters.
inline size_t BoundedLength(const WCHAR* text, size_t limit) {
    size_t n = 0;
    while (n < limit && text[n] != 0) ++n;
    return n;
}

}  // namespace winplat
