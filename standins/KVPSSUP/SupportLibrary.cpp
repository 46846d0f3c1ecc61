// The setup support library stand-in: all 58 ordinals that the wizard binds. Each call is
// recorded and answered as the test scripted; without a script the entry points do their work
// on the sandbox (SandboxWork.h): its spooler, files, registry and machine record. The device
// metadata calls answer as a machine where metadata is supported and none is installed. The
// ordinals that the wizard binds but never calls only record the call and return 0.
#include <windows.h>
#include <winplat/module.h>

#include <SupportEntryPoints.h>

#include <algorithm>
#include <optional>
#include <type_traits>

#include "SandboxWork.h"
#include "SupportCalls.h"

using namespace kvpssup;

namespace {

// With an output value, the scripted one when there is one.
void SetOut(int32_t* out, const std::optional<Answer>& answer, int32_t own) {
    // A scripted call without an out value still gets `own`, as does every unscripted call; a null
    // `out` is left alone.
    if (out) *out = answer && answer->out ? *answer->out : own;
}

// The scripted result when there is one; else the work's, whose error SupGetLastError reports.
template <class Work>
int32_t Result(const std::optional<Answer>& answer, Work&& work) {
    // A scripted result skips the work entirely, and the last error stays as Begin set it from the
    // script. Otherwise the work's error replaces the 0 that Begin set.
    if (answer) return answer->result;
    const Outcome outcome = work();
    SetOwnError(outcome.error);
    return outcome.result;
}

int32_t OneIf(bool condition) {
    return condition ? 1 : 0;
}

// Scripted names when the call is scripted, else the work's.
template <class Work>
std::vector<std::u16string> NamesOr(const std::optional<Answer>& answer, Work&& work) {
    // A scripted call uses its names even when they are empty; the work then never runs.
    return answer ? answer->names : work();
}

}  // namespace

WINPLAT_EXPORT int32_t WINAPI SupGetOsCode(void) {
    auto answer = Begin(kSupGetOsCodeOrdinal, {});
    // Unscripted, the OS code comes from the machine record.
    return answer ? answer->result : CurrentMachine().osCode;
}

// Reports the last error of the call before; it does not change it.
WINPLAT_EXPORT int32_t WINAPI SupGetLastError(int32_t* status) {
    // Read first and without Begin, so this call is never held or scripted and the error stays for
    // the next caller. It always returns 1, and a null status is only recorded as absent.
    const int32_t error = LastError();
    AppendCall(Call{kSupGetLastErrorOrdinal, {Buffer(status)}});
    if (status) *status = error;
    return 1;
}

WINPLAT_EXPORT int32_t WINAPI SupCanSetup(void) {
    auto answer = Begin(kSupCanSetupOrdinal, {});
    // Unscripted, CanSetup's error is what the next SupGetLastError reports.
    return Result(answer, CanSetup);
}

WINPLAT_EXPORT int32_t WINAPI SupReboot(void) {
    auto answer = Begin(kSupRebootOrdinal, {});
    // Each unscripted call adds one to the machine record's restart count.
    return Result(answer, RequestRestart);
}

WINPLAT_EXPORT int32_t WINAPI SupRemoveDriver(const WCHAR* model, const DriverRecord* record,
                                              DWORD flags, DWORD osMajor) {
    // All four parameters are recorded, the record as its slots, but the work needs only the model
    // and osMajor.
    Arguments arguments{Text(model)};
    AddRecord(arguments, record);
    arguments.insert(arguments.end(), {Number(flags), Number(osMajor)});
    auto answer = Begin(kSupRemoveDriverOrdinal, std::move(arguments));
    return Result(answer, [&] { return RemoveDriver(model, osMajor); });
}

WINPLAT_EXPORT int32_t WINAPI SupIsDriverInstalled(const WCHAR* name, DWORD reserved) {
    // `reserved` is only recorded.
    auto answer = Begin(kSupIsDriverInstalledOrdinal, {Text(name), Number(reserved)});
    return answer ? answer->result : OneIf(DriverInstalled(name));
}

WINPLAT_EXPORT int32_t WINAPI SupEnumDriverPrinters(WCHAR* buffer, DWORD size, DWORD* needed,
                                                    const WCHAR* driver) {
    auto answer = Begin(kSupEnumDriverPrintersOrdinal,
                        {Buffer(buffer), Number(size), Buffer(needed), Text(driver)});
    // Returns the number of printers whether or not the buffer held them.
    return ReportNames(NamesOr(answer, [&] { return DriverPrinters(driver); }), buffer, size,
                       needed);
}

WINPLAT_EXPORT int32_t WINAPI SupUpdateDeviceDriver(const WCHAR* infPath, const WCHAR* hardwareId,
                                                    int32_t* reboot) {
    auto answer =
        Begin(kSupUpdateDeviceDriverOrdinal, {Text(infPath), Text(hardwareId), Buffer(reboot)});
    // The reboot value is written before the work runs: 0 unless the script gives one.
    SetOut(reboot, answer, 0);
    return Result(answer, [&] { return UpdateDeviceDriver(infPath, hardwareId); });
}

WINPLAT_EXPORT int32_t WINAPI SupIsDevicePresent(const WCHAR* model, const WCHAR* hardwareId,
                                                 const void* reserved) {
    auto answer =
        Begin(kSupIsDevicePresentOrdinal, {Text(model), Text(hardwareId), Buffer(reserved)});
    // Unscripted, 1 means a device with that ID is present, as DevicePresent decides.
    return answer ? answer->result : OneIf(DevicePresent(model, hardwareId));
}

WINPLAT_EXPORT int32_t WINAPI SupEnumMonitorPorts(WCHAR* buffer, DWORD size, DWORD* needed,
                                                  const WCHAR* server, const WCHAR* monitor) {
    // `server` is only recorded; the ports come from the sandbox's own spooler.
    auto answer = Begin(kSupEnumMonitorPortsOrdinal, {Buffer(buffer), Number(size), Buffer(needed),
                                                      Text(server), Text(monitor)});
    return ReportNames(NamesOr(answer, [&] { return MonitorPorts(monitor); }), buffer, size,
                       needed);
}

WINPLAT_EXPORT int32_t WINAPI SupIsMonitorInstalled(const WCHAR* name, DWORD reserved) {
    auto answer = Begin(kSupIsMonitorInstalledOrdinal, {Text(name), Number(reserved)});
    return answer ? answer->result : OneIf(MonitorInstalled(name));
}

WINPLAT_EXPORT int32_t WINAPI SupRemoveMonitor(const WCHAR* monitor, const FileSetRecord* record,
                                               DWORD flags) {
    Arguments arguments{Text(monitor)};
    AddRecord(arguments, record);
    arguments.push_back(Number(flags));
    auto answer = Begin(kSupRemoveMonitorOrdinal, std::move(arguments));
    // The flags reach the work, where the 0x80000 bit allows removal while a port is in use; the
    // record is only recorded.
    return Result(answer, [&] { return RemoveMonitor(monitor, flags); });
}

WINPLAT_EXPORT int32_t WINAPI SupRemoveUsbDriver(const WCHAR* wdmName, const FileSetRecord* record,
                                                 const WCHAR* wdmIds, DWORD flags, DWORD reserved) {
    Arguments arguments{Text(wdmName)};
    AddRecord(arguments, record);
    arguments.insert(arguments.end(), {List(wdmIds), Number(flags), Number(reserved)});
    auto answer = Begin(kSupRemoveUsbDriverOrdinal, std::move(arguments));
    // Only the record's file matters to the work; the name, the ID list and the flags are only
    // recorded.
    return Result(answer, [&] { return RemoveUsbDriver(record); });
}

WINPLAT_EXPORT int32_t WINAPI SupRemovePrintProcessor(const WCHAR* name,
                                                      const ProcessorRecord* record, DWORD flags) {
    Arguments arguments{Text(name)};
    AddRecord(arguments, record);
    arguments.push_back(Number(flags));
    auto answer = Begin(kSupRemovePrintProcessorOrdinal, std::move(arguments));
    // The name and flags are only recorded; the work deletes the record's processor file.
    return Result(answer, [&] { return RemovePrintProcessor(record); });
}

WINPLAT_EXPORT int32_t WINAPI SupAfterOptionUi(WCHAR* systemFolder, DWORD size) {
    // The folder is recorded up to `size` bytes and never written; unscripted, the call returns 1.
    auto answer = Begin(kSupAfterOptionUiOrdinal, {BoundedText(systemFolder, size), Number(size)});
    return answer ? answer->result : 1;
}

// Busy while one of the spooler's jobs for the printer is still being printed; 0 for a printer
// that the spooler does not have.
WINPLAT_EXPORT int32_t WINAPI SupIsPrinterBusy(const WCHAR* printer, int32_t* busy) {
    auto answer = Begin(kSupIsPrinterBusyOrdinal, {Text(printer), Buffer(busy)});
    // The spooler is asked even when the call is scripted, and a scripted out value overrides the
    // busy flag.
    const std::optional<bool> waiting = PrinterPrinting(printer);
    SetOut(busy, answer, waiting.value_or(false) ? 1 : 0);
    // Unscripted, the last error stays at the 0 from Begin. Result 1 means the spooler knows the
    // printer, and busy is 1 only while a job prints.
    return answer ? answer->result : waiting ? 1 : 0;
}

WINPLAT_EXPORT int32_t WINAPI SupPreinstallPackage(const WCHAR* infPath, const void* reserved) {
    auto answer = Begin(kSupPreinstallPackageOrdinal, {Text(infPath), Buffer(reserved)});
    // Unscripted, the INF's package is staged into the package store.
    return Result(answer, [&] { return StagePackage(infPath); });
}

WINPLAT_EXPORT int32_t WINAPI SupRemovePackage(const WCHAR* model, const void* reserved,
                                               const WCHAR* infFileName) {
    auto answer =
        Begin(kSupRemovePackageOrdinal, {Text(model), Buffer(reserved), Text(infFileName)});
    // The model is only recorded; the work goes by the INF file name.
    return Result(answer, [&] { return RemovePackage(infFileName); });
}

WINPLAT_EXPORT int32_t WINAPI SupSetOptionService(const WCHAR* service, int32_t install) {
    auto answer = Begin(kSupSetOptionServiceOrdinal, {Text(service), Number(install)});
    // Any nonzero `install` installs.
    return Result(answer, [&] { return SetOptionService(service, install != 0); });
}

WINPLAT_EXPORT int32_t WINAPI SupStopService(const WCHAR* service) {
    auto answer = Begin(kSupStopServiceOrdinal, {Text(service)});
    return Result(answer, [&] { return StopService(service); });
}

WINPLAT_EXPORT int32_t WINAPI SupStartService(const WCHAR* service) {
    auto answer = Begin(kSupStartServiceOrdinal, {Text(service)});
    return Result(answer, [&] { return StartService(service); });
}

// The dependent services' names in a new list (none without names), which SupFreeList frees.
WINPLAT_EXPORT int32_t WINAPI SupEnumDependentServices(const WCHAR* service, DWORD* count,
                                                       WCHAR** list, DWORD reserved) {
    auto answer = Begin(kSupEnumDependentServicesOrdinal,
                        {Text(service), Buffer(count), Buffer(list), Number(reserved)});
    // The count and list are set on scripted calls too.
    const auto names = NamesOr(answer, [&] { return DependentServices(service); });
    if (count) *count = static_cast<DWORD>(names.size());
    // An empty name list yields a null list, so there is no block to free.
    if (list) *list = names.empty() ? nullptr : NewList(names);
    // Unscripted, always 1, even with no dependents.
    return answer ? answer->result : 1;
}

// The monitor's path (cut to MAX_PATH characters): the first scripted name when the call is
// scripted, else the installed monitor's.
WINPLAT_EXPORT int32_t WINAPI SupQueryMonitor(const WCHAR* monitor, DWORD flags, const WCHAR* file,
                                              WCHAR* path) {
    auto answer =
        Begin(kSupQueryMonitorOrdinal, {Text(monitor), Number(flags), Text(file), Buffer(path)});
    // A script without names yields an empty path.
    const std::u16string found =
        answer ? (answer->names.empty() ? u"" : answer->names.front()) : MonitorPath(monitor, file);
    // lstrcpynW copies at most MAX_PATH - 1 characters and a terminator; an empty result leaves
    // `path` untouched.
    if (path && !found.empty()) lstrcpynW(path, found.c_str(), MAX_PATH);
    return answer ? answer->result : OneIf(!found.empty());
}

WINPLAT_EXPORT int32_t WINAPI SupFreeList(WCHAR* list) {
    // The list is recorded before LocalFree, since List reads the block; it is freed whatever the
    // script answers.
    auto answer = Begin(kSupFreeListOrdinal, {List(list)});
    LocalFree(list);
    return answer ? answer->result : 1;
}

WINPLAT_EXPORT int32_t WINAPI SupHasDeviceMetadata(void) {
    auto answer = Begin(kSupHasDeviceMetadataOrdinal, {});
    // Unscripted, metadata is always reported as supported.
    return answer ? answer->result : 1;
}

WINPLAT_EXPORT int32_t WINAPI SupIsMetadataInstalled(const WCHAR* file, const WCHAR* locale) {
    auto answer = Begin(kSupIsMetadataInstalledOrdinal, {Text(file), Text(locale)});
    // Unscripted, no metadata is ever installed.
    return answer ? answer->result : 0;
}

// Leaves the caller's reboot value as it is unless a test scripts one.
WINPLAT_EXPORT int32_t WINAPI SupInstallMetadata(const MetadataRecord* record, DWORD flags,
                                                 int32_t* reboot) {
    Arguments arguments;
    AddRecord(arguments, record);
    arguments.insert(arguments.end(), {Number(flags), Buffer(reboot)});
    auto answer = Begin(kSupInstallMetadataOrdinal, std::move(arguments));
    if (reboot && answer && answer->out) *reboot = *answer->out;
    return answer ? answer->result : 1;
}

WINPLAT_EXPORT int32_t WINAPI SupRemoveMetadata(const MetadataRecord* record, DWORD flags) {
    Arguments arguments;
    AddRecord(arguments, record);
    arguments.push_back(Number(flags));
    auto answer = Begin(kSupRemoveMetadataOrdinal, std::move(arguments));
    // Unscripted, removal succeeds with nothing done.
    return answer ? answer->result : 1;
}

WINPLAT_EXPORT int32_t WINAPI SupRemovePnpDevice(const WCHAR* id, DWORD isHardwareId,
                                                 DWORD reserved) {
    auto answer =
        Begin(kSupRemovePnpDeviceOrdinal, {Text(id), Number(isHardwareId), Number(reserved)});
    // Any nonzero isHardwareId matches on hardware IDs, otherwise device IDs are used; no match
    // gives 0 with ERROR_NOT_FOUND.
    return Result(answer, [&] { return RemoveDeviceEntries(id, isHardwareId != 0); });
}

// The ordinals bound but never called.
#define KVPSSUP_RESERVED(ordinal)                              \
    WINPLAT_EXPORT int32_t WINAPI SupReserved##ordinal(void) { \
        Begin(ordinal, {});                                    \
        return 0;                                              \
    }
// The named entry points are written out above, so the ordinal list's callback for them expands to
// nothing and only reserved ordinals get generated functions.
#define KVPSSUP_CALLED(ordinal, name)
// Each reserved function still goes through Begin, so it is recorded, can be held and sets the
// last error, but its answer is ignored and it returns 0.
SUPPORT_LIBRARY_ORDINALS(KVPSSUP_CALLED, KVPSSUP_RESERVED)
#undef KVPSSUP_CALLED
#undef KVPSSUP_RESERVED

// A variant for the binding's tests is built with KVPSSUP_WITHOUT_ORDINAL: its table names no
// export for that ordinal, so the library lacks it.
#ifndef KVPSSUP_WITHOUT_ORDINAL
#define KVPSSUP_WITHOUT_ORDINAL 0
#endif
#define KVPSSUP_ROW(ordinal, name) \
    { ordinal, (ordinal) == KVPSSUP_WITHOUT_ORDINAL ? "KvpssupMissing" : #name }

#define KVPSSUP_ENTRY_ROW(ordinal, name) KVPSSUP_ROW(ordinal, name),
#define KVPSSUP_RESERVED_ROW(ordinal) KVPSSUP_ROW(ordinal, SupReserved##ordinal),
WINPLAT_ORDINAL_TABLE = {
    SUPPORT_LIBRARY_ORDINALS(KVPSSUP_ENTRY_ROW, KVPSSUP_RESERVED_ROW){0, nullptr}};
#undef KVPSSUP_ENTRY_ROW
#undef KVPSSUP_RESERVED_ROW

// Each exported function must have exactly the pointer type that the entry point header declares,
// so a signature that drifts fails the build.
static_assert(std::is_same_v<decltype(&SupGetOsCode), SupGetOsCodeProc>);
static_assert(std::is_same_v<decltype(&SupGetLastError), SupGetLastErrorProc>);
// Several entry points share one type: SupCanSetup, SupReboot and SupHasDeviceMetadata all take
// nothing.
static_assert(std::is_same_v<decltype(&SupCanSetup), SupNoArgumentProc>);
static_assert(std::is_same_v<decltype(&SupReboot), SupNoArgumentProc>);
static_assert(std::is_same_v<decltype(&SupRemoveDriver), SupRemoveDriverProc>);
// Both installed checks share a type that takes a name and a reserved DWORD.
static_assert(std::is_same_v<decltype(&SupIsDriverInstalled), SupIsInstalledProc>);
static_assert(std::is_same_v<decltype(&SupEnumDriverPrinters), SupEnumDriverPrintersProc>);
static_assert(std::is_same_v<decltype(&SupUpdateDeviceDriver), SupUpdateDeviceDriverProc>);
static_assert(std::is_same_v<decltype(&SupIsDevicePresent), SupIsDevicePresentProc>);
static_assert(std::is_same_v<decltype(&SupEnumMonitorPorts), SupEnumMonitorPortsProc>);
static_assert(std::is_same_v<decltype(&SupIsMonitorInstalled), SupIsInstalledProc>);
static_assert(std::is_same_v<decltype(&SupRemoveMonitor), SupRemoveMonitorProc>);
static_assert(std::is_same_v<decltype(&SupRemoveUsbDriver), SupRemoveUsbDriverProc>);
static_assert(std::is_same_v<decltype(&SupRemovePrintProcessor), SupRemovePrintProcessorProc>);
static_assert(std::is_same_v<decltype(&SupAfterOptionUi), SupAfterOptionUiProc>);
static_assert(std::is_same_v<decltype(&SupIsPrinterBusy), SupIsPrinterBusyProc>);
static_assert(std::is_same_v<decltype(&SupPreinstallPackage), SupPreinstallPackageProc>);
static_assert(std::is_same_v<decltype(&SupRemovePackage), SupRemovePackageProc>);
static_assert(std::is_same_v<decltype(&SupSetOptionService), SupSetOptionServiceProc>);
// Stopping and starting share the one-service type.
static_assert(std::is_same_v<decltype(&SupStopService), SupServiceProc>);
static_assert(std::is_same_v<decltype(&SupStartService), SupServiceProc>);
static_assert(std::is_same_v<decltype(&SupEnumDependentServices), SupEnumDependentServicesProc>);
static_assert(std::is_same_v<decltype(&SupQueryMonitor), SupQueryMonitorProc>);
static_assert(std::is_same_v<decltype(&SupFreeList), SupFreeListProc>);
static_assert(std::is_same_v<decltype(&SupHasDeviceMetadata), SupNoArgumentProc>);
static_assert(std::is_same_v<decltype(&SupIsMetadataInstalled), SupIsMetadataInstalledProc>);
static_assert(std::is_same_v<decltype(&SupInstallMetadata), SupInstallMetadataProc>);
static_assert(std::is_same_v<decltype(&SupRemoveMetadata), SupRemoveMetadataProc>);
static_assert(std::is_same_v<decltype(&SupRemovePnpDevice), SupRemovePnpDeviceProc>);
