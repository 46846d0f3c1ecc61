// The wizard's binding of the setup support library: the library loaded from the wizard's
// folder, every one of its ordinals resolved (all or nothing), and each operation reached by
// looking its ordinal up in the binding's own copy of the ordinal table.
#pragma once

#include <windows.h>

#include <SupportEntryPoints.h>

#include <cstdint>

namespace setup {

inline constexpr WCHAR kSupportLibraryName[] = u"KVPSSUPW64.DLL";
inline constexpr int kSupportOrdinalCount = 58;
// The status that SupGetLastError reports when the library leaves it untouched.
inline constexpr int32_t kNoSupportStatus = -2;

struct SupportEntry {
    int32_t ordinal;
    FARPROC address;
};

// The ordinals the binding resolves, in the order it resolves them, ended by ordinal 0.
extern const SupportEntry kSupportOrdinals[kSupportOrdinalCount + 1];

class SupportLibrary {
  public:
    SupportLibrary() = default;
    ~SupportLibrary();
    SupportLibrary(const SupportLibrary&) = delete;
    SupportLibrary& operator=(const SupportLibrary&) = delete;

    HMODULE Module() const { return module_; }
    // The resolved address of an ordinal; null when it is not bound.
    FARPROC Entry(int32_t ordinal) const;

    int32_t SupGetOsCode();
    // The library's last error; -2 when it did not set one. Copied to `status` when given.
    int32_t SupGetLastError(int32_t* status = nullptr);
    int32_t SupCanSetup();
    int32_t SupReboot();
    int32_t SupRemoveDriver(const WCHAR* model, const DriverRecord* record, DWORD flags,
                            DWORD osMajor);
    int32_t SupIsDriverInstalled(const WCHAR* name, DWORD reserved);
    int32_t SupEnumDriverPrinters(WCHAR* buffer, DWORD size, DWORD* needed, const WCHAR* driver);
    int32_t SupUpdateDeviceDriver(const WCHAR* infPath, const WCHAR* hardwareId, int32_t* reboot);
    int32_t SupIsDevicePresent(const WCHAR* model, const WCHAR* hardwareId, const void* reserved);
    int32_t SupEnumMonitorPorts(WCHAR* buffer, DWORD size, DWORD* needed, const WCHAR* server,
                                const WCHAR* monitor);
    int32_t SupIsMonitorInstalled(const WCHAR* name, DWORD reserved);
    int32_t SupRemoveMonitor(const WCHAR* monitor, const FileSetRecord* record, DWORD flags);
    int32_t SupRemoveUsbDriver(const WCHAR* wdmName, const FileSetRecord* record,
                               const WCHAR* wdmIds, DWORD flags, DWORD reserved);
    int32_t SupRemovePrintProcessor(const WCHAR* name, const ProcessorRecord* record, DWORD flags);
    int32_t SupAfterOptionUi(WCHAR* systemFolder, DWORD size);
    int32_t SupIsPrinterBusy(const WCHAR* printer, int32_t* busy);
    int32_t SupPreinstallPackage(const WCHAR* infPath, const void* reserved);
    int32_t SupRemovePackage(const WCHAR* model, const void* reserved, const WCHAR* infFileName);
    int32_t SupSetOptionService(const WCHAR* service, int32_t install);
    int32_t SupStopService(const WCHAR* service);
    int32_t SupStartService(const WCHAR* service);
    int32_t SupEnumDependentServices(const WCHAR* service, DWORD* count, WCHAR** list,
                                     DWORD reserved);
    int32_t SupQueryMonitor(const WCHAR* monitor, DWORD flags, const WCHAR* file, WCHAR* path);
    int32_t SupFreeList(WCHAR* list);
    int32_t SupHasDeviceMetadata();
    int32_t SupIsMetadataInstalled(const WCHAR* file, const WCHAR* locale);
    int32_t SupInstallMetadata(const MetadataRecord* record, DWORD flags, int32_t* reboot);
    int32_t SupRemoveMetadata(const MetadataRecord* record, DWORD flags);
    int32_t SupRemovePnpDevice(const WCHAR* id, DWORD isHardwareId, DWORD reserved);

  private:
    friend int32_t LoadSupportLibrary(SupportLibrary&, HMODULE, const WCHAR*, const WCHAR*);
    friend void FreeSupportLibrary(SupportLibrary&);

    // Calls the entry of `ordinal` as a `Proc`; 0 when the binding has no such entry.
    template <typename Proc, typename... Args>
    int32_t Call(int32_t ordinal, Args... args) const {
        FARPROC address = Entry(ordinal);
        return address ? reinterpret_cast<Proc>(address)(args...) : 0;
    }

    HMODULE module_ = nullptr;
    SupportEntry* entries_ = nullptr;
    int32_t status_ = kNoSupportStatus;
};

// Loads `fileName` (the 64-bit library's name when none or empty) from `folder`, or from the
// folder of `wizardModule`'s file when no folder is given, and resolves every ordinal; 1 when all
// resolved, else 0 with the binding freed. A binding that is already loaded is freed first.
int32_t LoadSupportLibrary(SupportLibrary& binding, HMODULE wizardModule, const WCHAR* folder,
                           const WCHAR* fileName);
// Releases the entry table and unloads the library; nothing happens on an empty binding.
void FreeSupportLibrary(SupportLibrary& binding);

}  // namespace setup
