/*
 * Tests MoveFileExW and GetTempFileNameW in a sandbox whose Windows paths the fixture maps to host
 * files, so contents can be written and checked directly. Immediate moves are checked for each
 * flag and each failure. Moves with MOVEFILE_DELAY_UNTIL_REBOOT only record an operation;
 * PendingRestartOperations lists these, and SimulateRestart applies them in order and then clears
 * the list. The list is kept in a file below the sandbox root, and reading it stops where it is
 * damaged.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/restart.h>
#include <winplat/control/sandbox.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace fs = std::filesystem;

namespace {

using winplat::control::RestartOperation;

class Moves : public ::testing::Test {
  protected:
    winplat::control::Sandbox box;

    // Maps a Windows path to its host path in this sandbox.
    std::string Host(std::u16string_view path) const { return box.HostPath(path); }
    void Put(std::u16string_view path, const std::string& content) const {
        // Creates or truncates the file in binary mode, so the content is stored byte for byte.
        std::ofstream(Host(path), std::ios::binary) << content;
    }
    // The file's content, or "-" when there is no file.
    std::string Get(std::u16string_view path) const {
        if (!fs::exists(Host(path))) return "-";
        std::ifstream in(Host(path), std::ios::binary);
        // An empty file gives an empty string, which differs from the "-" returned for a missing
        // file.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(Moves, MovesNow) {
    struct Case {
        const char* label;
        bool targetExists;
        DWORD flags;
        BOOL result;
        DWORD error;
        const char* source;  // contents afterwards
        const char* target;
    } cases[] = {
        {"to a new name", false, 0, TRUE, ERROR_SUCCESS, "-", "new"},
        {"over a file", true, 0, FALSE, ERROR_ALREADY_EXISTS, "new", "old"},
        {"replacing a file", true, MOVEFILE_REPLACE_EXISTING, TRUE, ERROR_SUCCESS, "-", "new"},
    };
    for (const auto& c : cases) {
        // Removing the target first makes each case start with only the source, whatever the
        // previous case left behind.
        fs::remove(Host(u"C:\\Temp\\b.txt"));
        Put(u"C:\\Temp\\a.txt", "new");
        if (c.targetExists) Put(u"C:\\Temp\\b.txt", "old");
        SetLastError(ERROR_SUCCESS);
        // The target is spelled with forward slashes and in another case, and it must still
        // resolve to C:\Temp\b.txt.
        EXPECT_EQ(MoveFileExW(u"C:\\Temp\\a.txt", u"c:/temp/B.TXT", c.flags), c.result) << c.label;
        EXPECT_EQ(GetLastError(), c.error) << c.label;
        EXPECT_EQ(Get(u"C:\\Temp\\a.txt"), c.source) << c.label;
        EXPECT_EQ(Get(u"C:\\Temp\\b.txt"), c.target) << c.label;
    }
    // Immediate moves record nothing for the restart.
    EXPECT_TRUE(winplat::control::PendingRestartOperations().empty());
}

TEST_F(Moves, RefusesWhatCannotBeMoved) {
    Put(u"C:\\Temp\\a.txt", "a");
    // Every case must fail without touching the source, and the check after the loop confirms the
    // source is unchanged.
    struct Case {
        const char* label;
        LPCWSTR source;
        LPCWSTR target;
        DWORD flags;
        DWORD error;
    } cases[] = {
        {"no source", nullptr, u"C:\\Temp\\b.txt", 0, ERROR_INVALID_PARAMETER},
        {"no target now", u"C:\\Temp\\a.txt", nullptr, 0, ERROR_INVALID_PARAMETER},
        {"unknown flag", u"C:\\Temp\\a.txt", u"C:\\Temp\\b.txt", 0x100, ERROR_INVALID_PARAMETER},
        {"missing source", u"C:\\Temp\\none.txt", u"C:\\Temp\\b.txt", 0, ERROR_FILE_NOT_FOUND},
        {"other drive", u"Q:\\a.txt", u"C:\\Temp\\b.txt", 0, ERROR_PATH_NOT_FOUND},
        {"missing folder", u"C:\\Temp\\a.txt", u"C:\\None\\b.txt", 0, ERROR_PATH_NOT_FOUND},
    };
    for (const auto& c : cases) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(MoveFileExW(c.source, c.target, c.flags)) << c.label;
        EXPECT_EQ(GetLastError(), c.error) << c.label;
    }
    EXPECT_EQ(Get(u"C:\\Temp\\a.txt"), "a");
}

TEST_F(Moves, AnOpenFileStaysWhereItIs) {
    Put(u"C:\\Temp\\a.txt", "a");
    // The handle shares the file only for reading, so the move is refused while it is open. Once
    // the handle is closed, the same move succeeds.
    HANDLE open = CreateFileW(u"C:\\Temp\\a.txt", GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(open, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(MoveFileExW(u"C:\\Temp\\a.txt", u"C:\\Temp\\b.txt", 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    CloseHandle(open);
    EXPECT_TRUE(MoveFileExW(u"C:\\Temp\\a.txt", u"C:\\Temp\\b.txt", 0));
}

TEST_F(Moves, RestartAppliesTheRecordedOperationsInOrder) {
    Put(u"C:\\Temp\\new.dll", "new");
    Put(u"C:\\Temp\\stage.dll", "staged");
    Put(u"C:\\Windows\\System32\\prog.dll", "old");
    Put(u"C:\\Windows\\System32\\kept.dll", "kept");
    Put(u"C:\\Temp\\marker", "");
    const DWORD later = MOVEFILE_DELAY_UNTIL_REBOOT;
    const DWORD replaceLater = later | MOVEFILE_REPLACE_EXISTING;
    ASSERT_TRUE(
        MoveFileExW(u"C:\\Temp\\new.dll", u"C:\\Windows\\System32\\prog.dll", replaceLater));
    ASSERT_TRUE(MoveFileExW(u"C:\\Temp\\stage.dll", u"C:\\Windows\\System32\\kept.dll", later));
    // A null target with the delay flag records a deletion. The lower-case, slash-separated source
    // is recorded as the full backslashed path, as pending[2] shows.
    ASSERT_TRUE(MoveFileExW(u"c:/temp/MARKER", nullptr, later));
    ASSERT_TRUE(MoveFileExW(u"C:\\Temp\\gone.dll", nullptr, later));  // no file: skipped

    // Nothing happens before the restart; the operations name full paths, in order.
    EXPECT_EQ(Get(u"C:\\Windows\\System32\\prog.dll"), "old");
    EXPECT_EQ(Get(u"C:\\Temp\\marker"), "");
    auto pending = winplat::control::PendingRestartOperations();
    // Four operations are listed, including the one for the missing file.
    ASSERT_EQ(pending.size(), 4u);
    EXPECT_EQ(pending[0].source, u"C:\\Temp\\new.dll");
    EXPECT_EQ(pending[0].target, u"C:\\Windows\\System32\\prog.dll");
    EXPECT_TRUE(pending[0].replaceExisting);
    EXPECT_FALSE(pending[1].replaceExisting);
    EXPECT_EQ(pending[2].source, u"C:\\Temp\\marker");
    // An empty target marks a deletion.
    EXPECT_EQ(pending[2].target, u"");

    winplat::control::SimulateRestart();
    EXPECT_EQ(Get(u"C:\\Windows\\System32\\prog.dll"), "new");
    EXPECT_EQ(Get(u"C:\\Temp\\new.dll"), "-");
    EXPECT_EQ(Get(u"C:\\Windows\\System32\\kept.dll"), "kept");  // no replacing asked for
    // The staged file stays in place because its move was refused, since kept.dll existed and
    // replacing was not asked for.
    EXPECT_EQ(Get(u"C:\\Temp\\stage.dll"), "staged");
    EXPECT_EQ(Get(u"C:\\Temp\\marker"), "-");
    EXPECT_TRUE(winplat::control::PendingRestartOperations().empty());
}

TEST_F(Moves, ADamagedListIsReadUpToTheDamage) {
    ASSERT_TRUE(MoveFileExW(u"C:\\Temp\\a", nullptr, MOVEFILE_DELAY_UNTIL_REBOOT));
    // The pending list is a file below the sandbox root. Appending bytes after the first entry
    // damages the list.
    const std::string list = box.Root() + "/Windows/pending-at-restart";
    std::ofstream(list, std::ios::binary | std::ios::app) << std::string("x\0C:\\b\0\0", 8);
    // This operation is recorded after the damage, and reading stops there, so only the first
    // entry is listed.
    ASSERT_TRUE(MoveFileExW(u"C:\\Temp\\d", nullptr, MOVEFILE_DELAY_UNTIL_REBOOT));
    auto pending = winplat::control::PendingRestartOperations();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].source, u"C:\\Temp\\a");
    winplat::control::SimulateRestart();
    // The restart clears the whole list, including the damaged part.
    EXPECT_TRUE(winplat::control::PendingRestartOperations().empty());
}

TEST_F(Moves, TempFileNames) {
    WCHAR name[MAX_PATH];
    // With a nonzero number, the name takes the first three characters of the prefix and the
    // number in hex, and the call returns the number. For example, KVSETUP and 0x1A2B give
    // KVS1A2B.TMP.
    EXPECT_EQ(GetTempFileNameW(u"C:\\Temp", u"KVSETUP", 0x1A2B, name), 0x1A2Bu);
    EXPECT_EQ(std::u16string(name), u"C:\\Temp\\KVS1A2B.TMP");
    EXPECT_EQ(Get(name), "-");  // a given number creates nothing

    std::set<std::u16string> names;
    for (int i = 0; i < 3; ++i) {
        // With 0, the function picks the number itself and creates the file empty, and each call
        // gives a new name. A folder ending in a backslash is accepted.
        UINT number = GetTempFileNameW(u"C:\\Temp\\", u"", 0, name);
        ASSERT_NE(number, 0u);
        EXPECT_EQ(Get(name), "") << "the file is created, empty";
        EXPECT_TRUE(names.insert(name).second);
    }

    // A folder that does not exist fails with ERROR_PATH_NOT_FOUND.
    EXPECT_EQ(GetTempFileNameW(u"C:\\None", u"", 0, name), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    std::u16string deep = u"C:\\" + std::u16string(MAX_PATH, u'a');
    EXPECT_EQ(GetTempFileNameW(deep.c_str(), u"", 7, name), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BUFFER_OVERFLOW));
}

}  // namespace
