// Setting printers up in the spooler, as an installer would, and looking at their jobs; with
// the records of drivers, jobs and write faults that the spooler keeps for them.
#pragma once

#include <winplat/control/guard.h>

#include <winspool.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace winplat::control {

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

    bool operator==(const DriverRecord&) const = default;
};

// A port monitor as the spooler keeps it: its module (a file name in the system folder) and the
// ports it offers.
struct MonitorRecord {
    std::u16string name;
    std::u16string file;
    std::vector<std::u16string> ports;

    bool operator==(const MonitorRecord&) const = default;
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

// Failed: the document was ended, but not every byte given to WritePrinter reached the output
// (a write fault, a full disk, a file size limit).
enum class JobState { Printing, Done, Aborted, Failed };

struct JobRecord {
    DWORD id = 0;
    std::u16string document;
    std::u16string outputFile;  // Windows path of the file WritePrinter appends to
    DWORD pages = 0;
    JobState state = JobState::Printing;
    // The process that writes the job: its id and its start time in the host's clock ticks. A
    // job still printing when that process has gone is aborted the next time the printer's jobs
    // are read (its record and spool file are removed), as the spooler deletes the job of a
    // client that went away.
    DWORD processId = 0;
    uint64_t processStartTime = 0;
};

// A printer of a test: an installed driver (its files as Windows paths), a port and a default
// DEVMODE.
struct PrinterSetup {
    std::u16string name;
    std::u16string portName = u"USB001";
    std::u16string printProcessor = u"winprint";
    std::u16string dataType = u"RAW";
    // A test's printer keeps what its jobs printed, so that JobOutput can read it back; without
    // PRINTER_ATTRIBUTE_KEEPPRINTEDJOBS a printed job's spool file is removed once it is done.
    DWORD attributes = PRINTER_ATTRIBUTE_LOCAL | PRINTER_ATTRIBUTE_KEEPPRINTEDJOBS;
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

// Holds the spooler's store for its lifetime, across processes. An installer that looks at what
// is installed and changes it holds it across both, so that no other installer decides on what
// is about to change, and every process sees the printer and its driver as they were or as they
// are now. The thread that holds it may take it again (the calls below take it too).
class WINPLAT_VISIBLE SpoolerLock {
  public:
    SpoolerLock();
    ~SpoolerLock();
    SpoolerLock(const SpoolerLock&) = delete;
    SpoolerLock& operator=(const SpoolerLock&) = delete;

  private:
    struct Held;
    std::unique_ptr<Held> held_;
};

// Installs the printer into the current sandbox, in place of any printer of the same name (whose
// printer data, faults and jobs go with it). Another process finds the old printer or the new
// one at every moment.
void InstallPrinter(const PrinterSetup& setup) WINPLAT_VISIBLE;

// Copies built driver files from `moduleDir` into the sandbox's driver directory and names them
// in `setup`: the first as the driver, the others as its dependent files. Throws
// std::runtime_error when one has not been built.
void InstallDriverFiles(PrinterSetup& setup, const std::string& moduleDir,
                        const std::vector<std::string>& files) WINPLAT_VISIBLE;
void RemovePrinter(std::u16string_view name) WINPLAT_VISIBLE;

// The installed printers' names, ports and drivers, in no particular order.
struct PrinterSummary {
    std::u16string name;
    std::u16string portName;
    std::u16string driverName;

    bool operator==(const PrinterSummary&) const = default;
};
std::vector<PrinterSummary> Printers() WINPLAT_VISIBLE;

// Drivers and port monitors installed apart from the printers that use them. Adding one replaces
// the one of the same name (compared without regard to ASCII case); removing tells whether there
// was one. Listed in no particular order.
void AddDriver(const DriverRecord& driver) WINPLAT_VISIBLE;
std::vector<DriverRecord> Drivers() WINPLAT_VISIBLE;
bool RemoveDriver(std::u16string_view name) WINPLAT_VISIBLE;
void AddMonitor(const MonitorRecord& monitor) WINPLAT_VISIBLE;
std::vector<MonitorRecord> Monitors() WINPLAT_VISIBLE;
bool RemoveMonitor(std::u16string_view name) WINPLAT_VISIBLE;

void SetDefaultDevmode(std::u16string_view printer,
                       const std::vector<BYTE>& devmode) WINPLAT_VISIBLE;
void SetPrinterAttributes(std::u16string_view printer, DWORD attributes) WINPLAT_VISIBLE;
void SetGrantsAdminister(std::u16string_view printer, bool grants) WINPLAT_VISIBLE;

// Printer data as the spooler keeps it, whatever the handle rights.
void SetPrinterValue(std::u16string_view printer, std::u16string_view name, DWORD type,
                     const std::vector<BYTE>& bytes) WINPLAT_VISIBLE;
std::optional<std::vector<BYTE>> PrinterValue(std::u16string_view printer,
                                              std::u16string_view name) WINPLAT_VISIBLE;

// Faults of WritePrinter for the jobs that start from now on.
void SetWriteFaults(std::u16string_view printer, const WriteFaults& faults) WINPLAT_VISIBLE;

// The printer's jobs, oldest first, and what a job wrote: its output file, or its spool file
// while the printer keeps printed jobs (an unprinted job's, or a removed one's, reads empty).
// A printer that does not keep printed jobs keeps the record of a job only while it prints, or
// when it failed.
std::vector<JobRecord> Jobs(std::u16string_view printer) WINPLAT_VISIBLE;
std::vector<BYTE> JobOutput(std::u16string_view printer, DWORD jobId) WINPLAT_VISIBLE;

}  // namespace winplat::control
