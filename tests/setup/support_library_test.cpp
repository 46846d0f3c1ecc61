// The binding of the setup support library against its stand-in: where it loads the library
// from, all or nothing over the 58 ordinals, and each call reaching its ordinal with the
// caller's arguments.
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/sandbox.h>

#include <SupportLibraryControl.h>

#include <functional>
#include <string>

#include "SupportLibrary.h"
#include "WizardModule.h"
#include "setup_disc.h"

namespace {

using setup::SupportLibrary;

// Widens byte by byte, which is correct only for ASCII text such as the numbers used here.
std::u16string Widen(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

// If the handle names no module, the zero-filled buffer gives an empty path.
std::u16string ModuleFile(HMODULE module) {
    WCHAR path[MAX_PATH] = {};
    GetModuleFileNameW(module, path, MAX_PATH);
    return path;
}

class SupportBinding : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(disc_.Loaded());
        // Installs the default 64-bit library next to the wizard module in every test.
        winplat::control::InstallModule(XV20P_MODULE_DIR "/KVPSSUPW64.dll",
                                        setup_test::SetupDisc::kFolder);
    }

    setup_test::SetupDisc disc_;
};

TEST_F(SupportBinding, LoadsEveryOrdinalFromTheWizardsFolder) {
    SupportLibrary binding;
    // With no folder and no file name, the library is loaded from the wizard module's folder under
    // the default file name.
    ASSERT_EQ(setup::LoadSupportLibrary(binding, setup::WizardModule(), nullptr, nullptr), 1);
    EXPECT_EQ(lstrcmpiW(ModuleFile(binding.Module()).c_str(), u"C:\\Disc\\Setup\\KVPSSUPW64.DLL"),
              0);
    int bound = 0;
    // Walks the ordinal table up to its 0 sentinel. Each bound entry must equal the library's own
    // export for that ordinal, and the count of rows must equal kSupportOrdinalCount.
    for (const auto* row = setup::kSupportOrdinals; row->ordinal != 0; ++row, ++bound)
        EXPECT_EQ(binding.Entry(row->ordinal),
                  GetProcAddress(binding.Module(), MAKEINTRESOURCEA(row->ordinal)))
            << row->ordinal;
    EXPECT_EQ(bound, setup::kSupportOrdinalCount);
    EXPECT_EQ(binding.Entry(6), nullptr);  // not one of the table's
}

TEST_F(SupportBinding, FolderAndFileNameRules) {
    winplat::control::InstallModule(XV20P_MODULE_DIR "/KVPSSUP.dll",
                                    setup_test::SetupDisc::kFolder);
    // MAX_PATH characters of folder alone leave no room to append a file name.
    const std::u16string tooLong(MAX_PATH, u'a');
    struct Case {
        const WCHAR* folder;
        const WCHAR* file;
        // Cases that should fail are the folder without the library, a missing file, an empty
        // folder and an overlong folder. A folder with or without a trailing backslash, and a null
        // or empty file name, must all succeed. A null folder means the wizard module's folder.
        const WCHAR* loaded;  // the library's path, none when the binding fails
    } cases[] = {
        {u"C:\\Disc\\Setup", nullptr, u"C:\\Disc\\Setup\\KVPSSUPW64.DLL"},
        {u"C:\\Disc\\Setup\\", u"", u"C:\\Disc\\Setup\\KVPSSUPW64.DLL"},
        {u"C:\\Disc\\Setup\\", u"KVPSSUP.DLL", u"C:\\Disc\\Setup\\KVPSSUP.DLL"},
        {nullptr, u"KVPSSUP.DLL", u"C:\\Disc\\Setup\\KVPSSUP.DLL"},
        {u"C:\\Disc", nullptr, nullptr},
        {nullptr, u"Missing.dll", nullptr},
        {u"", nullptr, nullptr},
        {tooLong.c_str(), nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loaded ? std::string(c.loaded, c.loaded + lstrlenW(c.loaded)) : "none");
        SupportLibrary binding;
        const int32_t result =
            setup::LoadSupportLibrary(binding, setup::WizardModule(), c.folder, c.file);
        EXPECT_EQ(result, c.loaded ? 1 : 0);
        if (c.loaded) {
            EXPECT_EQ(lstrcmpiW(ModuleFile(binding.Module()).c_str(), c.loaded), 0);
        } else {
            // A failed load leaves nothing bound.
            EXPECT_EQ(binding.Module(), nullptr);
            EXPECT_EQ(binding.Entry(1), nullptr);
        }
    }
}

TEST_F(SupportBinding, ALibraryLackingAnyOrdinalIsRefusedAndUnloaded) {
    // Each variant library lacks exactly one ordinal: the first, one in the middle, or the last.
    for (int ordinal : {1, 64, 103}) {
        SCOPED_TRACE(ordinal);
        const std::u16string folder = u"C:\\Without" + Widen(std::to_string(ordinal));
        const std::u16string path =
            winplat::control::InstallModule(XV20P_MODULE_DIR "/variants/KVPSSUPW64_Without" +
                                                std::to_string(ordinal) + "/KVPSSUPW64.dll",
                                            folder);
        SupportLibrary binding;
        // The folder is given explicitly, so no wizard module is needed.
        EXPECT_EQ(setup::LoadSupportLibrary(binding, nullptr, folder.c_str(), nullptr), 0);
        EXPECT_EQ(binding.Module(), nullptr);
        // The refused library is unloaded, not just left unbound.
        EXPECT_EQ(GetModuleHandleW(path.c_str()), nullptr);
        // Calls through a refused binding return 0, and its last error is kNoSupportStatus.
        EXPECT_EQ(binding.SupCanSetup(), 0);
        EXPECT_EQ(binding.SupGetLastError(), setup::kNoSupportStatus);
    }
    // Checking a library calls none of its entry points.
    EXPECT_TRUE(kvpssup::RecordedCalls().empty());
}

TEST_F(SupportBinding, FreeingIsSafeOnABindingThatNeverLoaded) {
    SupportLibrary binding;
    // Freeing a binding that never loaded, and freeing it twice, leaves it unbound without error.
    setup::FreeSupportLibrary(binding);
    setup::FreeSupportLibrary(binding);
    int32_t status = 7;
    // With no library, kNoSupportStatus is both returned and written through the pointer.
    EXPECT_EQ(binding.SupGetLastError(&status), setup::kNoSupportStatus);
    EXPECT_EQ(status, setup::kNoSupportStatus);

    ASSERT_EQ(setup::LoadSupportLibrary(binding, setup::WizardModule(), nullptr, nullptr), 1);
    const std::u16string path = ModuleFile(binding.Module());
    setup::FreeSupportLibrary(binding);
    EXPECT_EQ(binding.Module(), nullptr);
    EXPECT_EQ(binding.Entry(1), nullptr);
    EXPECT_EQ(GetModuleHandleW(path.c_str()), nullptr);
    // Freeing again after a real unload must also leave the binding unbound.
    setup::FreeSupportLibrary(binding);
}

TEST_F(SupportBinding, TheLastErrorComesThroughTheBindingsStatus) {
    // Makes ordinal 3, which SupCanSetup reaches, answer 0 and set its last error.
    kvpssup::SetAnswers({{3, {.result = 0, .lastError = kSupNotAdministrator}}});
    SupportLibrary binding;
    ASSERT_EQ(setup::LoadSupportLibrary(binding, setup::WizardModule(), nullptr, nullptr), 1);
    EXPECT_EQ(binding.SupCanSetup(), 0);
    int32_t status = 0;
    EXPECT_EQ(binding.SupGetLastError(&status), kSupNotAdministrator);
    EXPECT_EQ(status, kSupNotAdministrator);
    // Called with no pointer, SupGetLastError still returns the same status.
    EXPECT_EQ(binding.SupGetLastError(), kSupNotAdministrator);
}

// Each operation reaches its own ordinal with the caller's arguments, copied deeply by the
// stand-in (the texts here are gone when the record is read).
TEST_F(SupportBinding, EachCallReachesItsOrdinalWithItsArguments) {
    using Args = std::vector<std::optional<std::u16string>>;
    const auto none = std::nullopt;
    struct Case {
        int32_t ordinal;
        std::function<int32_t(SupportLibrary&)> call;
        Args arguments;
    };
    // Out-parameters for the calls below. They are recorded as "buffer" rather than by their
    // contents.
    WCHAR buffer[64] = {};
    DWORD needed = 0;
    DWORD count = 0;
    int32_t out = 0;
    WCHAR* list = nullptr;
    // An input buffer. Unlike the outputs, it is recorded as its text.
    WCHAR system[260] = u"C:\\Windows\\System32";
    // The recorded form of each argument: null pointers as none, output pointers as "buffer",
    // numbers in decimal (0x10001 appears as 65537), and multi-strings up to and including their
    // closing null.
    const std::vector<Case> cases = {
        {1, [](auto& b) { return b.SupGetOsCode(); }, {}},
        {3, [](auto& b) { return b.SupCanSetup(); }, {}},
        {4, [](auto& b) { return b.SupReboot(); }, {}},
        {13, [](auto& b) { return b.SupIsDriverInstalled(u"XV20P", 0); }, {u"XV20P", u"0"}},
        {21,
         [&](auto& b) { return b.SupEnumDriverPrinters(nullptr, 0, &needed, u"XV20P"); },
         {none, u"0", u"buffer", u"XV20P"}},
        {26,
         [&](auto& b) { return b.SupUpdateDeviceDriver(u"C:\\d\\a.inf", u"USB\\X", &out); },
         {u"C:\\d\\a.inf", u"USB\\X", u"buffer"}},
        {27,
         [](auto& b) { return b.SupIsDevicePresent(nullptr, u"USB\\X", nullptr); },
         {none, u"USB\\X", none}},
        {31,
         [&](auto& b) { return b.SupEnumMonitorPorts(buffer, 128, &needed, nullptr, u"M"); },
         {u"buffer", u"128", u"buffer", none, u"M"}},
        {43, [](auto& b) { return b.SupIsMonitorInstalled(u"M", 0); }, {u"M", u"0"}},
        {54,
         [](auto& b) { return b.SupRemoveUsbDriver(u"W", nullptr, u"A\0B\0", 0x10001, 0); },
         {u"W", none, std::u16string(u"A\0B\0\0", 5), u"65537", u"0"}},
        {72,
         [&](auto& b) { return b.SupAfterOptionUi(system, 520); },
         {u"C:\\Windows\\System32", u"520"}},
        {73, [&](auto& b) { return b.SupIsPrinterBusy(u"P", &out); }, {u"P", u"buffer"}},
        {74, [](auto& b) { return b.SupPreinstallPackage(u"a.inf", nullptr); }, {u"a.inf", none}},
        {75,
         [](auto& b) { return b.SupRemovePackage(u"XV20P", nullptr, u"a.inf"); },
         {u"XV20P", none, u"a.inf"}},
        {77, [](auto& b) { return b.SupSetOptionService(u"S", 1); }, {u"S", u"1"}},
        {78, [](auto& b) { return b.SupStopService(u"spooler"); }, {u"spooler"}},
        {79, [](auto& b) { return b.SupStartService(u"spooler"); }, {u"spooler"}},
        {80,
         [&](auto& b) { return b.SupEnumDependentServices(u"spooler", &count, &list, 0); },
         {u"spooler", u"buffer", u"buffer", u"0"}},
        {81,
         [](auto& b) { return b.SupQueryMonitor(u"M", 1, u"m.dll", nullptr); },
         {u"M", u"1", u"m.dll", none}},
        {91, [](auto& b) { return b.SupFreeList(nullptr); }, {none}},
        {92, [](auto& b) { return b.SupHasDeviceMetadata(); }, {}},
        {93,
         [](auto& b) { return b.SupIsMetadataInstalled(u"f.devicemetadata-ms", u"1033"); },
         {u"f.devicemetadata-ms", u"1033"}},
        {103,
         [](auto& b) { return b.SupRemovePnpDevice(u"USB\\X", 1, 0); },
         {u"USB\\X", u"1", u"0"}},
    };
    SupportLibrary binding;
    ASSERT_EQ(setup::LoadSupportLibrary(binding, setup::WizardModule(), nullptr, nullptr), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ordinal);
        // Clearing the record first means each case must produce exactly one call.
        kvpssup::ClearCalls();
        c.call(binding);
        EXPECT_EQ(kvpssup::RecordedCalls(), std::vector<kvpssup::Call>({{c.ordinal, c.arguments}}));
    }
}

// The records reach the library slot by slot.
TEST_F(SupportBinding, RecordsArePassedWhole) {
    SupportLibrary binding;
    ASSERT_EQ(setup::LoadSupportLibrary(binding, setup::WizardModule(), nullptr, nullptr), 1);
    {
        std::u16string folder = u"C:\\Disc\\Driver\\";
        DriverRecord driver{};
        driver.sourceFolder = folder.c_str();
        driver.driverFile = u"GD7XV20P.dll";
        driver.dependFiles = u"a.dll\0b.dll\0";
        driver.checkInf = 1;
        driver.hardwareId = u"USB\\VID_1&PID_2";
        // Recorded in decimal: 1 << 48 | 2 << 32 | 3 << 16 | 4 gives 281483566841860.
        driver.driverVersion = 0x0001000200030004;
        binding.SupRemoveDriver(u"XV20P", &driver, 0x30001, 0);

        FileSetRecord monitor{};
        monitor.file = u"mon.dll";
        monitor.expandedFile = 1;
        binding.SupRemoveMonitor(u"Mon", &monitor, 0x50001);

        ProcessorRecord processor{};
        processor.processorFile = u"pp.dll";
        binding.SupRemovePrintProcessor(u"PP", &processor, 1);

        MetadataRecord metadata{};
        metadata.localeCode = u"1033";
        metadata.dependFiles = u"";
        int32_t reboot = 1;
        // The reboot flag passes as an output pointer and still holds 1 after the call.
        binding.SupInstallMetadata(&metadata, 8, &reboot);
        EXPECT_EQ(reboot, 1);
        binding.SupRemoveMetadata(&metadata, 4);
    }
    const auto none = std::nullopt;
    // Each call is recorded as its leading name argument (if any), then every record slot in
    // order, then the trailing arguments. Unset pointers appear as none and unset numbers as "0";
    // for ordinal 12 the last two are 0x30001 as 196609 and 0.
    const std::vector<kvpssup::Call> expected = {
        {12,
         {u"XV20P",
          u"C:\\Disc\\Driver\\",
          u"GD7XV20P.dll",
          none,
          none,
          none,
          none,
          none,
          none,
          none,
          std::u16string(u"a.dll\0b.dll\0\0", 13),
          none,
          none,
          none,
          none,
          u"1",
          u"0",
          none,
          none,
          u"USB\\VID_1&PID_2",
          none,
          u"0",
          u"281483566841860",
          u"196609",
          u"0"}},
        {45, {u"Mon", none, u"mon.dll", none, none, none, u"0", u"1", u"327681"}},
        {66, {u"PP", none, u"pp.dll", none, none, u"0", u"1"}},
        {94, {none, none, u"1033", none, std::u16string(1, u'\0'), u"8", u"buffer"}},
        {95, {none, none, u"1033", none, std::u16string(1, u'\0'), u"4"}},
    };
    EXPECT_EQ(kvpssup::RecordedCalls(), expected);
}

}  // namespace
