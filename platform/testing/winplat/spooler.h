// Setting printers up in the spooler, as an installer would, and looking at their jobs.
#pragma once

#include <winspool.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../../src/spooler/store.h"

namespace winplat::testing {

using spooler::DriverRecord;
using spooler::JobRecord;
using spooler::JobState;
using spooler::WriteFaults;

// A printer of a test: an installed driver (its files as Windows paths), a port and a default
// DEVMODE.
struct PrinterSetup {
    std::u16string name;
    std::u16string portName = u"USB001";
    std::u16string printProcessor = u"winprint";
    std::u16string dataType = u"RAW";
    DWORD attributes = PRINTER_ATTRIBUTE_LOCAL;
    // False: opening with PRINTER_ACCESS_ADMINISTER (PRINTER_ALL_ACCESS) is refused.
    bool grantsAdminister = true;
    DriverRecord driver;
    // The whole DEVMODE (public part and driver extra); empty: the printer has none.
    std::vector<BYTE> defaultDevmode;
    // What the print processor publishes as "PrintProcCaps_NT EMF 1.006"; none: no such value.
    std::optional<PRINTPROCESSOR_CAPS_1> printProcCaps =
        PRINTPROCESSOR_CAPS_1{1, 0x0000812B, NORMAL_PRINT | REVERSE_PRINT | BOOKLET_PRINT, 9999};
};

inline constexpr char16_t kPrintProcCapsValue[] = u"PrintProcCaps_NT EMF 1.006";

// Installs the printer into the current sandbox, in place of any printer of the same name (whose
// printer data, faults and jobs go with it).
void InstallPrinter(const PrinterSetup& setup);

// Copies built driver files from `moduleDir` into the sandbox's driver directory and names them
// in `setup`: the first as the driver, the others as its dependent files. Throws
// std::runtime_error when one has not been built.
void InstallDriverFiles(PrinterSetup& setup, const std::string& moduleDir,
                        const std::vector<std::string>& files);
void RemovePrinter(std::u16string_view name);

void SetDefaultDevmode(std::u16string_view printer, const std::vector<BYTE>& devmode);
void SetPrinterAttributes(std::u16string_view printer, DWORD attributes);
void SetGrantsAdminister(std::u16string_view printer, bool grants);

// Printer data as the spooler keeps it, whatever the handle rights.
void SetPrinterValue(std::u16string_view printer, std::u16string_view name, DWORD type,
                     const std::vector<BYTE>& bytes);
std::optional<std::vector<BYTE>> PrinterValue(std::u16string_view printer,
                                              std::u16string_view name);

// Faults of WritePrinter for the jobs that start from now on.
void SetWriteFaults(std::u16string_view printer, const WriteFaults& faults);

// The printer's jobs, oldest first, and what a job wrote.
std::vector<JobRecord> Jobs(std::u16string_view printer);
std::vector<BYTE> JobOutput(std::u16string_view printer, DWORD jobId);

}  // namespace winplat::testing
