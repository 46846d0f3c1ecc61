// Reading files of the sandbox back in the tests of the common library.
#pragma once

#include <windef.h>

#include <fstream>
#include <iterator>
#include <string>

namespace common {

namespace test {

inline std::string ReadBytes(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The UTF-16LE bytes of a text.
inline std::string Utf16Bytes(std::u16string_view text) {
    std::string bytes;
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

}  // namespace test

}  // namespace common
