/*
 * Tests the driver's error report and its debug trace. ReportError writes UTF-16 texts into a log
 * named after the registered driver module, under "C:\bin" in the sandbox, and only when that
 * folder already exists. DebugTrace sends texts to the debugger. Each fixture test loads a probe
 * module and registers it with SetDriverModule before reporting, then unregisters it before
 * freeing it. The tests cover the byte-order mark, appending, formatting, the 255-character cut,
 * the log's creation security, failing allocations, sharing, and refusal of links, hard links and
 * FIFOs.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/debug_output.h>
#include <winplat/control/files.h>
#include <winplat/control/memory.h>
#include <winplat/control/sandbox.h>

#include <filesystem>
#include <fstream>

#include "Diagnostics.h"
#include "DriverProcess.h"
#include "file_bytes.h"

namespace common {

namespace fs = std::filesystem;

namespace {

constexpr char16_t kCheck00[] = u"/*---\tPrinter Driver NULL ERROR 00\t---*/";
constexpr char16_t kCheck36[] = u"/*---\tPrinter Driver NULL ERROR 36\t---*/";
// The UTF-16 little-endian byte-order mark, expected once at the start of a new log and never
// before a later text.
const std::string kMark("\xFF\xFE", 2);

// The debug log is named after the driver module: a probe module stands in for the driver.
class DebugLog : public ::testing::Test {
  protected:
    void SetUp() override {
        HMODULE module = LoadLibraryW(
            winplat::control::InstallModule(XV20P_MODULE_DIR "/DriverProbeA.dll").c_str());
        ASSERT_NE(module, nullptr);
        driver = module;
        // Registered only after the load succeeded; the log takes the registered module's name,
        // which is why logPath ends in DriverProbeA.log.
        SetDriverModule(driver);
    }
    void TearDown() override {
        // Unregistered before FreeLibrary, so the registered handle never names a freed module.
        SetDriverModule(nullptr);
        FreeLibrary(driver);
    }

    // Calls ReportError and checks that the caller's last error survives it.
    void Report(const WCHAR* text) {
        // 4321 is any value the report must leave in place; a different value afterwards means
        // ReportError changed the thread's last error.
        SetLastError(4321);
        ReportError(text);
        EXPECT_EQ(GetLastError(), 4321u);
    }

    winplat::control::Sandbox box;
    HMODULE driver = nullptr;
    // Both follow the sandbox root, so the C:\bin paths that some tests open by their Windows name
    // lead to these same places.
    std::string folder = box.Root() + "/bin";
    std::string logPath = folder + "/DriverProbeA.log";
};

TEST_F(DebugLog, WithoutTheFolderNothingIsCreated) {
    Report(kCheck00);
    // ReportError must not create the folder itself, because the folder's presence is what turns
    // logging on.
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(DebugLog, TheFirstTextCreatesTheLogWithTheMarkAndLaterTextsFollowIt) {
    fs::create_directory(folder);
    Report(kCheck00);
    EXPECT_EQ(test::ReadBytes(logPath), kMark + test::Utf16Bytes(kCheck00));
    Report(kCheck36);
    EXPECT_EQ(test::ReadBytes(logPath),
              kMark + test::Utf16Bytes(kCheck00) + test::Utf16Bytes(kCheck36));
    // Each check text is 40 characters, 80 bytes in the log: 5 for the opening, a tab, 26 for the
    // words with their spaces, 2 digits, a tab and 5 for the close.
    EXPECT_EQ(std::u16string_view(kCheck00).size(), 40u);
}

TEST_F(DebugLog, FormatsItsTextAndCutsItAt255Characters) {
    fs::create_directory(folder);
    ReportError(u"page %d of %s", 3, u"job");
    EXPECT_EQ(test::ReadBytes(logPath), kMark + test::Utf16Bytes(u"page 3 of job"));
    // Removing the log makes the next report start a new file, mark included, so only the cut text
    // is compared.
    fs::remove(logPath);
    std::u16string longText(300, u'x');
    Report(longText.c_str());
    EXPECT_EQ(test::ReadBytes(logPath), kMark + test::Utf16Bytes(longText.substr(0, 255)));
}

TEST_F(DebugLog, IsCreatedOpenToEveryoneAndReleasesItsDescriptor) {
    fs::create_directory(folder);
    // The count of live heap blocks before the report; the same count afterwards shows that the
    // report freed whatever it allocated.
    size_t blocks = winplat::control::LiveMemoryBlocks();
    Report(kCheck00);
    EXPECT_EQ(winplat::control::LiveMemoryBlocks(), blocks);
    // The SDDL string grants Everyone generic all access, inherited by objects and containers.
    EXPECT_EQ(winplat::control::CreationSecurity(u"C:\\bin\\DriverProbeA.log"),
              u"D:(A;OICI;GA;;;WD)");
}

TEST_F(DebugLog, WritesNothingWhenItsSecurityOrNameCannotBeHad) {
    fs::create_directory(folder);
    {
        // Every allocation fails in this scope, so the report must give up without creating the
        // log.
        winplat::control::AllocationFailure noMemory(winplat::control::kEveryAllocation);
        Report(kCheck00);
    }
    SetDriverModule(reinterpret_cast<HMODULE>(0x5000));  // not a loaded module
    Report(kCheck00);
    EXPECT_FALSE(fs::exists(logPath));
}

TEST_F(DebugLog, ATextIsLostWhileAnotherWriterHoldsTheLog) {
    fs::create_directory(folder);
    Report(kCheck00);
    // This handle shares only reading, so a second open for writing fails with a sharing violation
    // while it stays open.
    HANDLE other = CreateFileW(u"C:\\bin\\DriverProbeA.log", GENERIC_WRITE, FILE_SHARE_READ,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    Report(kCheck36);
    CloseHandle(other);
    // The second text is dropped, not held back and written once the other handle closes.
    EXPECT_EQ(test::ReadBytes(logPath), kMark + test::Utf16Bytes(kCheck00));
}

// "C:\bin" can be made by any local user, and the spooler writes the log: a link in place of the
// folder or of the log must not lead the text anywhere else.
TEST_F(DebugLog, FollowsNoLinkForTheFolderOrTheLog) {
    std::string elsewhere = box.Root() + "/elsewhere";
    fs::create_directory(elsewhere);
    // The folder's name is a directory link here, so writing through it would land in elsewhere.
    fs::create_directory_symlink(elsewhere, folder);
    Report(kCheck00);
    EXPECT_TRUE(fs::is_empty(elsewhere));
    fs::remove(folder);

    fs::create_directory(folder);
    std::string victim = box.Root() + "/victim.txt";
    std::ofstream(victim) << "keep";
    fs::create_symlink(victim, logPath);
    Report(kCheck00);
    EXPECT_EQ(test::ReadBytes(victim), "keep");
    fs::remove(logPath);

    std::string missing = box.Root() + "/made-by-the-log.txt";
    // A dangling link: following it would create the file it points to.
    fs::create_symlink(missing, logPath);  // a link to nothing yet
    Report(kCheck00);
    EXPECT_FALSE(fs::exists(missing));
}

// A hard link gives the log's name to a file of another user's choosing, and a FIFO would hold
// the spooler until someone read it: neither takes the text.
TEST_F(DebugLog, WritesOnlyIntoARegularFileWithNoOtherName) {
    fs::create_directory(folder);
    std::string victim = box.Root() + "/victim.txt";
    std::ofstream(victim) << "keep";
    // The hard link makes the victim's contents reachable under the log's name.
    fs::create_hard_link(victim, logPath);
    Report(kCheck00);
    EXPECT_EQ(test::ReadBytes(victim), "keep");
    fs::remove(logPath);

    winplat::control::Fifo fifo(logPath);
    // The report must return in bounded time instead of blocking on a FIFO that no one reads.
    EXPECT_TRUE(fifo.ReturnsWithin([&] { Report(kCheck00); }));
}

TEST(DebugTrace, PassesTheFormattedTextToTheDebuggerAndKeepsTheLastError) {
    // Drains earlier output so that only this test's two texts are compared.
    winplat::control::TakeDebugOutput();
    SetLastError(77);
    DebugTrace(u"plugin_filter_open error %d", 1007);
    // 300 characters come out cut to 255, the same limit ReportError applies.
    DebugTrace(std::u16string(300, u'y').c_str());
    EXPECT_EQ(GetLastError(), 77u);
    EXPECT_EQ(
        winplat::control::TakeDebugOutput(),
        (std::vector<std::u16string>{u"plugin_filter_open error 1007", std::u16string(255, u'y')}));
}

TEST(FormatText, FollowsTheWsprintfRulesAndCountsTheCharacters) {
    WCHAR buffer[64];
    // Traced: "%4d" of 2024 gives 2024, "%02d" of 3 gives 03, "%-3d" of 7 gives "7  ", "%05X"
    // gives 0BEEF and "%s" gives end; with the separators that is 4+1+2+1+3+1+5+1+3 = 21
    // characters.
    EXPECT_EQ(FormatText(buffer, u"%4d/%02d %-3d|%05X %s", 2024, 3, 7, 0xBEEF, u"end"), 21);
    EXPECT_EQ(std::u16string(buffer), u"2024/03 7  |0BEEF end");
}

}  // namespace

}  // namespace common
