// The spooler's printer store in the sandbox. Every installed printer has a folder below
// C:\Windows\System32\spool\PRINTERS holding its record, its default DEVMODE, its printer data,
// its write faults and its jobs. Every call reads or writes the files afresh and files are
// replaced atomically, so all processes that share the sandbox see the same printers.
// Private to the spooler; its records of drivers, jobs and write faults are those of the control
// interface (winplat/control/spooler.h), so that tests and the print host see them as stored.
#pragma once

#include <windows.h>
#include <winplat/control/spooler.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace winplat::spooler {

using control::DriverRecord;
using control::JobRecord;
using control::JobState;
using control::WriteFaults;

struct PrinterRecord {
    std::u16string name;
    std::u16string portName;
    std::u16string printProcessor;
    std::u16string dataType;
    DWORD attributes = 0;
    // False when the caller may not administer the printer: OpenPrinterW asking for
    // PRINTER_ACCESS_ADMINISTER (and so PRINTER_ALL_ACCESS) fails with ERROR_ACCESS_DENIED.
    bool grantsAdminister = true;
    DriverRecord driver;
};

struct DataValue {
    DWORD type = 0;
    std::vector<BYTE> bytes;
};

// Every installed printer with its folder (host path).
std::vector<std::pair<std::string, PrinterRecord>> LoadPrinters();
// The folder (host path) of the printer with this name (compared without regard to ASCII case).
std::optional<std::string> FindPrinter(std::u16string_view name);
std::optional<PrinterRecord> LoadPrinter(const std::string& folder);
// Replaces the record of the installed printer with the same name; returns its folder, or
// nothing when there is no such printer or its record cannot be written.
std::string SavePrinter(const PrinterRecord& printer);
// Installs the printer in place of any printer of the same name, whose folder goes with its data,
// faults and jobs. `fill` writes the new printer's other files into its folder before the printer
// is seen there; the folder is then renamed into place before the old one is taken away, so that
// another process finds the printer, as it was or as it is now, at every moment. Returns the
// folder, or nothing when the printer cannot be installed.
std::string ReplacePrinter(const PrinterRecord& printer,
                           const std::function<bool(const std::string&)>& fill);
// The folder is renamed out of the store before its files are removed.
bool RemovePrinter(std::u16string_view name);

std::optional<std::vector<BYTE>> LoadDevmode(const std::string& folder);
// An empty DEVMODE removes it: the printer then has none.
bool SaveDevmode(const std::string& folder, const std::vector<BYTE>& devmode);

// Value names compare without regard to ASCII case.
std::optional<DataValue> LoadValue(const std::string& folder, std::u16string_view name);
bool SaveValue(const std::string& folder, std::u16string_view name, const DataValue& value);

WriteFaults LoadWriteFaults(const std::string& folder);
void SaveWriteFaults(const std::string& folder, const WriteFaults& faults);

// A new job id of the printer (1, 2, ...), unique across processes.
DWORD NewJobId(const std::string& folder);
// The host path of the spool file of a job that names no output file of its own, in the folder
// of the printer's jobs, which NewJobId makes; SpoolFilePath is its Windows path.
std::string SpoolFileHostPath(const std::string& folder, DWORD id);
std::u16string SpoolFilePath(const std::string& folder, DWORD id);
// Writes the job's record: while it prints, one that PrintingJobs reads; once it has ended, its
// final record in place of that one. False, with the last error set, when it cannot be written;
// no record of the job is left then.
bool SaveJob(const std::string& folder, const JobRecord& job);
// Removes the record of a job while it prints (the job then leaves no record); false, with the
// last error set, when it cannot be removed.
bool RemoveJob(const std::string& folder, DWORD id);
// The printer's jobs, oldest first: all of them, or only those printing, which are read without
// reading the records of ended jobs. A job still printing whose process has gone is aborted on
// the way: its record is removed with its spool file.
std::vector<JobRecord> LoadJobs(const std::string& folder);
std::vector<JobRecord> PrintingJobs(const std::string& folder);

}  // namespace winplat::spooler
