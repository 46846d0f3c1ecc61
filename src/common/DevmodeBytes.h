// Reading and writing members of a DEVMODE byte by byte: DEVMODEs from outside need not be
// aligned.
#pragma once

#include <windows.h>

#include <cstring>

namespace common {

template <class T>
T ReadDevmodeField(const void* devmode, size_t offset) {
    T value;
    std::memcpy(&value, static_cast<const BYTE*>(devmode) + offset, sizeof value);
    return value;
}

template <class T>
void WriteDevmodeField(void* devmode, size_t offset, T value) {
    std::memcpy(static_cast<BYTE*>(devmode) + offset, &value, sizeof value);
}

}  // namespace common
