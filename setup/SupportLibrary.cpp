// Loading and binding the setup support library, and the calls that reach its operations.
#include "SupportLibrary.h"

#include <cstring>
#include <string>

#include "LocalBlocks.h"
#include "ModuleFiles.h"

namespace setup {

// Entry rows and reserved rows both become an ordinal with no address yet. The final zero row ends
// the table.
#define SUPPORT_ENTRY_ROW(ordinal, name) {ordinal, nullptr},
#define SUPPORT_RESERVED_ROW(ordinal) {ordinal, nullptr},
// This is the template that every binding copies. Load resolves each nonzero row, reserved ones
// included, and Entry searches the rows up to the zero row.
const SupportEntry kSupportOrdinals[] = {
    SUPPORT_LIBRARY_ORDINALS(SUPPORT_ENTRY_ROW, SUPPORT_RESERVED_ROW){0, nullptr}};
#undef SUPPORT_ENTRY_ROW
#undef SUPPORT_RESERVED_ROW

namespace {

// The library's Windows path: the folder and the name joined by one backslash, the folder of
// the wizard's own file when none is given. Empty when the folder cannot be read or the path
// does not fit a path buffer.
std::u16string LibraryPath(HMODULE wizardModule, const WCHAR* folder, const WCHAR* fileName) {
    // For example, folder "C:\Setup" with no file name gives "C:\Setup\" followed by
    // kSupportLibraryName.
    std::u16string path;
    if (folder) {
        path = folder;
    } else {
        WCHAR own[MAX_PATH] = {};
        if (ModuleFolder(wizardModule, own) == 0) return {};
        path = own;
    }
    // A backslash is added only when the folder lacks one, so "C:\Setup\" is not doubled. An empty
    // folder gives a path that starts with a backslash.
    if (path.empty() || path.back() != u'\\') path += u'\\';
    path += fileName && fileName[0] ? fileName : kSupportLibraryName;
    // The path must fit a MAX_PATH buffer with its terminator, so a path of MAX_PATH characters is
    // refused.
    if (path.size() >= MAX_PATH) return {};
    return path;
}

}  // namespace

// A binding dropped without an explicit free still releases its block and module. A second free
// does nothing, since Free nulls both fields.
SupportLibrary::~SupportLibrary() {
    FreeSupportLibrary(*this);
}

int32_t LoadSupportLibrary(SupportLibrary& binding, HMODULE wizardModule, const WCHAR* folder,
                           const WCHAR* fileName) {
    // Loading starts from a released binding, so loading again does not keep the earlier module or
    // table.
    FreeSupportLibrary(binding);
    const std::u16string path = LibraryPath(wizardModule, folder, fileName);
    if (path.empty()) return 0;
    binding.module_ = LoadLibraryW(path.c_str());
    if (!binding.module_) return 0;
    // Each binding holds its own zero-filled copy of the table, so the addresses written below
    // belong to this module alone.
    binding.entries_ = static_cast<SupportEntry*>(AllocateBlock(sizeof kSupportOrdinals));
    if (!binding.entries_) {
        FreeSupportLibrary(binding);
        return 0;
    }
    std::memcpy(binding.entries_, kSupportOrdinals, sizeof kSupportOrdinals);
    // Every row must resolve. One missing export releases the module and the table and returns 0,
    // so a loaded binding never holds a row without an address.
    for (SupportEntry* entry = binding.entries_; entry->ordinal != 0; ++entry) {
        entry->address =
            GetProcAddress(binding.module_, MAKEINTRESOURCEA(static_cast<WORD>(entry->ordinal)));
        if (!entry->address) {
            FreeSupportLibrary(binding);
            return 0;
        }
    }
    // 1 means the module is loaded and every ordinal has its address.
    return 1;
}

void FreeSupportLibrary(SupportLibrary& binding) {
    // FreeBlock returns null, which clears the pointer in the same step. A null module is skipped.
    binding.entries_ = static_cast<SupportEntry*>(FreeBlock(binding.entries_));
    if (binding.module_) FreeLibrary(binding.module_);
    binding.module_ = nullptr;
}

FARPROC SupportLibrary::Entry(int32_t ordinal) const {
    // An unbound binding answers null for every ordinal. Otherwise this is a linear search that
    // stops at the zero row.
    if (!entries_) return nullptr;
    for (const SupportEntry* entry = entries_; entry->ordinal != 0; ++entry)
        if (entry->ordinal == ordinal) return entry->address;
    return nullptr;
}

// The description is parsed for the code this returns.
int32_t SupportLibrary::SupGetOsCode() {
    return Call<SupGetOsCodeProc>(kSupGetOsCodeOrdinal);
}

int32_t SupportLibrary::SupGetLastError(int32_t* status) {
    // status_ is reset before the call, so a call that leaves it untouched reports
    // kNoSupportStatus. The result is status_, not the call's return value.
    status_ = kNoSupportStatus;
    Call<SupGetLastErrorProc>(kSupGetLastErrorOrdinal, &status_);
    if (status) *status = status_;
    return status_;
}

int32_t SupportLibrary::SupCanSetup() {
    // Calls that take no arguments share one signature and differ only in their ordinal.
    return Call<SupNoArgumentProc>(kSupCanSetupOrdinal);
}

int32_t SupportLibrary::SupReboot() {
    return Call<SupNoArgumentProc>(kSupRebootOrdinal);
}

int32_t SupportLibrary::SupRemoveDriver(const WCHAR* model, const DriverRecord* record, DWORD flags,
                                        DWORD osMajor) {
    return Call<SupRemoveDriverProc>(kSupRemoveDriverOrdinal, model, record, flags, osMajor);
}

int32_t SupportLibrary::SupIsDriverInstalled(const WCHAR* name, DWORD reserved) {
    // The driver check and the monitor check share SupIsInstalledProc, and only the ordinal tells
    // them apart.
    return Call<SupIsInstalledProc>(kSupIsDriverInstalledOrdinal, name, reserved);
}

int32_t SupportLibrary::SupEnumDriverPrinters(WCHAR* buffer, DWORD size, DWORD* needed,
                                              const WCHAR* driver) {
    // Buffer, size, needed size and driver name are passed through in order, and the library's
    // answer comes back unchanged.
    return Call<SupEnumDriverPrintersProc>(kSupEnumDriverPrintersOrdinal, buffer, size, needed,
                                           driver);
}

int32_t SupportLibrary::SupUpdateDeviceDriver(const WCHAR* infPath, const WCHAR* hardwareId,
                                              int32_t* reboot) {
    // The reboot pointer goes straight to the library, so whatever it writes there is what the
    // caller reads.
    return Call<SupUpdateDeviceDriverProc>(kSupUpdateDeviceDriverOrdinal, infPath, hardwareId,
                                           reboot);
}

int32_t SupportLibrary::SupIsDevicePresent(const WCHAR* model, const WCHAR* hardwareId,
                                           const void* reserved) {
    return Call<SupIsDevicePresentProc>(kSupIsDevicePresentOrdinal, model, hardwareId, reserved);
}

int32_t SupportLibrary::SupEnumMonitorPorts(WCHAR* buffer, DWORD size, DWORD* needed,
                                            const WCHAR* server, const WCHAR* monitor) {
    // The same pass-through as for driver printers, with a server and a monitor name after the
    // sizing arguments.
    return Call<SupEnumMonitorPortsProc>(kSupEnumMonitorPortsOrdinal, buffer, size, needed, server,
                                         monitor);
}

int32_t SupportLibrary::SupIsMonitorInstalled(const WCHAR* name, DWORD reserved) {
    return Call<SupIsInstalledProc>(kSupIsMonitorInstalledOrdinal, name, reserved);
}

int32_t SupportLibrary::SupRemoveMonitor(const WCHAR* monitor, const FileSetRecord* record,
                                         DWORD flags) {
    return Call<SupRemoveMonitorProc>(kSupRemoveMonitorOrdinal, monitor, record, flags);
}

int32_t SupportLibrary::SupRemoveUsbDriver(const WCHAR* wdmName, const FileSetRecord* record,
                                           const WCHAR* wdmIds, DWORD flags, DWORD reserved) {
    // The arguments pass straight to the library in their given order.
    return Call<SupRemoveUsbDriverProc>(kSupRemoveUsbDriverOrdinal, wdmName, record, wdmIds, flags,
                                        reserved);
}

int32_t SupportLibrary::SupRemovePrintProcessor(const WCHAR* name, const ProcessorRecord* record,
                                                DWORD flags) {
    return Call<SupRemovePrintProcessorProc>(kSupRemovePrintProcessorOrdinal, name, record, flags);
}

int32_t SupportLibrary::SupAfterOptionUi(WCHAR* systemFolder, DWORD size) {
    // The caller's folder buffer and its size go to the library unchanged.
    return Call<SupAfterOptionUiProc>(kSupAfterOptionUiOrdinal, systemFolder, size);
}

int32_t SupportLibrary::SupIsPrinterBusy(const WCHAR* printer, int32_t* busy) {
    return Call<SupIsPrinterBusyProc>(kSupIsPrinterBusyOrdinal, printer, busy);
}

int32_t SupportLibrary::SupPreinstallPackage(const WCHAR* infPath, const void* reserved) {
    return Call<SupPreinstallPackageProc>(kSupPreinstallPackageOrdinal, infPath, reserved);
}

int32_t SupportLibrary::SupRemovePackage(const WCHAR* model, const void* reserved,
                                         const WCHAR* infFileName) {
    return Call<SupRemovePackageProc>(kSupRemovePackageOrdinal, model, reserved, infFileName);
}

int32_t SupportLibrary::SupSetOptionService(const WCHAR* service, int32_t install) {
    return Call<SupSetOptionServiceProc>(kSupSetOptionServiceOrdinal, service, install);
}

int32_t SupportLibrary::SupStopService(const WCHAR* service) {
    // Stopping and starting a service share SupServiceProc, and only the ordinal differs.
    return Call<SupServiceProc>(kSupStopServiceOrdinal, service);
}

int32_t SupportLibrary::SupStartService(const WCHAR* service) {
    return Call<SupServiceProc>(kSupStartServiceOrdinal, service);
}

int32_t SupportLibrary::SupEnumDependentServices(const WCHAR* service, DWORD* count, WCHAR** list,
                                                 DWORD reserved) {
    // The count and list pointers are passed as given, so whatever the library stores through them
    // reaches the caller directly.
    return Call<SupEnumDependentServicesProc>(kSupEnumDependentServicesOrdinal, service, count,
                                              list, reserved);
}

int32_t SupportLibrary::SupQueryMonitor(const WCHAR* monitor, DWORD flags, const WCHAR* file,
                                        WCHAR* path) {
    return Call<SupQueryMonitorProc>(kSupQueryMonitorOrdinal, monitor, flags, file, path);
}

int32_t SupportLibrary::SupFreeList(WCHAR* list) {
    // The list pointer is handed to the library's own entry.
    return Call<SupFreeListProc>(kSupFreeListOrdinal, list);
}

int32_t SupportLibrary::SupHasDeviceMetadata() {
    return Call<SupNoArgumentProc>(kSupHasDeviceMetadataOrdinal);
}

int32_t SupportLibrary::SupIsMetadataInstalled(const WCHAR* file, const WCHAR* locale) {
    return Call<SupIsMetadataInstalledProc>(kSupIsMetadataInstalledOrdinal, file, locale);
}

int32_t SupportLibrary::SupInstallMetadata(const MetadataRecord* record, DWORD flags,
                                           int32_t* reboot) {
    // Like the driver update, the reboot pointer is passed through for the library to fill.
    return Call<SupInstallMetadataProc>(kSupInstallMetadataOrdinal, record, flags, reboot);
}

int32_t SupportLibrary::SupRemoveMetadata(const MetadataRecord* record, DWORD flags) {
    return Call<SupRemoveMetadataProc>(kSupRemoveMetadataOrdinal, record, flags);
}

int32_t SupportLibrary::SupRemovePnpDevice(const WCHAR* id, DWORD isHardwareId, DWORD reserved) {
    // The id is passed together with isHardwareId, unchanged, as the library's arguments.
    return Call<SupRemovePnpDeviceProc>(kSupRemovePnpDeviceOrdinal, id, isHardwareId, reserved);
}

}  // namespace setup
