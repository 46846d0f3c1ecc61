// The setup support library stand-in on its own: its answers on a bare machine, scripted
// answers and output values, enumerations in the two-call pattern, the ordinals that are never
// called, and a record and script that outlast the library's unloading.
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/sandbox.h>
#include <winplat/control/spooler.h>

#include <SupportEntryPoints.h>
#include <SupportLibraryControl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support_standin.h"

namespace {

using setup_test::SupportStandIn;

// With no script set, the test expects the bare-machine answers. Ordinal 1 gives the default OS
// code and ordinal 3 gives 1. The installed, presence and monitor queries give 0, because on this
// machine nothing is connected and nothing is installed.
TEST_F(SupportStandIn, AnswersWithoutAScript) {
    EXPECT_EQ(Entry<SupGetOsCodeProc>(1)(), kvpssup::kDefaultOsCode);
    EXPECT_EQ(Entry<SupNoArgumentProc>(3)(), 1);
    EXPECT_EQ(Entry<SupIsInstalledProc>(13)(u"XV20P", 0), 0);
    EXPECT_EQ(Entry<SupIsDevicePresentProc>(27)(nullptr, u"USB\\X", nullptr), 0);
    EXPECT_EQ(Entry<SupIsInstalledProc>(43)(u"Mon", 0), 0);
    EXPECT_EQ(Entry<SupQueryMonitorProc>(81)(u"Mon", 1, u"m.dll", nullptr), 0);
    // Preset to 7 so that the check below shows the update entry wrote 0 even though the call
    // failed.
    int32_t reboot = 7;
    EXPECT_EQ(Entry<SupUpdateDeviceDriverProc>(26)(u"a.inf", u"USB\\X", &reboot), 0);
    EXPECT_EQ(reboot, 0);
    EXPECT_EQ(LastError(), ERROR_FILE_NOT_FOUND);  // there is no such package
    reboot = 1;                                    // metadata leaves the caller's preset
    // Ordinal 94 returns 1 and leaves the last error at 0, whereas ordinal 26 had set
    // ERROR_FILE_NOT_FOUND. Each LastError check therefore belongs to the call just before it.
    EXPECT_EQ(Entry<SupInstallMetadataProc>(94)(nullptr, 8, &reboot), 1);
    EXPECT_EQ(reboot, 1);
    EXPECT_EQ(LastError(), 0);
}

// A person trying the package plugs the printer in through the environment; a machine that a
// test set stays as it was set.
TEST_F(SupportStandIn, TheEnvironmentConnectsADeviceToAFreshMachine) {
    // The value holds three comma-separated fields: hardware ID, device ID and port. The test
    // expects them back as one Device in the connected list.
    setenv("KVPSSUP_CONNECTED", "USBPRINT\\BrelkXV20P7B1D,USB\\VID_1A2B&PID_0417\\7,USB003", 1);
    EXPECT_EQ(Entry<SupIsDevicePresentProc>(27)(nullptr, u"USBPRINT\\BrelkXV20P7B1D", nullptr), 1);
    EXPECT_EQ(kvpssup::CurrentMachine().connected,
              (std::vector<kvpssup::Device>{
                  {u"USBPRINT\\BrelkXV20P7B1D", u"USB\\VID_1A2B&PID_0417\\7", u"USB003"}}));
    // The machine is still fresh, so a changed variable is read again. A value that names only a
    // hardware ID gives the device port USB001, as the next line expects.
    setenv("KVPSSUP_CONNECTED", "USBPRINT\\Other", 1);
    EXPECT_EQ(kvpssup::CurrentMachine().connected.at(0).port, u"USB001");
    // Once a test has set a machine, even an empty one, the variable no longer adds devices. The
    // list stays empty while the variable is still set.
    kvpssup::SetMachine({});
    EXPECT_TRUE(kvpssup::CurrentMachine().connected.empty());
    // Unset here so that later tests in the same process start with no device plugged in.
    unsetenv("KVPSSUP_CONNECTED");
}

// The printer is installed into the sandbox spooler. Ordinal 73 returns 1 for a printer that
// exists and writes into its out-parameter whether a job is open on it.
TEST_F(SupportStandIn, APrinterIsBusyWhileAJobIsBeingPrinted) {
    winplat::control::PrinterSetup printer;
    printer.name = u"Card Printer";
    printer.driver.name = u"XV20P";
    winplat::control::InstallPrinter(printer);
    std::u16string name = printer.name;
    HANDLE handle = nullptr;
    ASSERT_TRUE(OpenPrinterW(name.data(), &handle, nullptr));
    auto isBusy = Entry<SupIsPrinterBusyProc>(73);
    // Preset to 7 so that each query has to write a 0 or a 1.
    int32_t busy = 7;
    EXPECT_EQ(isBusy(name.c_str(), &busy), 1);
    EXPECT_EQ(busy, 0);

    std::u16string document = u"card";
    DOC_INFO_1W doc = {document.data(), nullptr, nullptr};
    // StartDocPrinterW returns 0 on failure. From here until EndDocPrinter the printer reports
    // busy.
    ASSERT_NE(StartDocPrinterW(handle, 1, reinterpret_cast<LPBYTE>(&doc)), 0u);
    EXPECT_EQ(isBusy(name.c_str(), &busy), 1);
    EXPECT_EQ(busy, 1);
    EXPECT_TRUE(EndDocPrinter(handle));
    EXPECT_EQ(isBusy(name.c_str(), &busy), 1);
    EXPECT_EQ(busy, 0);
    ClosePrinter(handle);

    // For an unknown printer the entry returns 0 and still writes 0 into busy.
    busy = 7;
    EXPECT_EQ(isBusy(u"No such printer", &busy), 0);
    EXPECT_EQ(busy, 0);
}

TEST_F(SupportStandIn, ScriptedResultsErrorsAndOutputs) {
    // The script maps an ordinal to its answer. The result is the return value, lastError is what
    // LastError reports next, out is written to the entry's int out-parameter, and names are the
    // strings the entry hands back.
    kvpssup::SetAnswers({
        {1, {.result = 0x0E00}},
        {12, {.result = 0, .lastError = kSupDriverInUse}},
        {45, {.result = 0, .lastError = kSupMonitorInUse}},
        {73, {.out = 1}},
        {26, {.out = 1}},
        {81, {.names = {u"C:\\Windows\\System32\\mon.dll"}}},
    });
    EXPECT_EQ(Entry<SupGetOsCodeProc>(1)(), 0x0E00);
    EXPECT_EQ(Entry<SupRemoveDriverProc>(12)(u"XV20P", nullptr, 0x30001, 0), 0);
    EXPECT_EQ(LastError(), kSupDriverInUse);
    EXPECT_EQ(LastError(), kSupDriverInUse);  // asking does not change it
    EXPECT_EQ(Entry<SupRemoveMonitorProc>(45)(u"Mon", nullptr, 0x50001), 0);
    EXPECT_EQ(LastError(), kSupMonitorInUse);
    int32_t busy = 0;
    // A script that gives only out still returns 1 here and clears the last error.
    EXPECT_EQ(Entry<SupIsPrinterBusyProc>(73)(u"P", &busy), 1);
    EXPECT_EQ(busy, 1);
    EXPECT_EQ(LastError(), 0);
    int32_t reboot = 0;
    // The scripted out reaches the reboot flag. Without a script this flag is written as 0.
    Entry<SupUpdateDeviceDriverProc>(26)(u"a.inf", u"USB\\X", &reboot);
    EXPECT_EQ(reboot, 1);
    WCHAR path[MAX_PATH] = {};
    // The first scripted name is copied into the caller's buffer as the monitor's path.
    EXPECT_EQ(Entry<SupQueryMonitorProc>(81)(u"Mon", 1, u"mon.dll", path), 1);
    EXPECT_EQ(std::u16string(path), u"C:\\Windows\\System32\\mon.dll");
}

TEST_F(SupportStandIn, EnumerationsReportTheirSizeThenFillTheBuffer) {
    kvpssup::SetAnswers({{21, {.names = {u"Printer A", u"B"}}}, {31, {.names = {}}}});
    // The expected multi-string has each name followed by its null, then one closing null: 10 + 2
    // + 1 = 13 characters.
    const std::u16string list(u"Printer A\0B\0\0", 13);
    DWORD needed = 0;
    auto printers = Entry<SupEnumDriverPrintersProc>(21);
    // The size query passes a null buffer and size 0. It returns the name count, 2, and sets
    // needed to 13 * 2 = 26 bytes.
    EXPECT_EQ(printers(nullptr, 0, &needed, u"XV20P"), 2);
    EXPECT_EQ(needed, list.size() * sizeof(WCHAR));

    // One character short (24 bytes), the call still returns the count but writes nothing.
    std::u16string small(list.size() - 1, u'x');
    EXPECT_EQ(
        printers(small.data(), static_cast<DWORD>(small.size() * sizeof(WCHAR)), &needed, u"XV20P"),
        2);
    EXPECT_EQ(small, std::u16string(list.size() - 1, u'x'));  // too small: untouched

    std::u16string buffer(list.size(), u'x');
    EXPECT_EQ(printers(buffer.data(), needed, &needed, u"XV20P"), 2);
    EXPECT_EQ(buffer, list);

    // An empty names list returns 0 and needs only the closing null, one WCHAR.
    EXPECT_EQ(Entry<SupEnumMonitorPortsProc>(31)(nullptr, 0, &needed, nullptr, u"Mon"), 0);
    EXPECT_EQ(needed, sizeof(WCHAR));
}

TEST_F(SupportStandIn, DependentServicesComeInAListThatIsFreed) {
    // Ordinal 80 hands out a list of names and its count. The caller gives the list back through
    // ordinal 91.
    kvpssup::SetAnswers({{80, {.names = {u"Fax", u"Monitor"}}}});
    DWORD count = 0;
    WCHAR* list = nullptr;
    EXPECT_EQ(Entry<SupEnumDependentServicesProc>(80)(u"spooler", &count, &list, 0), 1);
    EXPECT_EQ(count, 2u);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(std::u16string(list, 13), std::u16string(u"Fax\0Monitor\0\0", 13));
    EXPECT_EQ(Entry<SupFreeListProc>(91)(list), 1);
    // The record holds each call's ordinal and its string arguments. Ordinal 91's single argument
    // is kept as the whole 13-character multi-string it received.
    EXPECT_EQ(kvpssup::RecordedCalls().back(),
              (kvpssup::Call{91, {std::u16string(u"Fax\0Monitor\0\0", 13)}}));
}

TEST_F(SupportStandIn, OrdinalsNeverCalledReturnZeroAndAreRecorded) {
    // Each of these ordinals is called with no arguments, must be exported, returns 0, and is
    // recorded with an empty argument list.
    const int reserved[] = {5,  11, 14, 22, 23, 24, 25, 32, 33, 34, 41, 42, 44,  51, 52,
                            53, 61, 62, 63, 64, 65, 67, 68, 71, 76, 82, 83, 101, 102};
    kvpssup::SetAnswers({{64, {.result = 1}}});  // a script does not make them work
    std::vector<kvpssup::Call> expected;
    for (int ordinal : reserved) {
        SCOPED_TRACE(ordinal);
        auto entry = Entry<SupNoArgumentProc>(ordinal);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry(), 0);
        expected.push_back({ordinal, {}});
    }
    // The record must equal exactly these calls, in order, so the scripted 64 changed neither its
    // answer nor its record.
    EXPECT_EQ(kvpssup::RecordedCalls(), expected);
}

TEST_F(SupportStandIn, TheScriptAndTheRecordOutlastUnloading) {
    // This call made before unloading must still lead the record after the reload.
    Entry<SupNoArgumentProc>(4)();
    FreeLibrary(module_);
    // The script is set while no copy of the library is loaded.
    kvpssup::SetAnswers({{3, {.result = 0, .lastError = kSupNotAdministrator}}});
    // The reloaded library answers with the script that was set while it was unloaded.
    Load();
    EXPECT_EQ(Entry<SupNoArgumentProc>(3)(), 0);
    EXPECT_EQ(LastError(), kSupNotAdministrator);
    // The final entry, ordinal 2 with a buffer argument, follows the LastError read on the line
    // above.
    EXPECT_EQ(kvpssup::RecordedCalls(),
              std::vector<kvpssup::Call>({{4, {}}, {3, {}}, {2, {u"buffer"}}}));
}

TEST_F(SupportStandIn, TheLaunchersLibraryAnswersToo) {
    // InstallModule places the built library under C:\Setup and returns its path. That separately
    // loaded copy answers ordinal 1 as well.
    HMODULE launchers = LoadLibraryW(
        winplat::control::InstallModule(XV20P_MODULE_DIR "/KVPSSUP.dll", u"C:\\Setup").c_str());
    ASSERT_NE(launchers, nullptr);
    auto osCode =
        reinterpret_cast<SupGetOsCodeProc>(GetProcAddress(launchers, MAKEINTRESOURCEA(1)));
    ASSERT_NE(osCode, nullptr);
    EXPECT_EQ(osCode(), kvpssup::kDefaultOsCode);
    FreeLibrary(launchers);
}

}  // namespace
