// The drivers' helpers over the print spooler: a selector-driven reader of printer and driver
// properties, printer data, opening printers with the access a caller needs, and the driver
// directories. Every helper answers 1 or 0, reports no text and leaves the thread's last error
// as the failing spooler call left it.
#pragma once

#include <winspool.h>

namespace common {

// Zeroes the buffer, then fills it with the property that `selector` names and returns 1; 0 (the
// buffer zeroed) when the spooler call fails, the property is absent or the selector unknown.
// Strings are cut to the buffer and always terminated; the attribute word needs 4 bytes.
//   0, 11 driver name         4 print processor      10 default DEVMODE (as much as fits)
//   12 port name              13 attributes          14 printer name
//   1, 3, 100 driver directory + "\3"                2 driver directory
//   20 attributes (level 4)   30 attributes (level 5)
//   110 help file             111 data file of the driver
int GetPrinterField(HANDLE printer, LPCWSTR printerName, void* buffer, DWORD bufferSize,
                    int selector);

// With mask 0 stores the printer's attribute word in *out, otherwise 1 when any bit of the mask
// is set and 0 when none is; 0 (out untouched) when the attributes cannot be read.
int TestPrinterAttributes(HANDLE printer, LPCWSTR printerName, DWORD mask, DWORD* out);

// GetPrinterDataW; *outSize gets the size the spooler reports. 1 only on ERROR_SUCCESS.
int GetPrinterDataValue(HANDLE printer, LPCWSTR printerName, LPCWSTR valueName, void* buffer,
                        DWORD bufferSize, DWORD* outSize);
// SetPrinterDataW; 1 only on ERROR_SUCCESS.
int SetPrinterDataValue(HANDLE printer, LPCWSTR printerName, LPCWSTR valueName, DWORD type,
                        const void* data, DWORD size);

// Kinds 1 and 4 ask for PRINTER_ALL_ACCESS (needed to write printer data and to send printer
// queries), kinds 2 and 3 for the caller's default access; other kinds open nothing.
// *out is null unless 1 is returned.
int OpenPrinterWithAccess(LPCWSTR printerName, int kind, HANDLE* out);
int ClosePrinterHandle(HANDLE printer);

// GetPrinterDriverDirectoryW of the local machine and this environment (sizes in bytes).
int GetDriverDirectory(void* buffer, DWORD size);
// The driver directory followed by "\3"; 0 (buffer zeroed) when that does not fit.
int GetDriverVersionDirectory(void* buffer, DWORD size);

// One member of the printer's or driver's information, read with the spooler's size query and
// a global-memory block of the size it reports.
enum class PrinterInfo2Field {
    DriverName,
    PrintProcessor,
    DevMode,
    PortName,
    Attributes,
    PrinterName
};
enum class DriverInfo3File { HelpFile, DataFile };
int GetPrinterInfo2Field(HANDLE printer, PrinterInfo2Field field, void* buffer, DWORD size);
int GetPrinterInfo4Attributes(HANDLE printer, DWORD* out);
int GetPrinterInfo5Attributes(HANDLE printer, DWORD* out);
int GetDriverInfo3File(HANDLE printer, DriverInfo3File file, void* buffer, DWORD size);

}  // namespace common
