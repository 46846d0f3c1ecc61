/*
 * Checks LogErrorCode, which writes a single record of the clock's time and a six-digit code into
 * a log file in the sandboxed driver folder, replacing any earlier record. A fake clock fixes the
 * time. The expected bytes are the record text as UTF-16LE, padded with zeros to 256 bytes.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/clock.h>
#include <winplat/control/sandbox.h>

#include <filesystem>

#include "Diagnostics.h"
#include "file_bytes.h"

namespace common {

namespace {

// SYSTEMTIME fields are, in order: year, month, day of week, day, hour, minute, second and
// milliseconds.
constexpr SYSTEMTIME kMarch7th{2024, 3, 4, 7, 14, 5, 9, 0};

class ErrorCodeLog : public ::testing::Test {
  protected:
    winplat::control::Sandbox box;
    winplat::control::FakeClock clock{kMarch7th};
    std::string logPath =
        box.HostPath(u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\Q417ERR.log");

    // The expected record: the text as UTF-16LE, zeros up to 256 bytes.
    static std::string Record(std::u16string_view text) {
        std::string bytes = test::Utf16Bytes(text);
        bytes.resize(256, '\0');
        return bytes;
    }
};

TEST_F(ErrorCodeLog, WritesOneRecordOfTimeAndCodeAndReplacesItNextTime) {
    LogErrorCode(1007);
    EXPECT_EQ(test::ReadBytes(logPath), Record(u"2024/03/07 14:05:09 001007"));

    // 61 seconds moves 14:05:09 to 14:06:10. The file then holds only the second record.
    clock.Advance(61 * 1000);
    LogErrorCode(1000);
    EXPECT_EQ(test::ReadBytes(logPath), Record(u"2024/03/07 14:06:10 001000"));
}

TEST_F(ErrorCodeLog, TheCodeIsAnUnsigned16BitNumber) {
    struct Case {
        WORD code;
        std::u16string text;
    } cases[] = {{0, u"2024/03/07 14:05:09 000000"},
                 {65535, u"2024/03/07 14:05:09 065535"},
                 {static_cast<WORD>(-4), u"2024/03/07 14:05:09 065532"}};
    for (const auto& c : cases) {
        LogErrorCode(c.code);
        EXPECT_EQ(test::ReadBytes(logPath), Record(c.text)) << c.code;
    }
}

TEST_F(ErrorCodeLog, AMissingFolderIsSkippedSilently) {
    // Removing the spool tree leaves no folder to write into. The call must not recreate it.
    std::filesystem::remove_all(box.HostPath(u"C:\\Windows\\System32\\spool"));
    LogErrorCode(1007);
    EXPECT_FALSE(std::filesystem::exists(logPath));
    EXPECT_FALSE(std::filesystem::exists(box.HostPath(u"C:\\Windows\\System32\\spool")));
}

}  // namespace

}  // namespace common
