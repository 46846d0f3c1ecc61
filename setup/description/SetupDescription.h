// The setup description "KvSetup.ini": which printer drivers, port monitors and USB (WDM)
// drivers the wizard installs and removes on the running Windows version, where their files
// lie, and which option programs and device metadata belong to them. ParseSetupDescription
// keeps the entries usable on one OS; the install and uninstall steps then load one entry of
// each kind at a time and read its fields.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "IniReader.h"

namespace setup {

inline constexpr int kFileCharacters = 256;  // file, service and catalogue names
inline constexpr int kShortCharacters = 8;   // DataType, LocaleCode

// Files named by a file list value: the key names of its list section, in file order, as a
// multi-string (an empty one when the section is empty or missing), and their folder.
struct FileList {
    WCHAR folder[MAX_PATH] = {};
    std::u16string files = std::u16string(1, u'\0');
};

// An option program section: the service the program registers (empty: no program), its file
// and its other files.
struct OptionProgram {
    WCHAR service[kFileCharacters] = {};
    WCHAR file[kFileCharacters] = {};
    FileList dependFiles;  // the folder of its list value; the program's files come from the
                           // entry's source folder
};

// A table of entry numbers usable on the running OS, each row its entry number, the number of
// its references and their positions in the referenced list.
struct EntryList {
    int rowWidth = 0;
    int count = 0;
    std::vector<uint8_t> rows;

    const uint8_t* Row(int row) const;  // null at or beyond the count
};

// The entry groups hold owned texts (empty when absent) and fixed fields cut to their size.
struct DriverEntry {
    std::u16string modelName;
    WCHAR sourceFolder[MAX_PATH] = {};
    WCHAR infFile[kFileCharacters] = {};
    WCHAR driverFile[kFileCharacters] = {};
    WCHAR graphicsFile[kFileCharacters] = {};
    WCHAR userInterfaceFile[kFileCharacters] = {};
    WCHAR userModeFile[kFileCharacters] = {};
    WCHAR helpFile[kFileCharacters] = {};
    WCHAR dataFile[kFileCharacters] = {};
    WCHAR dataType[kShortCharacters] = {};
    FileList dependFiles;
    std::u16string manufacturer;
    std::u16string oemUrl;
    std::u16string hardwareId;
    std::u16string provider;
    INT checkInf = 1;
    INT expandedFile = 0;
    OptionProgram printerOption;
    INT plugAndPlay = 0;
    WCHAR catalogFile[kFileCharacters] = {};
    SYSTEMTIME driverDate = {};
    ULONGLONG driverVersion = 0;
    WCHAR metadataFolder[MAX_PATH] = {};
    WCHAR metadataFile[kFileCharacters] = {};
    WCHAR localeCode[kShortCharacters] = {};
    FileList metadataDependFiles;
    std::u16string deviceId;
    std::u16string langMonName;
    WCHAR langMonFile[kFileCharacters] = {};
    FileList langMonDependFiles;
    OptionProgram langMonOption;
    std::u16string pProcessorName;
    WCHAR pProcessorFile[kFileCharacters] = {};
    FileList pProcDependFiles;
};

struct PortMonitorEntry {
    std::u16string name;
    WCHAR sourceFolder[MAX_PATH] = {};
    WCHAR portMonInf[kFileCharacters] = {};
    WCHAR portMonFile[kFileCharacters] = {};
    FileList dependFiles;
    OptionProgram option;
    INT checkInf = 1;
    INT expandedFile = 0;
};

struct WdmEntry {
    std::u16string name;
    WCHAR sourceFolder[MAX_PATH] = {};
    WCHAR wdmInf[kFileCharacters] = {};
    WCHAR wdmFile[kFileCharacters] = {};
    WCHAR wdmIds[32] = {};
    FileList dependFiles;
    INT checkInf = 1;
    INT expandedFile = 0;
    INT allClasses = 0;
};

struct SetupDescription {
    std::unique_ptr<IniReader> reader;
    WCHAR licencePath[MAX_PATH] = {};
    std::u16string products;
    int osIndex = 0;
    INT limitText = 0;
    INT portMonitorFlag = 0;
    INT wdmFlag = 0;
    std::vector<std::u16string> disks;  // one folder per [DiskInfo] number, each ending in '\'
    EntryList wdmList;
    EntryList portMonitorList;
    EntryList driverList;
    DriverEntry driver;
    PortMonitorEntry portMonitor;
    WdmEntry wdm;
};

// 1 when the description was read for the OS of `osCode` (major code in bits 8 to 15); 0 when
// it was refused, and it is then empty.
int ParseSetupDescription(SetupDescription& description, DWORD osCode, const WCHAR* fileName);
void ClearSetupDescription(SetupDescription& description);

// Loading fills an entry group for a row of the lists; 0 for a row or position that is not
// in them.
int LoadDriverEntry(SetupDescription& description, int row);
int LoadPortMonitorEntry(SetupDescription& description, int row, int k);
int LoadWdmEntry(SetupDescription& description, int row, int k, int m);

// The lists. Rows and positions count from 0; outside the lists the answers are 0 or empty.
// Names come back in the reader's field buffer, valid until the next read through it.
int DriverEntryCount(const SetupDescription& description);
int DriverEntryNumber(const SetupDescription& description, int row);
const WCHAR* DriverModelName(SetupDescription& description, int row);
int DriverPortMonitorCount(const SetupDescription& description, int row);
int PortMonitorEntryNumber(const SetupDescription& description, int row, int k);
const WCHAR* PortMonitorName(SetupDescription& description, int row, int k);
int PortMonitorWdmCount(const SetupDescription& description, int row, int k);
int WdmEntryNumber(const SetupDescription& description, int row, int k, int m);
const WCHAR* WdmName(SetupDescription& description, int row, int k, int m);

// The service names of an entry's option programs, and its device metadata section.
const WCHAR* PrinterOptionServiceName(SetupDescription& description, int row);
const WCHAR* LangMonOptionServiceName(SetupDescription& description, int row);
const WCHAR* PortMonOptionServiceName(SetupDescription& description, int row, int k);
const WCHAR* DeviceMetadataSection(SetupDescription& description, int row);

// Additional drivers for another Windows version ([ShareOS], or [Share64OS] with `is64`).
int AdditionalDriverExists(SetupDescription& description, int n, int row, int is64);
int AdditionalDriverOsMajor(SetupDescription& description, int n, int row, int is64);

// Sets the licence file's text as the control's text; 1 when the file was read.
int ReadLicenseText(const SetupDescription& description, HWND control);

// The key of an OS major code ("Win10" for 23); null for a code outside 1 to 24.
const WCHAR* OsKey(int major);

}  // namespace setup
