// Telling whether a DEVMODE is this driver's. A DEVMODE is read only within its own sizes: the
// caller hands over at least its first 72 bytes and its dmSize + dmDriverExtra bytes.
#pragma once

#include <windows.h>

namespace common {

// Bits of CheckDevmodeBits.
inline constexpr DWORD kWrongSpecVersion = 0x01;
inline constexpr DWORD kWrongDriverVersion = 0x02;
inline constexpr DWORD kWrongSize = 0x04;
inline constexpr DWORD kWrongDriverExtra = 0x08;
inline constexpr DWORD kWrongSignature = 0x10;
inline constexpr DWORD kWrongDeviceName = 0x20;

// dmSpecVersion, driver version, sizes and signature, tested in that order.
bool ValidateDevmode(const void* devmode);
// ValidateDevmode and the device-name test (which passes when it cannot be made).
bool ValidateDevmodeForPrinter(const void* devmode, LPCWSTR printerName);
// 0 when the DEVMODE is fully this driver's for this printer; the signature is looked for at
// dmSize + dmDriverExtra - 4, where the DEVMODE's own sizes put it. A null DEVMODE has every bit.
DWORD CheckDevmodeBits(const void* devmode, LPCWSTR printerName);

}  // namespace common
