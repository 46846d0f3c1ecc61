// The support library stand-in's own work on the sandbox: the machine it reports, staging and
// installing a driver package for the devices of the simulated Plug and Play bus, what it tells
// of the spooler, removing every part of an install, and the services it registers, stops and
// starts. Every result is checked against the spooler, the files and the registry it changed.
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/sandbox.h>
#include <winplat/control/spooler.h>
#include <winplat/strings.h>

#include <SupportEntryPoints.h>
#include <SupportLibraryControl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support_standin.h"

namespace {

namespace control = winplat::control;
using kvpssup::Device;

// kInf is where WritePackage writes the package. The other constants are the folders where the
// test expects installed driver files, system files and the staged copy.
constexpr char16_t kInf[] = u"C:\\Disc\\Driver\\CARDPRN.INF";
constexpr char16_t kHardwareId[] = u"USBPRINT\\BrelkXV20P7B1D";
constexpr char16_t kModel[] = u"Brelk XV20P";
constexpr char16_t kDriverDir[] = u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\";
constexpr char16_t kSystem[] = u"C:\\Windows\\System32\\";
// The staged folder is named after the INF. It ends in a backslash so that a file name can be
// appended directly.
constexpr char16_t kStaged[] = u"C:\\Windows\\System32\\DriverStore\\FileRepository\\CARDPRN.INF\\";

// A package of two models sharing a dependent file, with a port monitor, a USB driver and a
// print processor; every file holds its own name.
constexpr char kPackageInf[] = R"(; a test package
[Version]
Signature="$Windows NT$"
Class=Printer

[Manufacturer]
Brelk=Brelk.Models

[Brelk.Models]
Brelk XV20P=XV20P.Install,USBPRINT\BrelkXV20P7B1D
Brelk XV10=XV10.Install,USBPRINT\BrelkXV10

[XV20P.Install]
DriverFile=drv20.dll
ConfigFile=ui20.dll
DataFile=drv20.dll
DependentFiles=shared.dll, colors.icc
LanguageMonitor=lm20.dll
PortMonitor=Brelk Port,port20.dll
UsbDriver=usb20.sys
PrintProcessor=BrelkProc,proc20.dll
DefaultDataType=RAW

[XV10.Install]
DriverFile=drv10.dll
DependentFiles=shared.dll
)";
// These are written beside the INF, each holding its own name as content. drv10.dll belongs only
// to XV10 and must not arrive with an XV20P install.
const char* const kPackageFiles[] = {"drv20.dll",  "ui20.dll",   "shared.dll",
                                     "colors.icc", "lm20.dll",   "port20.dll",
                                     "usb20.sys",  "proc20.dll", "drv10.dll"};

// The device ID is a fixed prefix plus the port. For example, Printer(u"USB002") gives device ID
// USB\VID_1A2B&PID_0417\USB002 on port USB002, so devices on different ports never share a device
// ID.
Device Printer(const char16_t* port, const char16_t* hardwareId = kHardwareId) {
    return {hardwareId, u"USB\\VID_1A2B&PID_0417\\" + std::u16string(port), port};
}

class SupportWork : public setup_test::SupportStandIn {
  protected:
    void SetUp() override {
        // The base SetUp runs first so that the package lands in the sandbox it made.
        SupportStandIn::SetUp();
        WritePackage();
    }

    // Into the current sandbox (a case's own, where a case makes one).
    static void WritePackage() {
        // Results are ignored, so folders that already exist do not stop a second call inside a
        // case's own sandbox.
        CreateDirectoryW(u"C:\\Disc", nullptr);
        CreateDirectoryW(u"C:\\Disc\\Driver", nullptr);
        Write(kInf, kPackageInf);
        for (const char* file : kPackageFiles)
            Write(u"C:\\Disc\\Driver\\" + winplat::FromUtf8(file), file);
    }
    // CREATE_ALWAYS replaces an existing file, which is how the models case overwrites the INF.
    // ASSERT_NE in this void helper returns only from Write, not from the test.
    static void Write(const std::u16string& path, const std::string& bytes) {
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
    }
    static bool Exists(const std::u16string& path) {
        return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    // Only the connected list is replaced. The rest of the current machine, such as staged
    // packages and device entries, is kept.
    void Connect(std::vector<Device> devices) {
        kvpssup::Machine machine = kvpssup::CurrentMachine();
        machine.connected = std::move(devices);
        kvpssup::SetMachine(machine);
    }
    // The flag is preset to 7, and every update, whether it passes or fails, is expected to write
    // 0. The result is returned for the caller to check.
    int32_t Update(const char16_t* hardwareId = kHardwareId) {
        int32_t reboot = 7;
        const int32_t result = Entry<SupUpdateDeviceDriverProc>(26)(kInf, hardwareId, &reboot);
        EXPECT_EQ(reboot, 0);
        return result;
    }
    // Sorted by name so that cases can list expected printers in a fixed order, whatever order the
    // spooler uses.
    static std::vector<control::PrinterSummary> SortedPrinters() {
        auto printers = control::Printers();
        std::sort(printers.begin(), printers.end(),
                  [](const auto& a, const auto& b) { return a.name < b.name; });
        return printers;
    }
    // A multi-string enumeration through its two calls: the count of the size query, the names.
    template <typename Call>
    std::pair<int32_t, std::u16string> Enumerate(Call call) {
        // The first call passes a null buffer to get the count and the byte size. For example, one
        // name "USB001" needs 8 characters, 16 bytes. The second call must return the same count.
        DWORD needed = 0;
        const int32_t count = call(nullptr, 0, &needed);
        std::u16string list(needed / sizeof(WCHAR), u'\0');
        EXPECT_EQ(call(list.data(), needed, &needed), count);
        return {count, list};
    }
};

// Each case sets a whole new Machine. Ordinal 3 passes only with both administrator rights and a
// running spooler. When both are missing, the administrator error is the one reported. Ordinal 1
// returns the OS code the machine was given.
TEST_F(SupportWork, TheMachineDecidesWhetherSetupMayGoOn) {
    struct Case {
        bool administrator, spoolerRunning;
        int32_t result, error;
    } cases[] = {{true, true, 1, 0},
                 {false, true, 0, kSupNotAdministrator},
                 {true, false, 0, ERROR_SERVICE_NOT_ACTIVE},
                 {false, false, 0, kSupNotAdministrator}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.administrator << c.spoolerRunning);
        kvpssup::Machine machine;
        machine.administrator = c.administrator;
        machine.spoolerRunning = c.spoolerRunning;
        machine.osCode = 0x0A01;
        kvpssup::SetMachine(machine);
        EXPECT_EQ(Entry<SupNoArgumentProc>(3)(), c.result);
        EXPECT_EQ(LastError(), c.error);
        EXPECT_EQ(Entry<SupGetOsCodeProc>(1)(), 0x0A01);
    }
}

TEST_F(SupportWork, StagingCopiesThePackageIntoTheStore) {
    // Staging copies the INF and every package file into the store and records the INF name.
    // Nothing is installed in the spooler.
    EXPECT_EQ(Entry<SupPreinstallPackageProc>(74)(kInf, nullptr), 1);
    for (const char* file : kPackageFiles)
        EXPECT_TRUE(Exists(kStaged + winplat::FromUtf8(file))) << file;
    EXPECT_TRUE(Exists(std::u16string(kStaged) + u"CARDPRN.INF"));
    EXPECT_EQ(kvpssup::CurrentMachine().stagedPackages,
              std::vector<std::u16string>{u"CARDPRN.INF"});
    EXPECT_TRUE(control::Drivers().empty());  // staged, not installed

    // Removal finds the package by a lowercase INF name and deletes the whole staged folder.
    EXPECT_EQ(Entry<SupRemovePackageProc>(75)(kModel, nullptr, u"cardprn.inf"), 1);
    EXPECT_FALSE(Exists(std::u16string(kStaged) + u"drv20.dll"));
    EXPECT_FALSE(Exists(kStaged));
    EXPECT_TRUE(kvpssup::CurrentMachine().stagedPackages.empty());
}

// Each case damages its own fresh sandbox, so one case's damage does not reach the next. A missing
// INF or listed file gives ERROR_FILE_NOT_FOUND, and an INF with no models section gives
// ERROR_BAD_FORMAT. Nothing is staged in any of them.
TEST_F(SupportWork, StagingRefusesAMissingOrBrokenPackage) {
    struct Case {
        const char* damage;
        int32_t error;
    } cases[] = {{"inf", ERROR_FILE_NOT_FOUND},
                 {"file", ERROR_FILE_NOT_FOUND},
                 {"models", ERROR_BAD_FORMAT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        control::Sandbox fresh;
        WritePackage();
        const std::string damage = c.damage;
        if (damage == "inf") DeleteFileW(kInf);
        if (damage == "file") DeleteFileW(u"C:\\Disc\\Driver\\usb20.sys");
        if (damage == "models") Write(kInf, "[Version]\nClass=Printer\n");
        EXPECT_EQ(Entry<SupPreinstallPackageProc>(74)(kInf, nullptr), 0);
        EXPECT_EQ(LastError(), c.error);
        EXPECT_TRUE(kvpssup::CurrentMachine().stagedPackages.empty());
    }
}

// Only devices whose hardware ID matches the model get a printer, one per device on its port. The
// second printer of the model is named "(Copy 2)". With no matching device, the update fails with
// ERROR_DEVICE_NOT_CONNECTED.
TEST_F(SupportWork, UpdatingInstallsAPrinterForEachConnectedDevice) {
    struct Case {
        std::vector<Device> connected;
        int32_t result, error;
        std::vector<control::PrinterSummary> printers;
    } cases[] = {
        {{}, 0, ERROR_DEVICE_NOT_CONNECTED, {}},
        {{Printer(u"USB001", u"USBPRINT\\Other")}, 0, ERROR_DEVICE_NOT_CONNECTED, {}},
        {{Printer(u"USB001")}, 1, 0, {{kModel, u"USB001", kModel}}},
        {{Printer(u"USB002"), Printer(u"USB001", u"USBPRINT\\Other"), Printer(u"USB003")},
         1,
         0,
         {{kModel, u"USB002", kModel}, {u"Brelk XV20P (Copy 2)", u"USB003", kModel}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.connected.size());
        control::Sandbox fresh;
        WritePackage();
        Connect(c.connected);
        EXPECT_EQ(Update(), c.result);
        EXPECT_EQ(LastError(), c.error);
        EXPECT_EQ(SortedPrinters(), c.printers);
        // One device entry is expected per installed printer. In the last case, two matching
        // devices out of three give two entries.
        const auto entries = kvpssup::CurrentMachine().deviceEntries;
        EXPECT_EQ(entries.size(), c.printers.size());
    }
}

// One install places the driver files in the spooler's driver folder and the two monitor files in
// System32. The USB driver and the print processor go to their own folders.
TEST_F(SupportWork, AnInstallPutsEveryPartInItsPlace) {
    Connect({Printer(u"USB001")});
    ASSERT_EQ(Update(), 1);
    control::DriverRecord expected;
    expected.name = kModel;
    expected.driverPath = kDriverDir + std::u16string(u"drv20.dll");
    // DataFile names the same file as DriverFile in the INF, so both paths are equal.
    expected.dataFile = expected.driverPath;
    expected.configFile = kDriverDir + std::u16string(u"ui20.dll");
    expected.dependentFiles = {kDriverDir + std::u16string(u"shared.dll"),
                               kDriverDir + std::u16string(u"colors.icc")};
    expected.monitorName = u"lm20.dll";
    expected.defaultDataType = u"RAW";
    EXPECT_EQ(control::Drivers(), std::vector<control::DriverRecord>{expected});
    // The monitor record holds its name, its file and the ports it serves, here the device's port.
    EXPECT_EQ(control::Monitors(),
              std::vector<control::MonitorRecord>({{u"Brelk Port", u"port20.dll", {u"USB001"}}}));
    for (const auto& file :
         {kDriverDir + std::u16string(u"drv20.dll"), kDriverDir + std::u16string(u"colors.icc"),
          kSystem + std::u16string(u"lm20.dll"), kSystem + std::u16string(u"port20.dll"),
          std::u16string(kvpssup::kUsbDriverFolder) + u"\\usb20.sys",
          std::u16string(kvpssup::kPrintProcessorFolder) + u"\\proc20.dll"})
        EXPECT_TRUE(Exists(file)) << winplat::ToUtf8(file);
    EXPECT_FALSE(Exists(kDriverDir + std::u16string(u"drv10.dll")));  // the other model's

    // What the spooler now tells through the library.
    EXPECT_EQ(Entry<SupIsInstalledProc>(13)(kModel, 0), 1);
    EXPECT_EQ(Entry<SupIsInstalledProc>(13)(u"Brelk XV10", 0), 0);
    // The port monitor is found by its name in different case.
    EXPECT_EQ(Entry<SupIsInstalledProc>(43)(u"brelk port", 0), 1);
    const auto printers = Enumerate([&](WCHAR* b, DWORD s, DWORD* n) {
        return Entry<SupEnumDriverPrintersProc>(21)(b, s, n, kModel);
    });
    // One printer: the model's 11 characters, its null and the closing null, 13 in all.
    EXPECT_EQ(printers, std::make_pair(1, std::u16string(u"Brelk XV20P\0\0", 13)));
    const auto ports = Enumerate([&](WCHAR* b, DWORD s, DWORD* n) {
        return Entry<SupEnumMonitorPortsProc>(31)(b, s, n, nullptr, u"Brelk Port");
    });
    EXPECT_EQ(ports, std::make_pair(1, std::u16string(u"USB001\0\0", 8)));
    WCHAR path[MAX_PATH] = {};
    EXPECT_EQ(Entry<SupQueryMonitorProc>(81)(u"Brelk Port", 1, u"port20.dll", path), 1);
    EXPECT_EQ(std::u16string(path), u"C:\\Windows\\System32\\port20.dll");
    // An empty monitor name with the file name in other case still finds the language monitor.
    EXPECT_EQ(Entry<SupQueryMonitorProc>(81)(u"", 1, u"LM20.DLL", nullptr), 1);
    EXPECT_EQ(Entry<SupQueryMonitorProc>(81)(u"Other", 1, u"other.dll", nullptr), 0);
}

TEST_F(SupportWork, PlugAndPlayInstallsAStagedPackageWhenTheDeviceComes) {
    // Ordinal 27 with no model only tests presence. With a model, it also installs the staged
    // package for a present device whose hardware ID that model lists.
    auto present = Entry<SupIsDevicePresentProc>(27);
    // Staged before any device is plugged in, so both forms of the query give 0.
    ASSERT_EQ(Entry<SupPreinstallPackageProc>(74)(kInf, nullptr), 1);
    EXPECT_EQ(present(nullptr, kHardwareId, nullptr), 0);
    EXPECT_EQ(present(kModel, kHardwareId, nullptr), 0);
    EXPECT_TRUE(control::Printers().empty());

    Connect({Printer(u"USB004")});
    EXPECT_EQ(present(nullptr, kHardwareId, nullptr), 1);
    EXPECT_TRUE(control::Printers().empty());                    // presence alone installs nothing
    EXPECT_EQ(present(u"Brelk XV10", kHardwareId, nullptr), 0);  // not the model of this device
    EXPECT_EQ(present(kModel, kHardwareId, nullptr), 1);
    EXPECT_EQ(control::Printers(),
              std::vector<control::PrinterSummary>({{kModel, u"USB004", kModel}}));
}

// Two models on two devices share shared.dll. Removing XV20P takes its printer, driver and own
// files, leaves the shared file, and a second removal of the driver that is gone still returns 1.
TEST_F(SupportWork, RemovingTheDriverTakesItsPrintersAndFiles) {
    Connect({Printer(u"USB001"), Printer(u"USB002", u"USBPRINT\\BrelkXV10")});
    ASSERT_EQ(Update(), 1);
    ASSERT_EQ(Update(u"USBPRINT\\BrelkXV10"), 1);
    auto remove = Entry<SupRemoveDriverProc>(12);
    EXPECT_EQ(remove(kModel, nullptr, 0x30001, 0x0800), 1);  // another OS's: none here
    EXPECT_EQ(control::Drivers().size(), 2u);

    EXPECT_EQ(remove(kModel, nullptr, 0x30001, 0), 1);
    EXPECT_EQ(control::Printers(),
              std::vector<control::PrinterSummary>({{u"Brelk XV10", u"USB002", u"Brelk XV10"}}));
    EXPECT_EQ(control::Drivers().size(), 1u);
    EXPECT_FALSE(Exists(kDriverDir + std::u16string(u"drv20.dll")));
    EXPECT_FALSE(Exists(kSystem + std::u16string(u"lm20.dll")));
    EXPECT_TRUE(Exists(kDriverDir + std::u16string(u"shared.dll")));  // XV10 still names it
    EXPECT_EQ(remove(kModel, nullptr, 0x30001, 0), 1);                // nothing left to remove
}

TEST_F(SupportWork, ADriverOrMonitorInUseStays) {
    Connect({Printer(u"USB001")});
    ASSERT_EQ(Update(), 1);
    std::u16string name = kModel;
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinterW(name.data(), &printer, nullptr));
    std::u16string document = u"card";
    DOC_INFO_1W doc = {document.data(), nullptr, nullptr};
    ASSERT_NE(StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&doc)), 0u);

    // An open job keeps the driver. Removal fails and nothing changes.
    EXPECT_EQ(Entry<SupRemoveDriverProc>(12)(kModel, nullptr, 0x30001, 0), 0);
    EXPECT_EQ(LastError(), kSupDriverInUse);
    EXPECT_EQ(LastError(), kSupDriverInUse);
    EXPECT_EQ(control::Printers().size(), 1u);
    EXPECT_EQ(control::Drivers().size(), 1u);
    int32_t busy = 0;
    EXPECT_EQ(Entry<SupIsPrinterBusyProc>(73)(kModel, &busy), 1);
    EXPECT_EQ(busy, 1);

    auto removeMonitor = Entry<SupRemoveMonitorProc>(45);
    // With this flags value the monitor stays while its port serves the open job. The value used
    // below removes it and its file anyway.
    EXPECT_EQ(removeMonitor(u"Brelk Port", nullptr, 0x50001), 0);
    EXPECT_EQ(LastError(), kSupMonitorInUse);
    EXPECT_EQ(control::Monitors().size(), 1u);
    EXPECT_EQ(removeMonitor(u"Brelk Port", nullptr, 0xD0001), 1);  // even if used
    EXPECT_TRUE(control::Monitors().empty());
    EXPECT_FALSE(Exists(kSystem + std::u16string(u"port20.dll")));
    EXPECT_EQ(removeMonitor(u"Brelk Port", nullptr, 0x50001), 1);  // gone already
    EXPECT_TRUE(EndDocPrinter(printer));
    ClosePrinter(printer);
    // Once the job has ended and the printer is closed, the same removal succeeds.
    EXPECT_EQ(Entry<SupRemoveDriverProc>(12)(kModel, nullptr, 0x30001, 0), 1);
}

TEST_F(SupportWork, UsbDriversProcessorsAndDeviceEntriesAreRemoved) {
    Connect({Printer(u"USB001")});
    ASSERT_EQ(Update(), 1);
    const FileSetRecord usb{nullptr, u"usb20.sys"};
    // The hardware ID list is a multi-string: one prefix, with its closing null added by the
    // literal. Ordinal 54 deletes the file named in the record.
    EXPECT_EQ(Entry<SupRemoveUsbDriverProc>(54)(u"BrelkUsb", &usb, u"USB\\VID_1A2B\0", 0x10001, 0),
              1);
    EXPECT_FALSE(Exists(std::u16string(kvpssup::kUsbDriverFolder) + u"\\usb20.sys"));
    const ProcessorRecord processor{nullptr, u"proc20.dll"};
    EXPECT_EQ(Entry<SupRemovePrintProcessorProc>(66)(u"BrelkProc", &processor, 1), 1);
    EXPECT_FALSE(Exists(std::u16string(kvpssup::kPrintProcessorFolder) + u"\\proc20.dll"));
    // With no record and no ID list, the call fails with ERROR_INVALID_PARAMETER.
    EXPECT_EQ(Entry<SupRemoveUsbDriverProc>(54)(u"BrelkUsb", nullptr, nullptr, 0x10001, 0), 0);
    EXPECT_EQ(LastError(), ERROR_INVALID_PARAMETER);

    auto removeDevice = Entry<SupRemovePnpDeviceProc>(103);
    // A second argument of 0 removes by device ID, and 1 removes by hardware ID. Only the device
    // entry goes; the device stays connected.
    EXPECT_EQ(removeDevice(u"USB\\VID_1A2B&PID_0417\\USB001", 0, 0), 1);
    EXPECT_TRUE(kvpssup::CurrentMachine().deviceEntries.empty());
    // The entry was already removed by device ID, so the lookup by hardware ID finds nothing.
    EXPECT_EQ(removeDevice(kHardwareId, 1, 0), 0);
    EXPECT_EQ(LastError(), ERROR_NOT_FOUND);
    EXPECT_EQ(kvpssup::CurrentMachine().connected.size(), 1u);  // still plugged in
}

TEST_F(SupportWork, OptionServicesAndTheSpooler) {
    // Ordinal 77 with 1 needs the service key to exist; it then sets Start to 2 and Running to 1.
    // With 0 it deletes the key and succeeds even when the key is already gone.
    auto setService = Entry<SupSetOptionServiceProc>(77);
    EXPECT_EQ(setService(u"BrelkStatus", 1), 0);  // its program did not register it
    EXPECT_EQ(LastError(), ERROR_SERVICE_DOES_NOT_EXIST);
    const std::u16string key = std::u16string(kvpssup::kServicesKey) + u"\\BrelkStatus";
    HKEY service = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &service, nullptr),
              ERROR_SUCCESS);
    // DependOnService is REG_MULTI_SZ, so "Spooler" is followed by two nulls: 7 + 2 = 9
    // characters.
    const std::u16string depends(u"Spooler\0\0", 9);
    RegSetValueExW(service, u"DependOnService", 0, REG_MULTI_SZ,
                   reinterpret_cast<const BYTE*>(depends.data()),
                   static_cast<DWORD>(depends.size() * sizeof(WCHAR)));
    RegCloseKey(service);
    // Reads one DWORD from the service key. 99 stands for a key that cannot be opened, so a
    // deleted key is told apart from a value of 0.
    const auto number = [&](const char16_t* name) {
        DWORD value = 0, size = sizeof value;
        HKEY k = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS)
            return DWORD(99);
        RegQueryValueExW(k, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
        RegCloseKey(k);
        return value;
    };
    EXPECT_EQ(setService(u"BrelkStatus", 1), 1);
    EXPECT_EQ(number(u"Start"), 2u);
    EXPECT_EQ(number(u"Running"), 1u);

    DWORD count = 0;
    WCHAR* list = nullptr;
    // The dependency written above makes BrelkStatus the one service depending on the spooler,
    // found by the lowercase name.
    EXPECT_EQ(Entry<SupEnumDependentServicesProc>(80)(u"spooler", &count, &list, 0), 1);
    ASSERT_EQ(count, 1u);
    EXPECT_EQ(std::u16string(list), u"BrelkStatus");
    Entry<SupFreeListProc>(91)(list);

    // Ordinal 78 stops a service. For BrelkStatus it clears Running. For the spooler it marks the
    // machine's spooler stopped, so ordinal 3 then fails until ordinal 79 starts it again.
    EXPECT_EQ(Entry<SupServiceProc>(78)(u"BrelkStatus"), 1);
    EXPECT_EQ(number(u"Running"), 0u);
    EXPECT_EQ(Entry<SupServiceProc>(78)(u"spooler"), 1);
    EXPECT_FALSE(kvpssup::CurrentMachine().spoolerRunning);
    EXPECT_EQ(Entry<SupNoArgumentProc>(3)(), 0);
    EXPECT_EQ(Entry<SupServiceProc>(79)(u"Spooler"), 1);
    EXPECT_EQ(Entry<SupNoArgumentProc>(3)(), 1);
    EXPECT_EQ(Entry<SupServiceProc>(79)(u"NoSuchService"), 0);
    EXPECT_EQ(LastError(), ERROR_SERVICE_DOES_NOT_EXIST);

    EXPECT_EQ(setService(u"BrelkStatus", 0), 1);
    EXPECT_EQ(number(u"Start"), 99u);  // the key is gone
    EXPECT_EQ(setService(u"BrelkStatus", 0), 1);
}

TEST_F(SupportWork, ARestartIsRecordedAndScriptsStillOverrideTheWork) {
    // Each call to ordinal 4 counts one restart request on the machine.
    EXPECT_EQ(Entry<SupNoArgumentProc>(4)(), 1);
    EXPECT_EQ(Entry<SupNoArgumentProc>(4)(), 1);
    EXPECT_EQ(kvpssup::CurrentMachine().restartsRequested, 2);

    Connect({Printer(u"USB001")});
    // Scripts take precedence over the work. The update fails with the scripted error and installs
    // no printer, and ordinal 13 answers 1 although nothing is installed.
    kvpssup::SetAnswers({{26, {.result = 0, .lastError = 5}}, {13, {.result = 1}}});
    EXPECT_EQ(Update(), 0);
    EXPECT_EQ(LastError(), 5);
    EXPECT_TRUE(control::Printers().empty());
    EXPECT_EQ(Entry<SupIsInstalledProc>(13)(kModel, 0), 1);
}

}  // namespace
