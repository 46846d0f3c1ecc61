/*
 * Reads and writes printer and driver settings through the spooler. Each info query uses the
 * two-call pattern in WithInfoBlock. GetPrinterField maps numeric selectors onto those queries,
 * zeroing the caller's buffer before the call and again after any failure. Strings are cut to fit
 * the buffer with a terminator, and DWORD values need at least four bytes.
 */
#include "SpoolerAccess.h"

#include <winplat/strings.h>

#include <algorithm>
#include <cstring>

namespace common {

namespace {

// Appended to the driver directory together with its terminator, three characters in all.
constexpr char16_t kVersionSuffix[] = u"\\3";

// Copies a terminated string into a buffer of `size` bytes, cut to fit with its terminator.
int CopyString(LPCWSTR text, void* buffer, DWORD size) {
    // Example: 9 bytes give room 4, so at most three characters plus the terminator. Fewer than 2
    // bytes, or a null string, fail.
    DWORD room = size / sizeof(WCHAR);
    if (!text || room == 0) return 0;
    size_t length = winplat::BoundedLength(text, room - 1);
    auto* out = static_cast<WCHAR*>(buffer);
    std::copy(text, text + length, out);
    out[length] = 0;
    return 1;
}

int CopyWord(DWORD word, void* buffer, DWORD size) {
    if (size < sizeof word) return 0;
    std::memcpy(buffer, &word, sizeof word);
    return 1;
}

// The spooler's size query, a fixed global-memory block of the reported size, the real call and
// `use` on the filled block, which is released before returning.
template <class Query, class Use>
int WithInfoBlock(Query query, Use use) {
    DWORD needed = 0;
    // The sizing call must fail with ERROR_INSUFFICIENT_BUFFER. Success or any other error means
    // there is nothing to read and gives 0.
    if (query(nullptr, 0, &needed) || GetLastError() != ERROR_INSUFFICIENT_BUFFER) return 0;
    auto* block = static_cast<LPBYTE>(GlobalAlloc(GMEM_FIXED, needed));
    if (!block) return 0;
    // use runs only when the second call succeeds, and the block is freed on both outcomes.
    int result = query(block, needed, &needed) ? use(block) : 0;
    GlobalFree(block);
    return result;
}

// Level 4 reads PRINTER_INFO_4W, and any other level reads PRINTER_INFO_5W.
int AttributesOf(HANDLE printer, DWORD level, DWORD* out) {
    return WithInfoBlock(
        [&](LPBYTE block, DWORD size, LPDWORD needed) {
            return GetPrinterW(printer, level, block, size, needed);
        },
        [&](LPBYTE block) {
            *out = level == 4 ? reinterpret_cast<PRINTER_INFO_4W*>(block)->Attributes
                              : reinterpret_cast<PRINTER_INFO_5W*>(block)->Attributes;
            return 1;
        });
}

// Selectors 0 and 11 both give the driver name, and 1, 3 and 100 give the driver directory with
// the version suffix. Attributes come through level 2 (13), level 4 (20) or level 5 (30). Any
// unknown selector fails.
int FillField(HANDLE printer, void* buffer, DWORD size, int selector) {
    DWORD attributes = 0;
    switch (selector) {
        case 0:
        case 11:
            return GetPrinterInfo2Field(printer, PrinterInfo2Field::DriverName, buffer, size);
        case 4:
            return GetPrinterInfo2Field(printer, PrinterInfo2Field::PrintProcessor, buffer, size);
        case 10:
            return GetPrinterInfo2Field(printer, PrinterInfo2Field::DevMode, buffer, size);
        case 12:
            return GetPrinterInfo2Field(printer, PrinterInfo2Field::PortName, buffer, size);
        case 13:
            // The size is checked first, so a buffer too small for a DWORD fails without a spooler
            // call.
            return size >= sizeof(DWORD) &&
                   GetPrinterInfo2Field(printer, PrinterInfo2Field::Attributes, buffer, size);
        case 14:
            return GetPrinterInfo2Field(printer, PrinterInfo2Field::PrinterName, buffer, size);
        case 1:
        case 3:
        case 100:
            return GetDriverVersionDirectory(buffer, size);
        case 2:
            return GetDriverDirectory(buffer, size);
        case 20:
            return size >= sizeof(DWORD) && GetPrinterInfo4Attributes(printer, &attributes) &&
                   CopyWord(attributes, buffer, size);
        case 30:
            return size >= sizeof(DWORD) && GetPrinterInfo5Attributes(printer, &attributes) &&
                   CopyWord(attributes, buffer, size);
        case 110:
            return GetDriverInfo3File(printer, DriverInfo3File::HelpFile, buffer, size);
        case 111:
            return GetDriverInfo3File(printer, DriverInfo3File::DataFile, buffer, size);
        default:
            return 0;
    }
}

}  // namespace

int GetPrinterField(HANDLE printer, LPCWSTR printerName, void* buffer, DWORD bufferSize,
                    int selector) {
    if (!buffer) return 0;
    std::memset(buffer, 0, bufferSize);
    int result = FillField(printer, buffer, bufferSize, selector) ? 1 : 0;
    // Cleared again so that a failing fill never leaves partial contents behind.
    if (!result) std::memset(buffer, 0, bufferSize);
    return result;
}

int TestPrinterAttributes(HANDLE printer, LPCWSTR printerName, DWORD mask, DWORD* out) {
    DWORD attributes = 0;
    if (!out || !GetPrinterField(printer, printerName, &attributes, sizeof attributes, 30))
        return 0;
    *out = mask == 0 ? attributes : (attributes & mask) ? 1 : 0;
    return 1;
}

int GetPrinterDataValue(HANDLE printer, LPCWSTR printerName, LPCWSTR valueName, void* buffer,
                        DWORD bufferSize, DWORD* outSize) {
    DWORD needed = 0;
    // needed reaches outSize even when the call fails. Callers such as ReadPrinterDevmode compare
    // it against the size they expect.
    DWORD result = GetPrinterDataW(printer, const_cast<LPWSTR>(valueName), nullptr,
                                   static_cast<LPBYTE>(buffer), bufferSize, &needed);
    if (outSize) *outSize = needed;
    return result == ERROR_SUCCESS;
}

int SetPrinterDataValue(HANDLE printer, LPCWSTR printerName, LPCWSTR valueName, DWORD type,
                        const void* data, DWORD size) {
    return SetPrinterDataW(printer, const_cast<LPWSTR>(valueName), type,
                           static_cast<LPBYTE>(const_cast<void*>(data)), size) == ERROR_SUCCESS;
}

int OpenPrinterWithAccess(LPCWSTR printerName, int kind, HANDLE* out) {
    if (!out) return 0;
    *out = nullptr;
    PRINTER_DEFAULTSW fullAccess = {nullptr, nullptr, PRINTER_ALL_ACCESS};
    PRINTER_DEFAULTSW* defaults = nullptr;
    // Kinds 1 and 4 ask for PRINTER_ALL_ACCESS, and kinds 2 and 3 pass no defaults, taking the
    // spooler's default access. Any other kind fails with *out left null.
    switch (kind) {
        case 1:
        case 4:
            defaults = &fullAccess;
            break;
        case 2:
        case 3:
            break;
        default:
            return 0;
    }
    HANDLE printer = nullptr;
    // A success that still yields a null handle counts as a failure.
    if (!OpenPrinterW(const_cast<LPWSTR>(printerName), &printer, defaults) || !printer) return 0;
    *out = printer;
    return 1;
}

int ClosePrinterHandle(HANDLE printer) {
    return ClosePrinter(printer) ? 1 : 0;
}

int GetDriverDirectory(void* buffer, DWORD size) {
    DWORD needed = 0;
    // A null environment selects the running system's environment, and level 1 fills the buffer
    // with the directory path.
    return GetPrinterDriverDirectoryW(nullptr, nullptr, 1, static_cast<LPBYTE>(buffer), size,
                                      &needed)
               ? 1
               : 0;
}

int GetDriverVersionDirectory(void* buffer, DWORD size) {
    if (!GetDriverDirectory(buffer, size)) return 0;
    auto* text = static_cast<WCHAR*>(buffer);
    DWORD room = size / sizeof(WCHAR);
    size_t length = winplat::BoundedLength(text, room);
    // Two suffix characters plus a terminator must fit. With room 260, a path of 257 characters
    // fits exactly, while 258 fails and the buffer is cleared. A path without a terminator within
    // room yields length room and fails too.
    if (length + 2 + 1 > room) {
        std::memset(buffer, 0, size);
        return 0;
    }
    std::copy(kVersionSuffix, kVersionSuffix + 3, text + length);
    return 1;
}

int GetPrinterInfo2Field(HANDLE printer, PrinterInfo2Field field, void* buffer, DWORD size) {
    return WithInfoBlock(
        [&](LPBYTE block, DWORD blockSize, LPDWORD needed) {
            return GetPrinterW(printer, 2, block, blockSize, needed);
        },
        [&](LPBYTE block) {
            const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(block);
            switch (field) {
                case PrinterInfo2Field::DriverName:
                    return CopyString(info->pDriverName, buffer, size);
                case PrinterInfo2Field::PrintProcessor:
                    return CopyString(info->pPrintProcessor, buffer, size);
                case PrinterInfo2Field::PortName:
                    return CopyString(info->pPortName, buffer, size);
                case PrinterInfo2Field::PrinterName:
                    return CopyString(info->pPrinterName, buffer, size);
                case PrinterInfo2Field::Attributes:
                    return CopyWord(info->Attributes, buffer, size);
                case PrinterInfo2Field::DevMode: {
                    const DEVMODEW* devmode = info->pDevMode;
                    if (!devmode) return 0;
                    // The public and private parts are copied together, cut to the buffer size; a
                    // cut copy still counts as success.
                    size_t whole = size_t{devmode->dmSize} + devmode->dmDriverExtra;
                    std::memcpy(buffer, devmode, std::min<size_t>(size, whole));
                    return 1;
                }
            }
            return 0;
        });
}

int GetPrinterInfo4Attributes(HANDLE printer, DWORD* out) {
    return AttributesOf(printer, 4, out);
}

int GetPrinterInfo5Attributes(HANDLE printer, DWORD* out) {
    return AttributesOf(printer, 5, out);
}

int GetDriverInfo3File(HANDLE printer, DriverInfo3File file, void* buffer, DWORD size) {
    return WithInfoBlock(
        [&](LPBYTE block, DWORD blockSize, LPDWORD needed) {
            return GetPrinterDriverW(printer, nullptr, 3, block, blockSize, needed);
        },
        [&](LPBYTE block) {
            const auto* info = reinterpret_cast<const DRIVER_INFO_3W*>(block);
            // Any value other than HelpFile reads the data file.
            return CopyString(file == DriverInfo3File::HelpFile ? info->pHelpFile : info->pDataFile,
                              buffer, size);
        });
}

}  // namespace common
