// A DEVMODE from a fuzz input, in a buffer of exactly the size that its own dmSize and
// dmDriverExtra state (at least the 72 bytes that hold them), so that the sanitizers catch any
// read or write outside it: the contract of every caller that hands a DEVMODE over.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

inline std::vector<BYTE> DevmodeOf(const uint8_t* data, size_t size) {
    std::vector<BYTE> devmode(offsetof(DEVMODEW, dmFields), 0);
    std::memcpy(devmode.data(), data, std::min(size, devmode.size()));
    WORD dmSize, dmDriverExtra;
    std::memcpy(&dmSize, devmode.data() + offsetof(DEVMODEW, dmSize), 2);
    std::memcpy(&dmDriverExtra, devmode.data() + offsetof(DEVMODEW, dmDriverExtra), 2);
    size_t whole = std::max(devmode.size(), size_t{dmSize} + dmDriverExtra);
    devmode.resize(whole, 0);
    std::memcpy(devmode.data(), data, std::min(size, whole));
    devmode.shrink_to_fit();
    return devmode;
}
