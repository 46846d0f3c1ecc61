// What tests see of the setup support library stand-in: the answers they script for its entry
// points and the calls it recorded. Both live in the sandbox, so that a test, the wizard in it
// and a wizard host in another process share them, and they outlast the library's unloading.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kvpssup {

// The OsCode the library reports unless a test sets or scripts another: the 64-bit Windows 10
// (major code 24, no service pack).
inline constexpr int32_t kDefaultOsCode = 0x1800;

// How one entry point answers instead of its own work. `result` is returned and `lastError` is
// what SupGetLastError reports afterwards; `out` goes to the call's output value (busy, reboot)
// when given; `names` are what an enumeration reports (its count is then their number).
struct Answer {
    int32_t result = 1;
    int32_t lastError = 0;
    std::optional<int32_t> out;
    std::vector<std::u16string> names;
};

// One recorded call: deep copies of its arguments in order. A text or list is kept whole (a list
// with its NULs, up to and with its ending NUL), a number as its decimal digits, a record as its
// slots one by one, an output buffer as "buffer" or none; an absent pointer is none.
struct Call {
    int32_t ordinal = 0;
    std::vector<std::optional<std::u16string>> arguments;

    bool operator==(const Call&) const = default;
};

// A device on the simulated Plug and Play bus, or the entry that installing one left behind.
struct Device {
    std::u16string hardwareId;
    std::u16string deviceId;
    std::u16string port = u"USB001";  // the port its printer is made on

    bool operator==(const Device&) const = default;
};

// The machine that the library works on, where no answer is scripted. Tests set what the machine
// is (its OS, the user's rights, the connected devices); the library keeps there what its work
// changes (the spooler stopped or started, the device entries it made or removed, the restarts
// asked for).
struct Machine {
    int32_t osCode = kDefaultOsCode;
    bool administrator = true;
    bool spoolerRunning = true;
    std::vector<Device> connected;
    std::vector<Device> deviceEntries;
    std::vector<std::u16string> stagedPackages;  // INF file names, oldest first
    int32_t restartsRequested = 0;

    bool operator==(const Machine&) const = default;
};

void SetMachine(const Machine& machine);
// The machine set last; a sandbox that never set one has the default machine, with the device
// that the environment's KVPSSUP_CONNECTED names ("HARDWARE_ID[,DEVICE_ID[,PORT]]") connected.
Machine CurrentMachine();

// Where the library keeps what it does: staged packages (a folder each, named after the INF),
// the USB drivers and the print processors it installs.
inline constexpr char16_t kPackageStore[] = u"C:\\Windows\\System32\\DriverStore\\FileRepository";
inline constexpr char16_t kUsbDriverFolder[] = u"C:\\Windows\\System32\\drivers";
inline constexpr char16_t kPrintProcessorFolder[] = u"C:\\Windows\\System32\\spool\\prtprocs\\x64";
// Option services are keys below HKEY_LOCAL_MACHINE\<kServicesKey>, with "ImagePath" (REG_SZ),
// "Start" (REG_DWORD, 2 automatic, 3 on demand), "Running" (REG_DWORD) and "DependOnService"
// (REG_MULTI_SZ).
inline constexpr char16_t kServicesKey[] = u"SYSTEM\\CurrentControlSet\\Services";

// Scripted answers by ordinal; replacing the whole script.
void SetAnswers(const std::map<int32_t, Answer>& answers);
std::map<int32_t, Answer> Answers();

// A test can hold the calls of one ordinal: each waits, once it is recorded, until the hold is
// released (at most two minutes), so that the test acts while its caller stands there.
void HoldCalls(std::optional<int32_t> ordinal);
std::optional<int32_t> HeldOrdinal();

// The number of threads that the process had each time it unloaded the library, oldest first.
// The launchers unload the wizard library and then this one, so a wizard that left a thread
// running shows in the count.
std::vector<int32_t> UnloadThreadCounts();
void AppendUnloadThreadCount(int32_t threads);

// The calls since the sandbox was made or the record was cleared, oldest first.
std::vector<Call> RecordedCalls();
void AppendCall(const Call& call);
void ClearCalls();

}  // namespace kvpssup
