// The package's install media as the build lays it out: its setup description read by the
// description reader on the systems it serves and the ones it does not, every file it names
// present, and its driver installed from its INF through the package's own support library.
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/sandbox.h>
#include <winplat/control/spooler.h>
#include <winplat/paths.h>
#include <winplat/strings.h>

#include <SupportEntryPoints.h>
#include <SupportLibraryControl.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "description/SetupDescription.h"
#include "setup_disc.h"

namespace {

namespace fs = std::filesystem;
using namespace setup;

// The system code passed to the parser in the driver tests; the table below also lists it among
// the codes that get a driver entry.
constexpr DWORD kWin1064 = 0x1800;

// The package copied to C:\Disc of the disc's sandbox, with the wizard's folder C:\Disc\Setup.
class PackageMedia : public ::testing::Test {
  protected:
    // Fails the test when the disc's sandbox did not load; otherwise copies the whole package over
    // C:\Disc on the host, replacing files an earlier test left there.
    void SetUp() override {
        ASSERT_TRUE(disc_.Loaded());
        const auto disc = winplat::MapPath(std::u16string_view(u"C:\\Disc"));
        ASSERT_TRUE(disc);
        fs::copy(XV20P_PACKAGE_DIR, *disc,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    void TearDown() override { ClearSetupDescription(description_); }

    // Reads a host file whole in binary; a file that cannot be opened gives an empty string.
    static std::string Bytes(const std::string& hostPath) {
        std::ifstream in(hostPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static bool Exists(const std::u16string& path) {
        return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    // The files of a multi-string list.
    static std::vector<std::u16string> Files(const std::u16string& list) {
        std::vector<std::u16string> files;
        // Each entry ends at its own null and an empty entry ends the list: for a, NUL, b, NUL,
        // NUL the index goes 0, 2, 4, giving a and b, and stops where list[4] is the null.
        for (size_t at = 0; at < list.size() && list[at] != u'\0'; at = list.find(u'\0', at) + 1)
            files.push_back(list.substr(at, list.find(u'\0', at) - at));
        return files;
    }

    setup_test::SetupDisc disc_;
    SetupDescription description_;
};

TEST_F(PackageMedia, TheDescriptionServesThe64BitSystemsOnly) {
    struct Case {
        DWORD osCode;
        int drivers;
    } cases[] = {{0x0F00, 1}, {0x1200, 1}, {0x1500, 1}, {kWin1064, 1}, {0x1801, 1},
                 {0x0E00, 0}, {0x1700, 0}, {0x0800, 0}, {0x1300, 0}};
    // Each code is parsed afresh into the same description; the driver entry count is 1 or 0 by
    // code while the product name stays the same, and clearing readies it for the next code.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.osCode);
        ASSERT_EQ(ParseSetupDescription(description_, c.osCode, u"KvSetup.ini"), 1);
        EXPECT_EQ(DriverEntryCount(description_), c.drivers);
        EXPECT_EQ(description_.products, u"Brelk XV20P");
        ClearSetupDescription(description_);
    }
}

TEST_F(PackageMedia, TheDriverEntryNamesFilesThatAreOnTheDisc) {
    ASSERT_EQ(ParseSetupDescription(description_, kWin1064, u"KvSetup.ini"), 1);
    // The licence path is resolved under the wizard's folder, and the file must exist there.
    EXPECT_EQ(std::u16string(description_.licencePath), u"C:\\Disc\\Setup\\License.txt");
    EXPECT_TRUE(Exists(description_.licencePath));
    ASSERT_EQ(LoadDriverEntry(description_, 0), 1);
    const DriverEntry& d = description_.driver;
    EXPECT_EQ(d.modelName, u"Brelk XV20P");
    // The source folder ends in a backslash, so file names are appended to it directly below.
    EXPECT_EQ(std::u16string(d.sourceFolder), u"C:\\Disc\\Setup\\Driver\\");
    EXPECT_EQ(d.hardwareId, u"USBPRINT\\BrelkXV20P7B1D");
    EXPECT_EQ(d.plugAndPlay, 1);
    EXPECT_EQ(std::u16string(d.catalogFile), u"");  // so the install stages on 64-bit Windows
    EXPECT_EQ(std::u16string(d.printerOption.service), u"XV20PStatusMonitor");
    EXPECT_EQ(d.langMonName, u"XV20P Language Monitor");
    EXPECT_EQ(DriverPortMonitorCount(description_, 0), 0);

    // Five single files plus the six dependent files, all checked under the source folder, which
    // the dependent list's folder must equal.
    std::vector<std::u16string> named = {d.infFile, d.driverFile, d.userInterfaceFile,
                                         d.langMonFile, d.printerOption.file};
    const auto dependents = Files(d.dependFiles.files);
    EXPECT_EQ(dependents.size(), 6u);
    named.insert(named.end(), dependents.begin(), dependents.end());
    EXPECT_EQ(std::u16string(d.dependFiles.folder), std::u16string(d.sourceFolder));
    for (const auto& file : named)
        EXPECT_TRUE(Exists(d.sourceFolder + file)) << winplat::ToUtf8(file);
}

TEST_F(PackageMedia, ItsDriverInstallsFromItsInfThroughItsSupportLibrary) {
    ASSERT_EQ(ParseSetupDescription(description_, kWin1064, u"KvSetup.ini"), 1);
    ASSERT_EQ(LoadDriverEntry(description_, 0), 1);
    const DriverEntry& d = description_.driver;
    kvpssup::Machine machine;
    // One connected device carrying the entry's hardware and device IDs on port USB001, for the
    // support library to find.
    machine.connected = {{d.hardwareId, d.deviceId, u"USB001"}};
    kvpssup::SetMachine(machine);

    HMODULE library = LoadLibraryW(u"C:\\Disc\\Setup\\KVPSSUPW64.dll");
    ASSERT_NE(library, nullptr);
    // Export 26 of the disc's support library, taken by ordinal as the update-device-driver entry.
    auto update =
        reinterpret_cast<SupUpdateDeviceDriverProc>(GetProcAddress(library, MAKEINTRESOURCEA(26)));
    int32_t reboot = 0;
    const std::u16string inf = std::u16string(d.sourceFolder) + d.infFile;
    EXPECT_EQ(update(inf.c_str(), d.hardwareId.c_str(), &reboot), 1);
    FreeLibrary(library);

    // The install leaves one printer named after the model on USB001, using the driver of the same
    // name.
    EXPECT_EQ(winplat::control::Printers(), std::vector<winplat::control::PrinterSummary>(
                                                {{u"Brelk XV20P", u"USB001", u"Brelk XV20P"}}));
    const auto drivers = winplat::control::Drivers();
    ASSERT_EQ(drivers.size(), 1u);
    EXPECT_EQ(drivers[0].monitorName, u"XV20PLM.dll");
    std::vector<std::u16string> installed = drivers[0].dependentFiles;
    installed.push_back(drivers[0].driverPath);
    installed.push_back(drivers[0].configFile);
    // Eight files means six dependents plus the driver and configuration files, as many as the
    // description's list names.
    EXPECT_EQ(installed.size(), 8u);
    for (const auto& file : installed) {
        // Each installed file is compared byte for byte with the package file of the same name; a
        // path the sandbox cannot map reads as empty.
        const std::u16string name = file.substr(file.find_last_of(u'\\') + 1);
        EXPECT_EQ(Bytes(winplat::MapPath(std::u16string_view(file)).value_or("")),
                  Bytes(std::string(XV20P_PACKAGE_DIR "/Setup/Driver/") + winplat::ToUtf8(name)))
            << winplat::ToUtf8(name);
    }
    // OpenPrinterW takes a writable name, so it is held in a string; the printer must open by the
    // model name.
    std::u16string name = u"Brelk XV20P";
    HANDLE printer = nullptr;
    EXPECT_TRUE(OpenPrinterW(name.data(), &printer, nullptr));
    ClosePrinter(printer);
}

}  // namespace
