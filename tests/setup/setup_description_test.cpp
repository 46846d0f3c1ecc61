/*
 * Checks how a setup description INI is parsed into a SetupDescription and how the lookups over it
 * behave. Each test writes the text into the sandboxed Setup folder and parses it for one OS code.
 * The OS code chooses an [OS] list, and entries with no value for that list are dropped from the
 * driver, port monitor and WDM lists. Accessors then address the kept entries by row and position.
 * The Load*Entry calls fill the description's single driver, portMonitor or wdm group from the
 * chosen entry's OS subsection, and each load replaces the previous contents of that group.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "description/DescriptionValues.h"
#include "ModuleFiles.h"
#include "description/SetupDescription.h"
#include "setup_disc.h"

namespace {

using namespace setup;
using setup_test::SetupDisc;

// OS codes for ParseSetupDescription. The parser finds each code's name in the [OS] lists below.
// kWin10 is named by OS1 and OS2 and gets OS2, kWin1064 is named only by OS1, and kWin95 is named
// by none.
constexpr DWORD kWin10 = 23 << 8;
constexpr DWORD kWin1064 = 24 << 8;
constexpr DWORD kWin95 = 1 << 8;

// Several values are out of range on purpose: [DiskInfo] has a fourth disk past Entry=3, and the
// WDMIDs, LocaleCode, ExpandedFile and AllClasses values exceed what is kept. A Name value lists
// the section and then the numbers of the referenced entries one level down: drivers name port
// monitors, and port monitors name WDM entries.
const char kDescription[] =
    "[Information]\n"
    "Version=1.30\n"
    "License=License.txt\n"
    "Products=Brelk XV20P\n"
    "[OS]\n"
    "Entry=4\n"
    "OS1=Win10,Win1064\n"
    "OS2=Win10\n"
    "OS3=Foo, xp64, XP64, Win7\n"
    "OS4=Foo,Bar\n"
    "[DiskInfo]\n"
    "Entry=3\n"
    "1=Disc 1,\n"
    "2=Disc 2,Drivers\n"
    "3=Disc 3,\\Media\n"
    "4=Disc 4,Beyond\n"
    "[WDM]\n"
    "Entry=2\n"
    "Flag=7\n"
    "Name1=XV20P USB, WDM_A\n"
    "Name2=Legacy USB, WDM_B\n"
    "[WDM_A]\n"
    "OS2=WDM_A_10, 2:Usb\n"
    "[WDM_A_10]\n"
    "WDMInf=xv20pusb.inf\n"
    "WDMFile=xv20pusb.sys\n"
    "WDMIDs=USB\\VID_1234&PID_5678&REV_0100&MI_00_TOO_LONG\n"
    "AllClasses=3\n"
    "WDMDependFiles=WdmFiles, 2:Usb\n"
    "[WdmFiles]\n"
    "xv20pusb.cat\n"
    "[WDM_B]\n"
    "OS1=WDM_B_10, 2:Usb\n"
    "[PortMonitor]\n"
    "Entry=2\n"
    "Name1=XV20P Port, PM_A, 2, 1\n"
    "Name2=Old Port, PM_B\n"
    "[PM_A]\n"
    "OS2=PM_A_10, 1:PortMon\n"
    "[PM_A_10]\n"
    "PortMonInf=xv20pmon.inf\n"
    "PortMonFile=xv20plm.dll\n"
    "CheckInf=0\n"
    "PortMonOptionUI=PortTool\n"
    "[PortTool]\n"
    "ServiceName=XV20PPort\n"
    "[PM_B]\n"
    "OS1=PM_B_10, 1:\n"
    "[PrinterDriver]\n"
    "Entry=3\n"
    "LimitText=40\n"
    "Name1= \"Brelk XV20P\" , DRV_A , 2, 1\n"
    "Name2=Brelk XV10, DRV_B\n"
    "Name3=Brelk XV20P Dual, DRV_C, 1, 1, 1\n"
    "[DRV_A]\n"
    "OS2=DRV_A_10, 1:\\Drivers\\Win10\n"
    "OS3=DRV_A_XP, 1:\n"
    "OS4=DRV_A_X, 1:\n"
    "[DRV_A_10]\n"
    "InfFile=XV20P.inf\n"
    "DriverFile=RDXV20P.DLL\n"
    "UserInterfaceFile=UI7XV20P.DLL\n"
    "DataType=RAW\n"
    "Manufacturer=Brelk\n"
    "HardwareID=USBPRINT\\BrelkXV20P\n"
    "CheckInf=0\n"
    "ExpandedFile=5\n"
    "PlugAndPlay=1\n"
    "CatalogFile=xv20p.cat\n"
    "DriverVer=11/30/2026, 2.1.0.17\n"
    "DependFiles=DriverFiles, 2:x64\n"
    "PrinterOptionUI=StatusMonitor\n"
    "DeviceMetadata=Metadata\n"
    "DeviceID=XV20P_ID\n"
    "[StatusMonitor]\n"
    "ServiceName=XV20PStatus\n"
    "OptionUIFile=xv20pmon.exe\n"
    "OptionUIDependFiles=MonitorFiles, 1:Monitor\n"
    "[MonitorFiles]\n"
    "xv20pmon.dll\n"
    "[DriverFiles]\n"
    "CFXV20P.DLL\n"
    "CMXV20P.DLL=1\n"
    "[Metadata]\n"
    "DeviceMetadataPath=2:Meta\n"
    "DeviceMetadataFile=xv20p.devicemetadata-ms\n"
    "LocaleCode=en-US-long\n"
    "[DRV_B]\n"
    "OS1=DRV_B_10, 1:\n"
    "[DRV_C]\n"
    "OS2=DRV_C_10, 3:Dual\n"
    "[ShareOS]\n"
    "VER1=OS3\n"
    "VER2=OS4\n"
    "[Share64OS]\n"
    "VER1=OS1\n";

// Each test gets its own sandbox with the wizard module installed in C:\Disc\Setup, so paths
// resolve against that folder and the drive C:.
class Description : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(disc_.Loaded()); }
    // Clears any lists, groups and reader that the last parse or load left behind.
    void TearDown() override { ClearSetupDescription(description_); }

    // Clears before parsing, so values from an earlier Parse in the same test cannot survive into
    // this one. Returns the parser's result: 1 when the text is accepted, 0 when it is refused.
    int Parse(const std::string& text, DWORD osCode = kWin10) {
        ClearSetupDescription(description_);
        disc_.Write(u"KvSetup.ini", text);
        return ParseSetupDescription(description_, osCode, u"KvSetup.ini");
    }

    SetupDisc disc_;
    SetupDescription description_;
};

TEST_F(Description, TheModuleFolderAndDrive) {
    WCHAR folder[MAX_PATH];
    // The folder is returned without a trailing backslash, and the result is its length: 13
    // characters for C:\Disc\Setup.
    EXPECT_EQ(ModuleFolder(WizardModule(), folder), 13);
    EXPECT_EQ(std::u16string(folder), u"C:\\Disc\\Setup");
    WCHAR drive[MAX_PATH];
    EXPECT_EQ(ModuleDrive(WizardModule(), drive), 2);
    EXPECT_EQ(std::u16string(drive), u"C:");
    // A handle that names no loaded module yields length 0.
    EXPECT_EQ(ModuleFolder(reinterpret_cast<HMODULE>(0x1234), folder), 0);
}

TEST_F(Description, GeneralValuesDisksAndLists) {
    ASSERT_EQ(Parse(kDescription), 1);
    const SetupDescription& d = description_;
    // The licence file name is joined to the wizard module's folder.
    EXPECT_EQ(std::u16string(d.licencePath), u"C:\\Disc\\Setup\\License.txt");
    EXPECT_EQ(d.products, u"Brelk XV20P");
    // Win10 is named by OS1 and OS2, and the last list that names it wins, giving 2.
    EXPECT_EQ(d.osIndex, 2);
    EXPECT_EQ(d.wdmFlag, 7);
    EXPECT_EQ(d.limitText, 40);
    // Each disk value is a name, a comma and a folder. An empty folder means the Setup folder, a
    // relative folder goes below it, and a leading backslash starts from the module's drive root.
    // Every result ends with a backslash, and the disk past Entry is ignored.
    EXPECT_EQ(d.disks, (std::vector<std::u16string>{
                           u"C:\\Disc\\Setup\\", u"C:\\Disc\\Setup\\Drivers\\", u"C:\\Media\\"}));
    // WDM 2 and port monitor 2 have nothing for this OS: they are left out, and so are the
    // references to them; driver 2 as well; driver 3 names port monitor 1 three times and its
    // row holds two references at most.
    EXPECT_EQ(d.wdmList.rows, (std::vector<uint8_t>{1}));
    // A port monitor row holds its entry number, its WDM count and up to two positions in wdmList.
    // "2, 1" loses WDM 2, so one reference remains, at position 0.
    EXPECT_EQ(d.portMonitorList.rows, (std::vector<uint8_t>{1, 1, 0, 0}));
    // A driver row is four bytes: entry number, port monitor count and two positions in
    // portMonitorList. Driver 3's "1, 1, 1" keeps the duplicates, but only two of them, so its row
    // is 3, 2, 0, 0.
    EXPECT_EQ(d.driverList.rows, (std::vector<uint8_t>{1, 1, 0, 0, 3, 2, 0, 0}));

    // Eight row bytes make two drivers. Row 1 holds entry 3 because entry 2 was dropped.
    EXPECT_EQ(DriverEntryCount(d), 2);
    EXPECT_EQ(DriverEntryNumber(d, 1), 3);
    EXPECT_EQ(std::u16string(DriverModelName(description_, 0)), u"Brelk XV20P");
    EXPECT_EQ(DriverPortMonitorCount(d, 0), 1);
    EXPECT_EQ(PortMonitorEntryNumber(d, 0, 0), 1);
    EXPECT_EQ(std::u16string(PortMonitorName(description_, 0, 0)), u"XV20P Port");
    EXPECT_EQ(PortMonitorWdmCount(d, 0, 0), 1);
    EXPECT_EQ(WdmEntryNumber(d, 0, 0, 0), 1);
    EXPECT_EQ(std::u16string(WdmName(description_, 0, 0, 0)), u"XV20P USB");
    EXPECT_EQ(std::u16string(PrinterOptionServiceName(description_, 0)), u"XV20PStatus");
    // DRV_A_10 has no language monitor option, so the name is empty.
    EXPECT_EQ(std::u16string(LangMonOptionServiceName(description_, 0)), u"");
    EXPECT_EQ(std::u16string(PortMonOptionServiceName(description_, 0, 0)), u"XV20PPort");
    EXPECT_EQ(std::u16string(DeviceMetadataSection(description_, 0)), u"Metadata");
    // Row 1 is driver 3, and DRV_C_10 has no DeviceMetadata key.
    EXPECT_EQ(std::u16string(DeviceMetadataSection(description_, 1)), u"");
}

TEST_F(Description, RowsAndPositionsOutsideTheListsAnswerNothing) {
    ASSERT_EQ(Parse(kDescription), 1);
    SetupDescription& d = description_;
    // -1 is below the list, 2 is one past the two rows, and 255 is the largest value a row byte
    // can hold. Each must give 0 or an empty text.
    for (int row : {-1, 2, 255}) {
        EXPECT_EQ(DriverEntryNumber(d, row), 0);
        EXPECT_EQ(DriverPortMonitorCount(d, row), 0);
        EXPECT_EQ(std::u16string(DriverModelName(d, row)), u"");
        EXPECT_EQ(LoadDriverEntry(d, row), 0);
        EXPECT_EQ(AdditionalDriverExists(d, 1, row, 0), 0);
    }
    // Driver row 0 has a single port monitor, so position 1 is already outside it.
    for (int k : {-1, 1}) {
        EXPECT_EQ(PortMonitorEntryNumber(d, 0, k), 0);
        EXPECT_EQ(LoadPortMonitorEntry(d, 0, k), 0);
        EXPECT_EQ(std::u16string(PortMonOptionServiceName(d, 0, k)), u"");
    }
    for (int m : {-1, 1}) {
        EXPECT_EQ(WdmEntryNumber(d, 0, 0, m), 0);
        EXPECT_EQ(LoadWdmEntry(d, 0, 0, m), 0);
    }
}

TEST_F(Description, ADriverEntry) {
    ASSERT_EQ(Parse(kDescription), 1);
    ASSERT_EQ(LoadDriverEntry(description_, 0), 1);
    const DriverEntry& e = description_.driver;
    EXPECT_EQ(e.modelName, u"Brelk XV20P");
    // "1:\Drivers\Win10" uses disk 1 with an absolute path, so it resolves from the drive root and
    // ignores the disk's own folder.
    EXPECT_EQ(std::u16string(e.sourceFolder), u"C:\\Drivers\\Win10\\");
    EXPECT_EQ(std::u16string(e.infFile), u"XV20P.inf");
    EXPECT_EQ(std::u16string(e.driverFile), u"RDXV20P.DLL");
    EXPECT_EQ(std::u16string(e.userInterfaceFile), u"UI7XV20P.DLL");
    // Keys missing from the subsection read as empty texts.
    EXPECT_EQ(std::u16string(e.graphicsFile), u"");
    EXPECT_EQ(std::u16string(e.dataType), u"RAW");
    EXPECT_EQ(e.manufacturer, u"Brelk");
    EXPECT_EQ(e.hardwareId, u"USBPRINT\\BrelkXV20P");
    EXPECT_EQ(e.provider, u"");
    // CheckInf=0 is taken as written. Where the key is missing it reads as 1, as the second load
    // below shows.
    EXPECT_EQ(e.checkInf, 0);
    // ExpandedFile=5 is read as 1.
    EXPECT_EQ(e.expandedFile, 1);
    EXPECT_EQ(e.plugAndPlay, 1);
    EXPECT_EQ(std::u16string(e.catalogFile), u"xv20p.cat");
    EXPECT_EQ(e.driverDate.wMonth, 11);
    EXPECT_EQ(e.driverDate.wDay, 30);
    EXPECT_EQ(e.driverDate.wYear, 2026);
    EXPECT_EQ(e.driverVersion, 2ull << 48 | 1ull << 32 | 17);
    EXPECT_EQ(std::u16string(e.dependFiles.folder), u"C:\\Disc\\Setup\\Drivers\\x64\\");
    // A file list is a multi-string: each name followed by a null, then a final null, making 25
    // characters here. The "=1" after CMXV20P.DLL is dropped and only the key is kept.
    EXPECT_EQ(e.dependFiles.files, std::u16string(u"CFXV20P.DLL\0CMXV20P.DLL\0", 25));
    EXPECT_EQ(std::u16string(e.printerOption.service), u"XV20PStatus");
    EXPECT_EQ(std::u16string(e.printerOption.file), u"xv20pmon.exe");
    EXPECT_EQ(std::u16string(e.printerOption.dependFiles.folder), u"C:\\Disc\\Setup\\Monitor\\");
    EXPECT_EQ(e.printerOption.dependFiles.files, std::u16string(u"xv20pmon.dll\0", 14));
    EXPECT_EQ(std::u16string(e.langMonOption.service), u"");
    // With no list, the multi-string is just its final null.
    EXPECT_EQ(e.langMonDependFiles.files, std::u16string(1, u'\0'));
    // DeviceMetadataPath "2:Meta" is resolved against disk 2.
    EXPECT_EQ(std::u16string(e.metadataFolder), u"C:\\Disc\\Setup\\Drivers\\Meta\\");
    EXPECT_EQ(std::u16string(e.metadataFile), u"xv20p.devicemetadata-ms");
    EXPECT_EQ(std::u16string(e.localeCode), u"en-US-l");  // cut to its 7 characters
    EXPECT_EQ(e.deviceId, u"XV20P_ID");

    // The next load replaces the whole group.
    ASSERT_EQ(LoadDriverEntry(description_, 1), 1);
    EXPECT_EQ(description_.driver.modelName, u"Brelk XV20P Dual");
    // "3:Dual" is appended to disk 3's C:\Media\.
    EXPECT_EQ(std::u16string(description_.driver.sourceFolder), u"C:\\Media\\Dual\\");
    // Fields that DRV_C_10 does not set are reset rather than left from DRV_A_10.
    EXPECT_EQ(std::u16string(description_.driver.infFile), u"");
    EXPECT_EQ(description_.driver.checkInf, 1);
    EXPECT_EQ(description_.driver.deviceId, u"");
}

TEST_F(Description, PortMonitorAndWdmEntries) {
    ASSERT_EQ(Parse(kDescription), 1);
    // The arguments are driver row 0 and position 0 in that row's port monitor references.
    ASSERT_EQ(LoadPortMonitorEntry(description_, 0, 0), 1);
    const PortMonitorEntry& p = description_.portMonitor;
    EXPECT_EQ(p.name, u"XV20P Port");
    EXPECT_EQ(std::u16string(p.sourceFolder), u"C:\\Disc\\Setup\\PortMon\\");
    EXPECT_EQ(std::u16string(p.portMonInf), u"xv20pmon.inf");
    EXPECT_EQ(std::u16string(p.portMonFile), u"xv20plm.dll");
    EXPECT_EQ(p.checkInf, 0);
    // The service comes from the [PortTool] section named by PortMonOptionUI.
    EXPECT_EQ(std::u16string(p.option.service), u"XV20PPort");

    // The arguments are driver row, port monitor position and WDM position. The folder comes from
    // "2:Usb" in [WDM_A].
    ASSERT_EQ(LoadWdmEntry(description_, 0, 0, 0), 1);
    const WdmEntry& w = description_.wdm;
    EXPECT_EQ(w.name, u"XV20P USB");
    EXPECT_EQ(std::u16string(w.sourceFolder), u"C:\\Disc\\Setup\\Drivers\\Usb\\");
    EXPECT_EQ(std::u16string(w.wdmInf), u"xv20pusb.inf");
    EXPECT_EQ(std::u16string(w.wdmIds), u"USB\\VID_1234&PID_5678&REV_0100&");  // 31 characters
    // AllClasses=3 is read as 1.
    EXPECT_EQ(w.allClasses, 1);
    // WDM_A_10 has no CheckInf, so the default 1 applies.
    EXPECT_EQ(w.checkInf, 1);
    EXPECT_EQ(w.dependFiles.files, std::u16string(u"xv20pusb.cat\0", 14));
}

TEST_F(Description, DiskLocations) {
    ASSERT_EQ(Parse(kDescription), 1);
    struct Case {
        std::u16string location;
        std::u16string folder;
    };
    // The number before the colon is a 1-based disk. 0, or 4 with only three disks, gives an empty
    // folder, and so does text with no colon. A trailing backslash that is already present is not
    // doubled.
    const Case cases[] = {
        {u"1:", u"C:\\Disc\\Setup\\"},
        {u"2:x64", u"C:\\Disc\\Setup\\Drivers\\x64\\"},
        {u"2:x64\\", u"C:\\Disc\\Setup\\Drivers\\x64\\"},
        {u"1:\\Abs\\Path", u"C:\\Abs\\Path\\"},
        {u"3:", u"C:\\Media\\"},
        {u"0:x", u""},
        {u"4:x", u""},
        {u"2", u""},
        {u"", u""},
    };
    for (const auto& c : cases) {
        WCHAR folder[MAX_PATH];
        ResolveDiskLocation(description_, c.location.c_str(), folder);
        EXPECT_EQ(std::u16string(folder), c.folder)
            << std::string(c.location.begin(), c.location.end());
    }
}

TEST_F(Description, VersionsAreComparedAsText) {
    struct Case {
        const char* version;
        int accepted;
    };
    // The text order of "1.30" is the limit. "1.3" is a prefix of it and "1.100" has '1' < '3', so
    // both pass. "1.31", "1.4" and "2" sort after it and are refused, while an empty Version
    // passes.
    const Case cases[] = {{"1.30", 1}, {"1.3", 1}, {"1.100", 1}, {"", 1},
                          {"1.31", 0}, {"1.4", 0}, {"2", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        std::string text = kDescription;
        // 12 is the length of "Version=1.30".
        text.replace(text.find("Version=1.30"), 12, std::string("Version=") + c.version);
        EXPECT_EQ(Parse(text), c.accepted);
        // A refused description keeps no driver rows.
        EXPECT_EQ(DriverEntryCount(description_), c.accepted ? 2 : 0);
        // The reader is kept only when the description is accepted.
        EXPECT_EQ(description_.reader != nullptr, c.accepted == 1);
    }
}

TEST_F(Description, TheOsChoosesTheLastListThatNamesIt) {
    // Win1064 is named only by OS1.
    ASSERT_EQ(Parse(kDescription, kWin1064), 1);
    EXPECT_EQ(description_.osIndex, 1);
    EXPECT_EQ(DriverEntryCount(description_), 1);  // only driver 2 has an OS1 value
    EXPECT_EQ(DriverEntryNumber(description_, 0), 2);
    ASSERT_EQ(Parse(kDescription, kWin95), 1);
    // No list names Win95. The parse still succeeds, but no entry has a value for OS0, so no
    // driver is kept.
    EXPECT_EQ(description_.osIndex, 0);
    EXPECT_EQ(DriverEntryCount(description_), 0);
    // Codes outside the table fail before the file is read.
    for (DWORD code : {0x0000u, 0x1900u}) {
        EXPECT_EQ(Parse(kDescription, code), 0);
        EXPECT_EQ(description_.reader, nullptr);
    }
}

TEST_F(Description, AdditionalDrivers) {
    ASSERT_EQ(Parse(kDescription), 1);
    SetupDescription& d = description_;
    // The arguments are the VER number, the driver row, and the list searched: 0 means [ShareOS]
    // and 1 means [Share64OS]. VER1 of [ShareOS] names OS3, and DRV_A has an OS3 value.
    EXPECT_EQ(AdditionalDriverExists(d, 1, 0, 0), 1);
    EXPECT_EQ(AdditionalDriverOsMajor(d, 1, 0, 0), 8);  // xp64 is not XP64
    EXPECT_EQ(AdditionalDriverExists(d, 2, 0, 0), 1);
    EXPECT_EQ(AdditionalDriverOsMajor(d, 2, 0, 0), 0);  // a list without a known key
    EXPECT_EQ(AdditionalDriverExists(d, 1, 0, 1), 0);   // DRV_A has no OS1
    EXPECT_EQ(AdditionalDriverOsMajor(d, 1, 0, 1), 0);
    // [ShareOS] has only VER1 and VER2.
    EXPECT_EQ(AdditionalDriverExists(d, 3, 0, 0), 0);  // no VER3
    // Driver row 1 is DRV_C, which has only an OS2 value.
    EXPECT_EQ(AdditionalDriverExists(d, 1, 1, 0), 0);  // DRV_C has no OS3
}

TEST_F(Description, DriverVersions) {
    struct Case {
        const char* value;
        WORD month, day, year;
        ULONGLONG version;
    };
    // A date with no version leaves the version 0. Leading blanks are skipped, a two-part version
    // fills only the top two fields, and an empty value zeroes everything.
    const Case cases[] = {
        {"11/30/2026, 2.1.0.17", 11, 30, 2026, 2ull << 48 | 1ull << 32 | 17},
        {"3/4/2025", 3, 4, 2025, 0},
        {"  1/2/2020,1.2", 1, 2, 2020, 1ull << 48 | 2ull << 32},
        {"", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        std::string text = kDescription;
        // 30 is the length of the replaced "DriverVer=" text.
        text.replace(text.find("DriverVer=11/30/2026, 2.1.0.17"), 30,
                     std::string("DriverVer=") + c.value);
        ASSERT_EQ(Parse(text), 1);
        ASSERT_EQ(LoadDriverEntry(description_, 0), 1);
        EXPECT_EQ(description_.driver.driverDate.wMonth, c.month);
        EXPECT_EQ(description_.driver.driverDate.wDay, c.day);
        EXPECT_EQ(description_.driver.driverDate.wYear, c.year);
        EXPECT_EQ(description_.driver.driverVersion, c.version);
    }
}

TEST_F(Description, LongValuesAndLargeCounts) {
    // 4094 characters is the longest value kept whole.
    EXPECT_EQ(Parse("[Information]\nProducts=" + std::string(4094, 'p') + "\n"), 1);
    EXPECT_EQ(description_.products.size(), 4094u);
    EXPECT_EQ(Parse("[Information]\nProducts=" + std::string(4095, 'p') + "\n"), 1);
    // One character more, and the value is dropped entirely rather than cut.
    EXPECT_EQ(description_.products, u"");

    // 300 usable drivers: the list keeps the 255 that a byte can number.
    std::string many =
        "[OS]\nEntry=1\nOS1=Win10\n[DiskInfo]\nEntry=-4\n[PrinterDriver]\nEntry=300\n";
    for (int i = 1; i <= 300; ++i) many += "Name" + std::to_string(i) + "=M, S\n";
    many += "[S]\nOS1=Sub, 1:\n[Sub]\nInfFile=" + std::string(600, 'i') + "\n";
    ASSERT_EQ(Parse(many), 1);
    // All 300 names are usable, but rows past 255 are not kept.
    EXPECT_EQ(DriverEntryCount(description_), 255);
    EXPECT_EQ(DriverEntryNumber(description_, 254), 255);
    EXPECT_TRUE(description_.disks.empty());
    ASSERT_EQ(LoadDriverEntry(description_, 254), 1);
    // The 600-character InfFile is cut to 255 characters.
    EXPECT_EQ(std::u16string(description_.driver.infFile), std::u16string(255, u'i'));
    // With no disks, "1:" resolves to no folder.
    EXPECT_EQ(std::u16string(description_.driver.sourceFolder), u"");  // no disks

    // A section name longer than the reader's names is cut and then found nowhere.
    std::string longName(300, 's');
    ASSERT_EQ(Parse("[OS]\nEntry=1\nOS1=Win10\n[PrinterDriver]\nEntry=1\nName1=M, " + longName +
                    "\n[" + longName + "]\nOS1=Sub, 1:\n"),
              1);
    // Once cut, the section name matches no section, so the driver has no OS1 value and is
    // dropped.
    EXPECT_EQ(DriverEntryCount(description_), 0);
}

// A file list's key list that does not fit the value buffer is read again in a larger one, as
// often as it takes; the values read after it are whole too.
TEST_F(Description, AFileListLongerThanTheValueBufferIsReadWhole) {
    std::string text =
        "[OS]\nEntry=1\nOS1=Win10\n[PrinterDriver]\nEntry=1\nName1=M, S\n[S]\nOS1=Sub, 1:\n"
        "[Sub]\nDependFiles=Many, 1:\nPrinterOptionUI=Tool\n[Tool]\nServiceName=Svc\n[Many]\n";
    std::u16string files;
    // Each name is 8 characters plus ".DLL" plus its null, which is 13 characters, and 400 of them
    // make 5,200.
    for (int i = 0; i < 400; ++i) {  // 5,200 characters: more than 4,096 + 1,024
        std::string name = "FILE" + std::to_string(1000 + i) + ".DLL";
        text += name + "\n";
        files += std::u16string(name.begin(), name.end()) + u'\0';
    }
    ASSERT_EQ(Parse(text), 1);
    ASSERT_EQ(LoadDriverEntry(description_, 0), 1);
    // The expected names are followed by the list's final null.
    EXPECT_EQ(description_.driver.dependFiles.files, files + u'\0');
    // The PrinterOptionUI value read after the long list still comes out whole.
    EXPECT_EQ(std::u16string(description_.driver.printerOption.service), u"Svc");
}

TEST_F(Description, AMissingFileIsAnEmptyDescription) {
    // A description file that is not there is accepted as an empty description.
    ASSERT_EQ(ParseSetupDescription(description_, kWin10, u"Nothing.ini"), 1);
    EXPECT_EQ(DriverEntryCount(description_), 0);
    EXPECT_EQ(description_.products, u"");
    EXPECT_EQ(std::u16string(description_.licencePath), u"");
    // Without a file name the library's base name with ".INI" is read.
    ClearSetupDescription(description_);
    disc_.Write(u"SetupProbe.INI", "[Information]\nProducts=Default\n");
    // With no file name, the parser reads SetupProbe.INI, named after the wizard module's base
    // name.
    ASSERT_EQ(ParseSetupDescription(description_, kWin10, nullptr), 1);
    EXPECT_EQ(description_.products, u"Default");
}

TEST_F(Description, TheLicenceText) {
    ASSERT_EQ(Parse(kDescription), 1);
    // A standalone popup edit control receives the text, and its starting text shows whether it
    // was replaced.
    HWND edit = CreateWindowExW(0, u"Edit", u"before", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr,
                                nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    auto text = [&] {
        WCHAR buffer[64] = {};
        GetWindowTextW(edit, buffer, 64);
        return std::u16string(buffer);
    };
    // While the licence file is missing, the call returns 0 and the edit control keeps its text.
    EXPECT_EQ(ReadLicenseText(description_, edit), 0);  // not written yet
    EXPECT_EQ(text(), u"before");
    disc_.Write(u"License.txt", "");
    // An empty licence file is treated the same way as a missing one.
    EXPECT_EQ(ReadLicenseText(description_, edit), 0);
    EXPECT_EQ(text(), u"before");
    disc_.Write(u"License.txt", "Terms \xC3\xA4\r\nEnd");
    // The UTF-8 bytes are converted to UTF-16, and the CR LF pair is kept.
    EXPECT_EQ(ReadLicenseText(description_, edit), 1);
    EXPECT_EQ(text(), u"Terms ä\r\nEnd");
    DestroyWindow(edit);
}

}  // namespace
