// Conversions between the UTF-16 strings of the Windows interfaces and UTF-8 host strings, and
// comparisons of names that ignore the case of ASCII letters.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include <windef.h>

namespace winplat {

std::string ToUtf8(std::u16string_view text) WINPLAT_VISIBLE;
std::u16string FromUtf8(std::string_view text) WINPLAT_VISIBLE;

// Length of a terminated UTF-16 string, reading at most `limit` characters.
inline size_t BoundedLength(const WCHAR* text, size_t limit) {
    size_t n = 0;
    while (n < limit && text[n] != 0) ++n;
    return n;
}

// The code unit with the ASCII capitals A-Z made small letters; every other unit as it is.
template <class C>
constexpr C LowerAscii(C c) {
    return c >= C('A') && c <= C('Z') ? static_cast<C>(c - C('A') + C('a')) : c;
}

// True when the two strings differ at most in the case of ASCII letters.
template <class C>
constexpr bool EqualIgnoringAsciiCase(std::basic_string_view<C> a,
                                      std::type_identity_t<std::basic_string_view<C>> b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

}  // namespace winplat
