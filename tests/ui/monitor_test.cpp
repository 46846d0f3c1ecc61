// GetPrinterDataW for the names that the printer's store does not hold: the printer's language
// monitor answers them from the simulated printer.
#include <sys/stat.h>
#include <winplat/control/spooler.h>
#include <winplat/strings.h>
#include <winspool.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "simulated_printer.h"

namespace ui_test {
namespace {

using monitor::SimulatedPrinter;

// Opens the monitored printer for each test and closes it afterwards. Get reports
// GetPrinterDataW's error code.
class PrinterMonitor : public SimulatedPrinterTest {
  protected:
    PrinterMonitor() { OpenPrinterW(const_cast<LPWSTR>(kMonitoredPrinter), &printer, nullptr); }
    ~PrinterMonitor() override { ClosePrinter(printer); }

    DWORD Get(LPCWSTR name, void* data, DWORD size, DWORD* needed, DWORD* type = nullptr) {
        return GetPrinterDataW(printer, const_cast<LPWSTR>(name), type, static_cast<LPBYTE>(data),
                               size, needed);
    }
    HANDLE printer = nullptr;
};

TEST_F(PrinterMonitor, AnswersValuesAndTakesCommands) {
    LONG value = 0;
    DWORD needed = 0, type = 0;
    // The counter comes back as a 4-byte REG_BINARY value, not a REG_DWORD.
    ASSERT_EQ(Get(u"GetCounter1OfQ417", &value, sizeof value, &needed, &type), ERROR_SUCCESS);
    EXPECT_EQ(value, 1234);
    EXPECT_EQ(needed, 4u);
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    // A Set command carries its value after the underscore; reading the value back afterwards
    // returns -7.
    ASSERT_EQ(Get(u"SetTopOffsetOfQ417_-7", &value, sizeof value, &needed), ERROR_SUCCESS);
    ASSERT_EQ(Get(u"GetTopOffsetOfQ417", &value, sizeof value, &needed), ERROR_SUCCESS);
    EXPECT_EQ(value, -7);
    // Filled with 0xEE, so the zero expected at byte 7 must have been written by the answer.
    BYTE status[77];
    std::memset(status, 0xEE, sizeof status);
    ASSERT_EQ(Get(u"PrinterStatusOfQ417", status, sizeof status, &needed), ERROR_SUCCESS);
    EXPECT_EQ(needed, 77u);
    EXPECT_EQ(status[7], 0);
}

TEST_F(PrinterMonitor, RefusesWhatItCannotAnswer) {
    LONG value = 0;
    DWORD needed = 0;
    struct Case {
        LPCWSTR name;
        DWORD error;
    } cases[] = {{u"GetUnknownOfQ417", ERROR_NOT_SUPPORTED},
                 {u"Whatever", ERROR_NOT_SUPPORTED},
                 {u"SetTopOffsetOfQ417_x", ERROR_NOT_SUPPORTED},
                 {u"SetTopOffsetOfQ417_99999999999", ERROR_NOT_SUPPORTED}};
    for (const Case& c : cases) EXPECT_EQ(Get(c.name, &value, sizeof value, &needed), c.error);
    BYTE status[10];
    // A 10-byte buffer is smaller than the 77-byte status, so the call fails with ERROR_MORE_DATA
    // but still reports the size needed.
    EXPECT_EQ(Get(u"PrinterStatusOfQ417", status, sizeof status, &needed), ERROR_MORE_DATA);
    EXPECT_EQ(needed, 77u);
    // Once the simulated printer is disconnected, a value it would otherwise answer fails with
    // ERROR_NOT_READY.
    Change([](SimulatedPrinter& p) { p.connected = false; });
    EXPECT_EQ(Get(u"GetCounter1OfQ417", &value, sizeof value, &needed), ERROR_NOT_READY);
}

TEST_F(PrinterMonitor, TheStoreComesFirstAndAPrinterWithoutMonitorKnowsNothing) {
    // A REG_DWORD of 9, stored as little-endian bytes, is returned in place of the monitor's
    // answer.
    winplat::control::SetPrinterValue(kMonitoredPrinter, u"GetCounter1OfQ417", REG_DWORD,
                                      {9, 0, 0, 0});
    LONG value = 0;
    DWORD needed = 0;
    ASSERT_EQ(Get(u"GetCounter1OfQ417", &value, sizeof value, &needed), ERROR_SUCCESS);
    EXPECT_EQ(value, 9);

    // This printer is installed without a language monitor, so a name its store does not hold is
    // not found.
    winplat::control::PrinterSetup plain;
    plain.name = u"Plain";
    plain.driver.name = u"Plain";
    winplat::control::InstallPrinter(plain);
    HANDLE other = nullptr;
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Plain"), &other, nullptr));
    EXPECT_EQ(GetPrinterDataW(other, const_cast<LPWSTR>(u"GetCounter1OfQ417"), nullptr,
                              reinterpret_cast<LPBYTE>(&value), sizeof value, &needed),
              static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    ClosePrinter(other);
}

TEST_F(PrinterMonitor, ItsStateIsKeptInTheSandbox) {
    // Each field changed here is read back through State, including a forced entry with no size
    // and one with size 2.
    Change([](SimulatedPrinter& p) {
        p.status[7] = 0x11;
        p.values["Counter1"] = 77;
        p.forced[u"GetFirmMainOfQ417"] = {ERROR_NOT_SUPPORTED, std::nullopt};
        p.forced[u"GetFirmTableOfQ417"] = {0, 2};
        p.delayMs = 3;
    });
    const SimulatedPrinter stored = State();
    EXPECT_EQ(stored.status[7], 0x11);
    EXPECT_EQ(stored.values.at("Counter1"), 77);
    EXPECT_EQ(stored.forced.at(u"GetFirmMainOfQ417").error,
              static_cast<DWORD>(ERROR_NOT_SUPPORTED));
    EXPECT_EQ(stored.forced.at(u"GetFirmTableOfQ417").size, 2u);
    EXPECT_EQ(stored.delayMs, 3u);
}

// Answering leaves the printer's state file as it was, however many queries it answers: only a
// command the printer takes changes it. The names asked go to the query log, in order.
TEST_F(PrinterMonitor, AnsweringChangesTheStateOnlyForACommand) {
    // Empties the query log, so the counts below cover only this test's queries.
    TakeQueries();
    const std::string stateFile =
        box.HostPath(u"C:\\Windows\\System32\\spool\\monitors\\XV20PLM\\USB001.state");
    // Saved first, so the state file exists before its bytes are read.
    ASSERT_TRUE(monitor::SaveSimulatedPrinter(kPort, State()));
    const auto Bytes = [&] {
        std::ifstream in(stateFile, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = Bytes();
    LONG value = 0;
    DWORD needed = 0;
    // 20 reads, one unknown name and one command make 22 logged names, with the unknown one at
    // index 20.
    for (int n = 0; n < 20; ++n) Get(u"GetCounter1OfQ417", &value, sizeof value, &needed);
    Get(u"GetUnknownOfQ417", &value, sizeof value, &needed);
    EXPECT_EQ(Bytes(), before);
    ASSERT_EQ(Get(u"SetUserDensityOfQ417_90", &value, sizeof value, &needed), ERROR_SUCCESS);
    EXPECT_NE(Bytes(), before);
    EXPECT_EQ(State().values.at("UserDensity"), 90);
    const auto queries = TakeQueries();
    ASSERT_EQ(queries.size(), 22u);
    EXPECT_EQ(queries.front(), u"GetCounter1OfQ417");
    EXPECT_EQ(queries[20], u"GetUnknownOfQ417");
    EXPECT_EQ(queries.back(), u"SetUserDensityOfQ417_90");
    // TakeQueries removes what it returns, so the log is empty straight after.
    EXPECT_TRUE(TakeQueries().empty());
}

// A command that sets the value the printer holds is taken without writing the state again, so
// the state file stays the same file; one that changes a value writes a new one in its place.
TEST_F(PrinterMonitor, ACommandThatChangesNothingLeavesTheStateFile) {
    const std::string stateFile =
        box.HostPath(u"C:\\Windows\\System32\\spool\\monitors\\XV20PLM\\USB001.state");
    ASSERT_TRUE(monitor::SaveSimulatedPrinter(kPort, State()));
    const auto Inode = [&] {
        struct stat st {};
        // Reports 0 when stat fails, which is why the first inode is required to be nonzero.
        return stat(stateFile.c_str(), &st) == 0 ? st.st_ino : 0;
    };
    const ino_t first = Inode();
    ASSERT_NE(first, 0u);
    LONG value = 0;
    DWORD needed = 0;
    const LONG held = State().values.at("UserDensity");
    // Builds the command for the value already held; for a held value of 100 this is
    // "SetUserDensityOfQ417_100".
    const std::u16string same = u"SetUserDensityOfQ417_" + winplat::FromUtf8(std::to_string(held));
    ASSERT_EQ(Get(same.c_str(), &value, sizeof value, &needed), ERROR_SUCCESS);
    EXPECT_EQ(value, held);
    // The same inode means the file was not replaced; after a command that changes the value, a
    // new file with another inode takes its place.
    EXPECT_EQ(Inode(), first);
    ASSERT_EQ(Get(u"SetUserDensityOfQ417_90", &value, sizeof value, &needed), ERROR_SUCCESS);
    EXPECT_NE(Inode(), first);
    EXPECT_EQ(State().values.at("UserDensity"), 90);
}

}  // namespace
}  // namespace ui_test
