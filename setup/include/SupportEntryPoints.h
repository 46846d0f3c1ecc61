// The setup support library's side of the wizard: the records the wizard passes to it by
// address, in their 64-bit layouts, the library's ordinals (the one list of them) and the types
// of the entry points the wizard calls. The wizard owns them; the support library, its stand-in
// and the launchers are built against them.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

// Every slot of a record is one pointer wide; texts are wide and end in a NUL, folders end in a
// backslash, lists are multi-strings (texts each ending in a NUL, one more NUL at the end).

// The device metadata of a printer-driver entry, for SupInstallMetadata and SupRemoveMetadata.
struct MetadataRecord {
    const WCHAR* metadataFolder;
    const WCHAR* metadataFile;
    const WCHAR* localeCode;
    const WCHAR* sourceFolder;
    const WCHAR* dependFiles;  // a list
};

// A printer driver's files and identity, for SupRemoveDriver.
struct DriverRecord {
    const WCHAR* sourceFolder;
    const WCHAR* driverFile;
    const WCHAR* graphicsFile;
    const WCHAR* userInterfaceFile;
    const WCHAR* userModeFile;
    const WCHAR* dataFile;
    const WCHAR* helpFile;
    const WCHAR* infFile;
    const WCHAR* dependFolder;
    const WCHAR* dependFiles;  // a list
    const WCHAR* langMonName;
    const WCHAR* langMonFile;
    const WCHAR* langMonDependFolder;
    const WCHAR* langMonDependFiles;  // a list
    int32_t checkInf;
    int32_t expandedFile;
    const void* reserved15;
    const WCHAR* manufacturer;
    const WCHAR* oemUrl;
    const WCHAR* hardwareId;
    const WCHAR* provider;
    const void* reserved20[5];
    FILETIME driverDate;
    uint64_t driverVersion;
};

// A port monitor's or a USB driver's files, for SupRemoveMonitor and SupRemoveUsbDriver.
struct FileSetRecord {
    const WCHAR* sourceFolder;
    const WCHAR* file;
    const WCHAR* infFile;
    const WCHAR* dependFolder;
    const WCHAR* dependFiles;  // a list
    int32_t checkInf;
    int32_t expandedFile;
};

// A print processor's files, for SupRemovePrintProcessor.
struct ProcessorRecord {
    const WCHAR* sourceFolder;
    const WCHAR* processorFile;
    const WCHAR* dependFolder;
    const WCHAR* dependFiles;  // a list
    int32_t expandedFile;
};

static_assert(sizeof(MetadataRecord) == 40 && offsetof(MetadataRecord, dependFiles) == 32);
static_assert(sizeof(DriverRecord) == 216);
static_assert(offsetof(DriverRecord, langMonDependFiles) == 104);
static_assert(offsetof(DriverRecord, checkInf) == 112 &&
              offsetof(DriverRecord, expandedFile) == 116);
static_assert(offsetof(DriverRecord, manufacturer) == 128 &&
              offsetof(DriverRecord, provider) == 152);
static_assert(offsetof(DriverRecord, reserved20) == 160);
static_assert(offsetof(DriverRecord, driverDate) == 200 &&
              offsetof(DriverRecord, driverVersion) == 208);
static_assert(sizeof(FileSetRecord) == 48 && offsetof(FileSetRecord, dependFiles) == 32);
static_assert(offsetof(FileSetRecord, checkInf) == 40 &&
              offsetof(FileSetRecord, expandedFile) == 44);
static_assert(sizeof(ProcessorRecord) == 40 && offsetof(ProcessorRecord, expandedFile) == 32);

// The library's 58 ordinals, in the order of the wizard's fixed ordinal table (which has 25
// before 24 and 73 before 72): ENTRY(ordinal, name) for an entry point that the wizard calls,
// RESERVED(ordinal) for one that it binds but never calls. Each user expands the list with the
// two macros it needs; the ordinals of the entry points are also named below.
#define SUPPORT_LIBRARY_ORDINALS(ENTRY, RESERVED) \
    ENTRY(1, SupGetOsCode)                        \
    ENTRY(2, SupGetLastError)                     \
    ENTRY(3, SupCanSetup)                         \
    ENTRY(4, SupReboot)                           \
    RESERVED(5)                                   \
    RESERVED(11)                                  \
    ENTRY(12, SupRemoveDriver)                    \
    ENTRY(13, SupIsDriverInstalled)               \
    RESERVED(14)                                  \
    ENTRY(21, SupEnumDriverPrinters)              \
    RESERVED(22)                                  \
    RESERVED(23)                                  \
    RESERVED(25)                                  \
    RESERVED(24)                                  \
    ENTRY(26, SupUpdateDeviceDriver)              \
    ENTRY(27, SupIsDevicePresent)                 \
    ENTRY(31, SupEnumMonitorPorts)                \
    RESERVED(32)                                  \
    RESERVED(33)                                  \
    RESERVED(34)                                  \
    RESERVED(41)                                  \
    RESERVED(42)                                  \
    ENTRY(43, SupIsMonitorInstalled)              \
    RESERVED(44)                                  \
    ENTRY(45, SupRemoveMonitor)                   \
    RESERVED(51)                                  \
    RESERVED(52)                                  \
    RESERVED(53)                                  \
    ENTRY(54, SupRemoveUsbDriver)                 \
    RESERVED(61)                                  \
    RESERVED(62)                                  \
    RESERVED(63)                                  \
    RESERVED(64)                                  \
    RESERVED(65)                                  \
    ENTRY(66, SupRemovePrintProcessor)            \
    RESERVED(67)                                  \
    RESERVED(68)                                  \
    RESERVED(71)                                  \
    ENTRY(73, SupIsPrinterBusy)                   \
    ENTRY(72, SupAfterOptionUi)                   \
    ENTRY(74, SupPreinstallPackage)               \
    ENTRY(75, SupRemovePackage)                   \
    RESERVED(76)                                  \
    ENTRY(77, SupSetOptionService)                \
    ENTRY(78, SupStopService)                     \
    ENTRY(79, SupStartService)                    \
    ENTRY(80, SupEnumDependentServices)           \
    ENTRY(81, SupQueryMonitor)                    \
    RESERVED(82)                                  \
    RESERVED(83)                                  \
    ENTRY(91, SupFreeList)                        \
    ENTRY(92, SupHasDeviceMetadata)               \
    ENTRY(93, SupIsMetadataInstalled)             \
    ENTRY(94, SupInstallMetadata)                 \
    ENTRY(95, SupRemoveMetadata)                  \
    RESERVED(101)                                 \
    RESERVED(102)                                 \
    ENTRY(103, SupRemovePnpDevice)

#define SUPPORT_ORDINAL_NAME(ordinal, name) k##name##Ordinal = ordinal,
#define SUPPORT_ORDINAL_UNNAMED(ordinal)
enum SupportOrdinal : int32_t {
    SUPPORT_LIBRARY_ORDINALS(SUPPORT_ORDINAL_NAME, SUPPORT_ORDINAL_UNNAMED)
};
#undef SUPPORT_ORDINAL_NAME
#undef SUPPORT_ORDINAL_UNNAMED

// The types of the entry points the wizard calls. Each returns 1 for success unless said
// otherwise; SupGetLastError tells why a call failed. Enumerations take their buffer's size in
// bytes and report the bytes they need; called with no buffer and size 0 they only report it.
typedef int32_t(WINAPI* SupGetOsCodeProc)(void);  // bits 8-15 major, 0-7 service pack
typedef int32_t(WINAPI* SupGetLastErrorProc)(int32_t* status);
// SupCanSetup, SupReboot, SupHasDeviceMetadata
typedef int32_t(WINAPI* SupNoArgumentProc)(void);
typedef int32_t(WINAPI* SupRemoveDriverProc)(const WCHAR* model, const DriverRecord* record,
                                             DWORD flags, DWORD osMajor);
// SupIsDriverInstalled, SupIsMonitorInstalled
typedef int32_t(WINAPI* SupIsInstalledProc)(const WCHAR* name, DWORD reserved);
typedef int32_t(WINAPI* SupEnumDriverPrintersProc)(WCHAR* buffer, DWORD size, DWORD* needed,
                                                   const WCHAR* driver);  // the count
typedef int32_t(WINAPI* SupEnumMonitorPortsProc)(WCHAR* buffer, DWORD size, DWORD* needed,
                                                 const WCHAR* server,
                                                 const WCHAR* monitor);  // the count
typedef int32_t(WINAPI* SupUpdateDeviceDriverProc)(const WCHAR* infPath, const WCHAR* hardwareId,
                                                   int32_t* reboot);
typedef int32_t(WINAPI* SupIsDevicePresentProc)(const WCHAR* model, const WCHAR* hardwareId,
                                                const void* reserved);
typedef int32_t(WINAPI* SupRemoveMonitorProc)(const WCHAR* monitor, const FileSetRecord* record,
                                              DWORD flags);
typedef int32_t(WINAPI* SupRemoveUsbDriverProc)(const WCHAR* wdmName, const FileSetRecord* record,
                                                const WCHAR* wdmIds, DWORD flags, DWORD reserved);
typedef int32_t(WINAPI* SupRemovePrintProcessorProc)(const WCHAR* name,
                                                     const ProcessorRecord* record, DWORD flags);
typedef int32_t(WINAPI* SupAfterOptionUiProc)(WCHAR* systemFolder, DWORD size);
typedef int32_t(WINAPI* SupIsPrinterBusyProc)(const WCHAR* printer, int32_t* busy);
typedef int32_t(WINAPI* SupPreinstallPackageProc)(const WCHAR* infPath, const void* reserved);
typedef int32_t(WINAPI* SupRemovePackageProc)(const WCHAR* model, const void* reserved,
                                              const WCHAR* infFileName);
typedef int32_t(WINAPI* SupSetOptionServiceProc)(const WCHAR* service, int32_t install);
// SupStopService, SupStartService
typedef int32_t(WINAPI* SupServiceProc)(const WCHAR* service);
typedef int32_t(WINAPI* SupEnumDependentServicesProc)(const WCHAR* service, DWORD* count,
                                                      WCHAR** list, DWORD reserved);
typedef int32_t(WINAPI* SupQueryMonitorProc)(const WCHAR* monitor, DWORD flags, const WCHAR* file,
                                             WCHAR* path);  // path MAX_PATH characters
typedef int32_t(WINAPI* SupFreeListProc)(WCHAR* list);      // a list from SupEnumDependentServices
typedef int32_t(WINAPI* SupIsMetadataInstalledProc)(const WCHAR* file, const WCHAR* locale);
typedef int32_t(WINAPI* SupInstallMetadataProc)(const MetadataRecord* record, DWORD flags,
                                                int32_t* reboot);
typedef int32_t(WINAPI* SupRemoveMetadataProc)(const MetadataRecord* record, DWORD flags);
typedef int32_t(WINAPI* SupRemovePnpDeviceProc)(const WCHAR* id, DWORD isHardwareId,
                                                DWORD reserved);

// The last errors the wizard tells apart.
inline constexpr int32_t kSupNotAdministrator = 5;
inline constexpr int32_t kSupDriverInUse = 3001;
inline constexpr int32_t kSupMonitorInUse = 3008;
