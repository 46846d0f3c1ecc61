// The uninstall engine in delete-all mode against the support library stand-in's own work: two
// models installed by Plug and Play from their packages (sharing a dependent file and a port
// monitor with its USB driver; the first with a language monitor, a print processor and the
// status-monitor program), then every model removed: the calls in order, and nothing of the
// install left in the sandbox.
#include <winplat/control/restart.h>
#include <winplat/control/sandbox.h>
#include <winplat/control/spooler.h>

#include <SupportLibraryControl.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "description_builder.h"
#include "engines/RebootMarker.h"
#include "resources/ResourceIds.h"
#include "resources/UninstallResources.h"
#include "uninstall_engine_fixture.h"

namespace setup_test {
namespace {

using namespace winplat::control;

const std::string kDescription = DescriptionText(
    "[WDM]\n"
    "Entry=1\n"
    "Name1=XV20P USB, WDM_A\n"
    "[WDM_A]\n"
    "OS1=WDM_A_64, 1:Driver\n"
    "[WDM_A_64]\n"
    "WDMFile=xv20pusb.sys\n"
    "WDMIDs=USB\\VID_1A2B&PID_0417\n"
    "[PortMonitor]\n"
    "Entry=1\n"
    "Name1=XV20P Port, PM_A, 1\n"
    "[PM_A]\n"
    "OS1=PM_A_64, 1:Driver\n"
    "[PM_A_64]\n"
    "PortMonFile=xv20pport.dll\n"
    "[PrinterDriver]\n"
    "Entry=2\n"
    "Name1=Brelk XV20P, DRV_A, 1\n"
    "Name2=Brelk XV10, DRV_B, 1\n"
    "[DRV_A]\n"
    "OS1=DRV_A_64, 1:Driver\n"
    "[DRV_A_64]\n"
    "InfFile=XV20P.inf\n"
    "DriverFile=xv20p.dll\n"
    "UserInterfaceFile=xv20pui.dll\n"
    "DependFiles=SharedFiles, 1:Driver\n"
    "LangMonName=XV20P Language\n"
    "LangMonFile=xv20plm.dll\n"
    "PProcessorName=XV20P Processor\n"
    "PProcessorFile=xv20pproc.dll\n"
    "PlugAndPlay=1\n"
    "HardwareID=USBPRINT\\BrelkXV20P\n"
    "DeviceID=USB\\VID_1A2B&PID_0417\\USB001\n"
    "PrinterOptionUI=StatusMonitor\n"
    "[SharedFiles]\n"
    "shared.dll\n"
    "[StatusMonitor]\n"
    "ServiceName=XV20PStatusMonitor\n"
    "OptionUIFile=XV20PSTM.exe\n"
    "[DRV_B]\n"
    "OS1=DRV_B_64, 1:Driver\n"
    "[DRV_B_64]\n"
    "InfFile=XV10.inf\n"
    "DriverFile=xv10.dll\n"
    "DependFiles=SharedFiles, 1:Driver\n"
    "PlugAndPlay=1\n"
    "HardwareID=USBPRINT\\BrelkXV10\n"
    "DeviceID=USB\\VID_1A2B&PID_0410\\USB002\n");

// The two packages, beside their files in the disc's Driver folder.
const char kXV20PInf[] =
    "[Version]\nSignature=\"$Windows NT$\"\nClass=Printer\n"
    "[Manufacturer]\nBrelk=Brelk.Models\n"
    "[Brelk.Models]\nBrelk XV20P=XV20P.Install,USBPRINT\\BrelkXV20P\n"
    "[XV20P.Install]\nDriverFile=xv20p.dll\nConfigFile=xv20pui.dll\nDataFile=xv20p.dll\n"
    "DependentFiles=shared.dll\nLanguageMonitor=xv20plm.dll\n"
    "PortMonitor=XV20P Port,xv20pport.dll\nUsbDriver=xv20pusb.sys\n"
    "PrintProcessor=XV20P Processor,xv20pproc.dll\n";
const char kXV10Inf[] =
    "[Version]\nSignature=\"$Windows NT$\"\nClass=Printer\n"
    "[Manufacturer]\nBrelk=Brelk.Models\n"
    "[Brelk.Models]\nBrelk XV10=XV10.Install,USBPRINT\\BrelkXV10\n"
    "[XV10.Install]\nDriverFile=xv10.dll\nDependentFiles=shared.dll\n"
    "PortMonitor=XV20P Port,xv20pport.dll\nUsbDriver=xv20pusb.sys\n";
const char* const kPackageFiles[] = {"xv20p.dll",     "xv20pui.dll",   "shared.dll",
                                     "xv20plm.dll",   "xv20pport.dll", "xv20pusb.sys",
                                     "xv20pproc.dll", "xv10.dll"};

const kvpssup::Device kDevices[] = {
    {u"USBPRINT\\BrelkXV20P", u"USB\\VID_1A2B&PID_0417\\USB001", u"USB001"},
    {u"USBPRINT\\BrelkXV10", u"USB\\VID_1A2B&PID_0410\\USB002", u"USB002"},
};

constexpr WCHAR kStatusMonitor[] = u"C:\\Windows\\System32\\XV20PSTM.exe";
constexpr WCHAR kStatusService[] = u"SYSTEM\\CurrentControlSet\\Services\\XV20PStatusMonitor";

// Every file the install puts in place, by its Windows path.
std::vector<std::u16string> InstalledFiles() {
    const std::u16string drivers = std::u16string(kDriverDirectory) + u"\\";
    const std::u16string system = u"C:\\Windows\\System32\\";
    return {drivers + u"xv20p.dll",
            drivers + u"xv20pui.dll",
            drivers + u"shared.dll",
            drivers + u"xv10.dll",
            system + u"xv20plm.dll",
            system + u"xv20pport.dll",
            std::u16string(kvpssup::kUsbDriverFolder) + u"\\xv20pusb.sys",
            std::u16string(kvpssup::kPrintProcessorFolder) + u"\\xv20pproc.dll",
            std::u16string(kvpssup::kPackageStore) + u"\\XV20P.inf\\XV20P.inf",
            std::u16string(kvpssup::kPackageStore) + u"\\XV10.inf\\XV10.inf",
            kStatusMonitor};
}

bool ServiceRegistered() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kStatusService, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

class UninstallAll : public UninstallEngine {
  protected:
    void SetUp() override {
        UninstallEngine::SetUp();
        Describe(kDescription);
        ASSERT_TRUE(CreateDirectoryW(u"C:\\Disc\\Setup\\Driver", nullptr));
        disc_.Write(u"Driver\\XV20P.inf", kXV20PInf);
        disc_.Write(u"Driver\\XV10.inf", kXV10Inf);
        for (const char* file : kPackageFiles)
            disc_.Write(u"Driver\\" + std::u16string(file, file + std::strlen(file)), file);
        kvpssup::Machine machine = kvpssup::CurrentMachine();
        machine.connected.assign(std::begin(kDevices), std::end(kDevices));
        kvpssup::SetMachine(machine);
        for (const auto& [inf, device] :
             {std::pair{u"C:\\Disc\\Setup\\Driver\\XV20P.inf", kDevices[0]},
              std::pair{u"C:\\Disc\\Setup\\Driver\\XV10.inf", kDevices[1]}}) {
            int32_t reboot = 0;
            ASSERT_EQ(binding_.SupUpdateDeviceDriver(inf, device.hardwareId.c_str(), &reboot), 1)
                << binding_.SupGetLastError();
        }
        InstallModule(XV20P_MODULE_DIR "/XV20PSTM.exe", u"C:\\Windows\\System32");
        RunStatusMonitor(u" -install");
        ASSERT_TRUE(ServiceRegistered());
        kvpssup::ClearCalls();
    }

    static void RunStatusMonitor(const std::u16string& arguments) {
        std::u16string commandLine = kStatusMonitor + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        ASSERT_TRUE(CreateProcessW(kStatusMonitor, commandLine.data(), nullptr, nullptr, FALSE, 0,
                                   nullptr, nullptr, &startup, &process));
        WaitForSingleObject(process.hProcess, INFINITE);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
};

TEST_F(UninstallAll, EveryModelIsRemovedWithWhatItsInstallBrought) {
    ASSERT_EQ(Drivers().size(), 2u);
    ASSERT_EQ(Printers().size(), 2u);
    ASSERT_EQ(Monitors().size(), 1u);
    for (const auto& file : InstalledFiles())
        ASSERT_TRUE(Exists(file)) << std::string(file.begin(), file.end());
    std::u16string status;
    EXPECT_EQ(RunUninstall(
                  [](HWND s) {
                      PumpMessages(s);
                      ASSERT_TRUE(PressNext(s));
                      PumpMessages(s);
                      Click(CurrentPage(s), setup::kDeleteAllModels);
                      ASSERT_TRUE(PressNext(s));
                      PumpMessages(s);
                      kvpssup::ClearCalls();
                  },
                  status),
              1);
    EXPECT_EQ(status, kUninstallCompleted);
    // For each model: its driver, print processor, device entries (by hardware ID, then device
    // ID) and package; the OS for the other-OS variants (none here). The shared port monitor
    // stays with the first model, as the second model's driver is still installed, and goes
    // with the second, then its USB driver. The status monitor's service is released once its
    // program has removed it. Then the question whether the system keeps device metadata.
    const std::vector<int32_t> first = {12, 66, 103, 103, 75, 1, 13, 13, 77, 92};
    const std::vector<int32_t> second = {12, 66, 103, 103, 75, 1, 13, 45, 43, 54, 92};
    std::vector<int32_t> expected = first;
    expected.insert(expected.end(), second.begin(), second.end());
    std::vector<int32_t> ordinals = Ordinals();
    // The summary page's own checks at Finish (the printers busy, their ports) come first.
    ordinals.erase(ordinals.begin(), std::find(ordinals.begin(), ordinals.end(), 12));
    EXPECT_EQ(ordinals, expected);
    using A = std::vector<std::optional<std::u16string>>;
    EXPECT_EQ(ArgumentsOf(75), (std::vector<A>{{u"Brelk XV20P", std::nullopt, u"XV20P.inf"},
                                               {u"Brelk XV10", std::nullopt, u"XV10.inf"}}));
    EXPECT_EQ(ArgumentsOf(103), (std::vector<A>{{u"USBPRINT\\BrelkXV20P", u"1", u"0"},
                                                {u"USB\\VID_1A2B&PID_0417\\USB001", u"0", u"0"},
                                                {u"USBPRINT\\BrelkXV10", u"1", u"0"},
                                                {u"USB\\VID_1A2B&PID_0410\\USB002", u"0", u"0"}}));
    EXPECT_TRUE(Drivers().empty());
    EXPECT_TRUE(Printers().empty());
    EXPECT_TRUE(Monitors().empty());
    for (const auto& file : InstalledFiles())
        EXPECT_FALSE(Exists(file)) << std::string(file.begin(), file.end());
    EXPECT_FALSE(ServiceRegistered());
    const kvpssup::Machine machine = kvpssup::CurrentMachine();
    EXPECT_TRUE(machine.stagedPackages.empty());
    EXPECT_TRUE(machine.deviceEntries.empty());
    EXPECT_TRUE(PendingRestartOperations().empty());
    EXPECT_FALSE(setup::RebootMarkerExists());
    EXPECT_TRUE(ShownBoxes().empty());
}

}  // namespace
}  // namespace setup_test
