// The spooler's printer store in the sandbox. Every installed printer has a folder below
// C:\Windows\System32\spool\PRINTERS holding its record, its default DEVMODE, its printer data,
// its write faults and its jobs. Every call reads or writes the files afresh and files are
// replaced atomically, so all processes that share the sandbox see the same printers.
// Exported for winplat_testing, which installs printers and reads jobs back.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#define WINPLAT_STORE __attribute__((visibility("default")))

namespace winplat::spooler {

// A printer driver as GetPrinterDriverW level 3 reports it; paths are Windows paths, an empty
// text is reported as a null field.
struct DriverRecord {
    std::u16string name;
    std::u16string driverPath;  // the rendering driver
    std::u16string dataFile;
    std::u16string configFile;  // the user-interface driver
    std::u16string helpFile;
    std::vector<std::u16string> dependentFiles;
    std::u16string monitorName;
    std::u16string defaultDataType;
};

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

// Faults that WritePrinter shows to the jobs started after they are set.
struct WriteFaults {
    // The call that would write this byte of the job (counted from 0) writes only the bytes
    // before it and fails with `error`; every later call fails and writes nothing.
    std::optional<uint64_t> failAtByte;
    DWORD error = ERROR_WRITE_FAULT;
    // Each call writes at most this many bytes and reports how many (0: no limit).
    DWORD maxBytesPerCall = 0;
    // `zeroByteCalls` calls, from the call numbered `zeroByteFromCall` (counted from 0), report
    // success with no byte written.
    uint32_t zeroByteFromCall = 0;
    uint32_t zeroByteCalls = 0;
};

enum class JobState { Printing, Done, Aborted };

struct JobRecord {
    DWORD id = 0;
    std::u16string document;
    std::u16string outputFile;  // Windows path of the file WritePrinter appends to
    DWORD pages = 0;
    JobState state = JobState::Printing;
};

// The folder (host path) of the printer with this name (compared without regard to ASCII case).
WINPLAT_STORE std::optional<std::string> FindPrinter(std::u16string_view name);
WINPLAT_STORE std::optional<PrinterRecord> LoadPrinter(const std::string& folder);
// Installs the printer or replaces the record of the one with the same name; returns its folder.
WINPLAT_STORE std::string SavePrinter(const PrinterRecord& printer);
WINPLAT_STORE bool RemovePrinter(std::u16string_view name);

WINPLAT_STORE std::optional<std::vector<BYTE>> LoadDevmode(const std::string& folder);
// An empty DEVMODE removes it: the printer then has none.
WINPLAT_STORE void SaveDevmode(const std::string& folder, const std::vector<BYTE>& devmode);

// Value names compare without regard to ASCII case.
WINPLAT_STORE std::optional<DataValue> LoadValue(const std::string& folder,
                                                 std::u16string_view name);
WINPLAT_STORE bool SaveValue(const std::string& folder, std::u16string_view name,
                             const DataValue& value);

WINPLAT_STORE WriteFaults LoadWriteFaults(const std::string& folder);
WINPLAT_STORE void SaveWriteFaults(const std::string& folder, const WriteFaults& faults);

// A new job id of the printer (1, 2, ...), unique across processes.
WINPLAT_STORE DWORD NewJobId(const std::string& folder);
// The Windows path of the spool file of a job that names no output file of its own.
WINPLAT_STORE std::u16string SpoolFilePath(const std::string& folder, DWORD id);
WINPLAT_STORE bool SaveJob(const std::string& folder, const JobRecord& job);
WINPLAT_STORE std::vector<JobRecord> LoadJobs(const std::string& folder);

}  // namespace winplat::spooler
