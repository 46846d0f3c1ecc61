/*
 * Decides whether a DEVMODE was written by this driver. The tests cover the header's spec and
 * driver versions, the sizes, the signature in the driver-extra area, and the device name.
 * ValidateDevmode answers yes or no, and ValidateDevmodeForPrinter adds the name test.
 * CheckDevmodeBits sets one bit per failed test, so callers can tell which ones failed. Every
 * member is read through byte copies.
 */
#include "DevmodeValidation.h"

#include <winplat/strings.h>

#include <algorithm>
#include <cstring>

#include "DevmodeBytes.h"
#include "JobDevmode.h"
#include "ModelTables.h"
#include "PrinterName.h"

namespace common {

namespace {

struct Sizes {
    WORD specVersion, driverVersion, size, driverExtra;
};

Sizes SizesOf(const void* devmode) {
    return {ReadDevmodeField<WORD>(devmode, offsetof(DEVMODEW, dmSpecVersion)),
            ReadDevmodeField<WORD>(devmode, offsetof(DEVMODEW, dmDriverVersion)),
            ReadDevmodeField<WORD>(devmode, offsetof(DEVMODEW, dmSize)),
            ReadDevmodeField<WORD>(devmode, offsetof(DEVMODEW, dmDriverExtra))};
}

// The last components of both names agree over the shorter one's length. dmDeviceName is read
// as its 32 characters, terminated or not.
bool DeviceNameMatches(const void* devmode, LPCWSTR printerName) {
    // A null printer name skips the name test.
    if (!printerName) return true;
    // The buffer is one character longer and zero-filled, so the copied 32 characters are always
    // terminated.
    WCHAR deviceName[CCHDEVICENAME + 1] = {};
    std::memcpy(deviceName, devmode, CCHDEVICENAME * sizeof(WCHAR));
    WCHAR printer[MAX_PATH], device[MAX_PATH];
    CutPrinterName(printer, printerName, MAX_PATH, kLastComponent);
    CutPrinterName(device, deviceName, MAX_PATH, kLastComponent);
    // Only the shorter length is compared. "Office" against "Office 2" compares 6 characters and
    // matches.
    size_t n = std::min(winplat::BoundedLength(printer, MAX_PATH),
                        winplat::BoundedLength(device, MAX_PATH));
    return std::equal(printer, printer + n, device);
}

}  // namespace

bool ValidateDevmode(const void* devmode) {
    if (!devmode) return false;
    Sizes s = SizesOf(devmode);
    // The signature is read at the record's fixed dmPrivate.signature offset, not located from the
    // header sizes.
    return s.specVersion == DM_SPECVERSION && s.driverVersion == GetDriverVersion() &&
           s.size == sizeof(DEVMODEW) && s.driverExtra == kDevmodeDriverExtra &&
           ReadDevmodeField<DWORD>(devmode, offsetof(JobDevmode, dmPrivate.signature)) ==
               kDevmodeSignature;
}

bool ValidateDevmodeForPrinter(const void* devmode, LPCWSTR printerName) {
    return ValidateDevmode(devmode) && DeviceNameMatches(devmode, printerName);
}

DWORD CheckDevmodeBits(const void* devmode, LPCWSTR printerName) {
    // A null DEVMODE fails every test.
    if (!devmode)
        return kWrongSpecVersion | kWrongDriverVersion | kWrongSize | kWrongDriverExtra |
               kWrongSignature | kWrongDeviceName;
    Sizes s = SizesOf(devmode);
    DWORD bits = 0;
    if (s.specVersion != DM_SPECVERSION) bits |= kWrongSpecVersion;
    if (s.driverVersion != GetDriverVersion()) bits |= kWrongDriverVersion;
    if (s.size != sizeof(DEVMODEW)) bits |= kWrongSize;
    if (s.driverExtra != kDevmodeDriverExtra) bits |= kWrongDriverExtra;
    // The signature is read from the last four bytes of the driver-extra area, located by the
    // input's own header. With dmSize 220 and dmDriverExtra 100 it is read at byte 316. With fewer
    // than four extra bytes there is no room, so the bit is set without reading.
    if (s.driverExtra < 4 ||
        ReadDevmodeField<DWORD>(devmode, size_t{s.size} + s.driverExtra - 4) != kDevmodeSignature)
        bits |= kWrongSignature;
    if (!DeviceNameMatches(devmode, printerName)) bits |= kWrongDeviceName;
    return bits;
}

}  // namespace common
