// Copying a text into a caller's buffer the Windows way: cut to the buffer, always terminated,
// the characters copied answered.
#pragma once

#include <windows.h>

#include <algorithm>
#include <string_view>

namespace winplat::user {

template <class C>
LRESULT CopyCut(std::basic_string_view<C> text, C* buffer, size_t size) {
    if (!buffer || size == 0) return 0;
    size_t n = std::min(text.size(), size - 1);
    std::copy_n(text.data(), n, buffer);
    buffer[n] = 0;
    return static_cast<LRESULT>(n);
}

}  // namespace winplat::user
