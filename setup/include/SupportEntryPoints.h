// The setup support library's side of the wizard: the records the wizard passes to it by
// address, in their 64-bit layouts, and the types of the entry points the wizard calls. The
// wizard owns them; the support library and its stand-in are built against them.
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

// The entry points the wizard calls, by ordinal. Each returns 1 for success unless said
// otherwise; SupGetLastError tells why a call failed. Enumerations take their buffer's size in
// bytes and report the bytes they need; called with no buffer and size 0 they only report it.
typedef int32_t(WINAPI* SupGetOsCodeProc)(void);  // 1: bits 8-15 major, 0-7 service pack
typedef int32_t(WINAPI* SupGetLastErrorProc)(int32_t* status);  // 2
typedef int32_t(WINAPI* SupNoArgumentProc)(void);               // 3 SupCanSetup, 4 SupReboot, 92
typedef int32_t(WINAPI* SupRemoveDriverProc)(const WCHAR* model, const DriverRecord* record,
                                             DWORD flags, DWORD osMajor);        // 12
typedef int32_t(WINAPI* SupIsInstalledProc)(const WCHAR* name, DWORD reserved);  // 13, 43
typedef int32_t(WINAPI* SupEnumDriverPrintersProc)(WCHAR* buffer, DWORD size, DWORD* needed,
                                                   const WCHAR* driver);  // 21: the count
typedef int32_t(WINAPI* SupEnumMonitorPortsProc)(WCHAR* buffer, DWORD size, DWORD* needed,
                                                 const WCHAR* server,
                                                 const WCHAR* monitor);  // 31: the count
typedef int32_t(WINAPI* SupUpdateDeviceDriverProc)(const WCHAR* infPath, const WCHAR* hardwareId,
                                                   int32_t* reboot);  // 26
typedef int32_t(WINAPI* SupIsDevicePresentProc)(const WCHAR* model, const WCHAR* hardwareId,
                                                const void* reserved);  // 27
typedef int32_t(WINAPI* SupRemoveMonitorProc)(const WCHAR* monitor, const FileSetRecord* record,
                                              DWORD flags);  // 45
typedef int32_t(WINAPI* SupRemoveUsbDriverProc)(const WCHAR* wdmName, const FileSetRecord* record,
                                                const WCHAR* wdmIds, DWORD flags,
                                                DWORD reserved);  // 54
typedef int32_t(WINAPI* SupRemovePrintProcessorProc)(const WCHAR* name,
                                                     const ProcessorRecord* record,
                                                     DWORD flags);                   // 66
typedef int32_t(WINAPI* SupAfterOptionUiProc)(WCHAR* systemFolder, DWORD size);      // 72
typedef int32_t(WINAPI* SupIsPrinterBusyProc)(const WCHAR* printer, int32_t* busy);  // 73
typedef int32_t(WINAPI* SupPreinstallPackageProc)(const WCHAR* infPath,
                                                  const void* reserved);  // 74
typedef int32_t(WINAPI* SupRemovePackageProc)(const WCHAR* model, const void* reserved,
                                              const WCHAR* infFileName);                  // 75
typedef int32_t(WINAPI* SupSetOptionServiceProc)(const WCHAR* service, int32_t install);  // 77
typedef int32_t(WINAPI* SupServiceProc)(const WCHAR* service);                            // 78, 79
typedef int32_t(WINAPI* SupEnumDependentServicesProc)(const WCHAR* service, DWORD* count,
                                                      WCHAR** list, DWORD reserved);  // 80
typedef int32_t(WINAPI* SupQueryMonitorProc)(const WCHAR* monitor, DWORD flags, const WCHAR* file,
                                             WCHAR* path);  // 81: path MAX_PATH characters
typedef int32_t(WINAPI* SupFreeListProc)(WCHAR* list);      // 91
typedef int32_t(WINAPI* SupIsMetadataInstalledProc)(const WCHAR* file, const WCHAR* locale);  // 93
typedef int32_t(WINAPI* SupInstallMetadataProc)(const MetadataRecord* record, DWORD flags,
                                                int32_t* reboot);                           // 94
typedef int32_t(WINAPI* SupRemoveMetadataProc)(const MetadataRecord* record, DWORD flags);  // 95
typedef int32_t(WINAPI* SupRemovePnpDeviceProc)(const WCHAR* id, DWORD isHardwareId,
                                                DWORD reserved);  // 103

// The last errors the wizard tells apart.
inline constexpr int32_t kSupNotAdministrator = 5;
inline constexpr int32_t kSupDriverInUse = 3001;
inline constexpr int32_t kSupMonitorInUse = 3008;
