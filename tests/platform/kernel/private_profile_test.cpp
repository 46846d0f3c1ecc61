#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <windows.h>
#include <winplat/control/sandbox.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using winplat::control::Sandbox;

constexpr LPCWSTR kFile = u"C:\\Setup\\KvSetup.ini";

class PrivateProfile : public ::testing::Test {
  protected:
    void Write(const std::string& bytes) { WriteIn(sandbox_, bytes); }
    static void WriteIn(const Sandbox& box, const std::string& bytes) {
        CreateDirectoryW(u"C:\\Setup", nullptr);
        std::ofstream(box.HostPath(kFile), std::ios::binary) << bytes;
    }
    std::u16string Value(LPCWSTR section, LPCWSTR key, DWORD size = 256,
                         LPCWSTR fallback = u"none") {
        std::vector<WCHAR> buffer(size + 1, u'#');
        DWORD n = GetPrivateProfileStringW(section, key, fallback, buffer.data(), size, kFile);
        EXPECT_EQ(buffer[n], 0);
        return std::u16string(buffer.data(), n);
    }
    // A list answer: its texts, and the count GetPrivateProfileStringW gave.
    // Nothing is written past the buffer.
    std::pair<std::vector<std::u16string>, DWORD> List(LPCWSTR section, DWORD size = 256) {
        constexpr DWORD kGuard = 16;
        std::vector<WCHAR> buffer(size + kGuard, u'#');
        DWORD n = GetPrivateProfileStringW(section, nullptr, u"", buffer.data(), size, kFile);
        EXPECT_EQ(std::u16string(buffer.data() + size, kGuard), std::u16string(kGuard, u'#'));
        std::vector<std::u16string> texts;
        for (DWORD at = 0; at < n && buffer[at];) {
            texts.emplace_back(buffer.data() + at);
            at += static_cast<DWORD>(texts.back().size()) + 1;
        }
        return {texts, n};
    }

    // Gives the file a modification time `secondsAgo` before the test began, at `nanoseconds`
    // into that second: the same arguments give the same time throughout a test.
    void Touch(time_t secondsAgo, long nanoseconds = 0) {
        const timespec times[2] = {{0, UTIME_OMIT}, {began_ - secondsAgo, nanoseconds}};
        ASSERT_EQ(utimensat(AT_FDCWD, sandbox_.HostPath(kFile).c_str(), times, 0), 0);
    }

    const time_t began_ = time(nullptr);
    Sandbox sandbox_;
};

const std::string kProfile =
    "; the package's description\r\n"
    "stray=before any section\r\n"
    "[Information]\r\n"
    "  Version = 1.30  \r\n"
    "Products=\"Brelk XV20P\"\r\n"
    "Quoted='one', two\r\n"
    "Empty=\r\n"
    "[os]\r\n"
    "Entry=2\r\n"
    "OS1=Win10,Win1064\r\n"
    "Negative=-3\r\n"
    "Hex=0x1F\r\n"
    "Digits=12abc\r\n"
    "Words=abc\r\n"
    "entry=9\r\n"
    "[Files]\r\n"
    "XV20P.DLL\r\n"
    "UI7XV20P.DLL = 1\r\n"
    "[Information]\r\n"
    "Version=9.99\r\n";

TEST_F(PrivateProfile, ValuesAsWindowsGivesThem) {
    Write(kProfile);
    struct Case {
        LPCWSTR section, key;
        std::u16string value;
    };
    const Case cases[] = {
        {u"Information", u"Version", u"1.30"},  // trimmed; the first section of a name counts
        {u"INFORMATION", u"products", u"Brelk XV20P"},  // no case; a pair of quotes goes
        {u"Information", u"Quoted", u"'one', two"},     // a quote without its pair stays
        {u"Information", u"Empty", u""},
        {u"Information", u"Missing", u"none"},
        {u"Nowhere", u"Version", u"none"},
        {u"OS", u"Entry", u"2"},  // the first key of a name counts
        {u"Information", u"stray", u"none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key, c.key + lstrlenW(c.key)));
        EXPECT_EQ(Value(c.section, c.key), c.value);
    }
    EXPECT_EQ(Value(u"Information", u"Missing", 256, u"dflt   "), u"dflt");
    EXPECT_EQ(Value(u"Information", u"Missing", 256, nullptr), u"");
}

TEST_F(PrivateProfile, ValuesCutToTheBuffer) {
    Write("[A]\nLong=" + std::string(4095, 'x') + "\nFits=" + std::string(4094, 'y') + "\n");
    EXPECT_EQ(Value(u"A", u"Long", 4096).size(), 4095u);  // size - 1: the sign of a cut value
    EXPECT_EQ(Value(u"A", u"Fits", 4096), std::u16string(4094, u'y'));
    EXPECT_EQ(Value(u"A", u"Fits", 3), u"yy");
    WCHAR none[1] = {u'#'};
    EXPECT_EQ(GetPrivateProfileStringW(u"A", u"Fits", u"", none, 0, kFile), 0u);
    EXPECT_EQ(none[0], u'#');
}

TEST_F(PrivateProfile, Integers) {
    Write(kProfile);
    struct Case {
        LPCWSTR key;
        INT value;
    };
    const Case cases[] = {{u"Entry", 2},   {u"Negative", -3}, {u"Hex", 31},
                          {u"Digits", 12}, {u"Words", 0},     {u"Missing", 77}};
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<INT>(GetPrivateProfileIntW(u"OS", c.key, 77, kFile)), c.value)
            << std::string(c.key, c.key + lstrlenW(c.key));
    EXPECT_EQ(GetPrivateProfileIntW(u"Information", u"Empty", 5, kFile), 5u);
}

TEST_F(PrivateProfile, ListsOfSectionsKeysAndLines) {
    Write(kProfile);
    using Texts = std::vector<std::u16string>;
    EXPECT_EQ(List(nullptr).first, (Texts{u"Information", u"os", u"Files", u"Information"}));
    EXPECT_EQ(List(u"files").first, (Texts{u"XV20P.DLL", u"UI7XV20P.DLL"}));
    EXPECT_EQ(List(u"Nowhere"), std::make_pair(Texts{}, DWORD{0}));
    // Cut short: what fits, two terminators, and size - 2.
    auto [cut, n] = List(u"Files", 14);
    EXPECT_EQ(n, 12u);
    EXPECT_EQ(cut, (Texts{u"XV20P.DLL", u"UI"}));
    // Texts that fill the buffer but for the list's last terminator: cut before the next text.
    EXPECT_EQ(List(u"Files", 11), std::make_pair(Texts{u"XV20P.DLL"}, DWORD{9}));

    WCHAR lines[128];
    DWORD got = GetPrivateProfileSectionW(u"Files", lines, 128, kFile);
    EXPECT_EQ(std::u16string(lines, got), std::u16string(u"XV20P.DLL\0UI7XV20P.DLL = 1\0", 27));
}

TEST_F(PrivateProfile, FilesThatAreNotProfiles) {
    // UTF-16 with its byte-order mark.
    Write(std::string("\xFF\xFE[\0A\0]\0\n\0K\0=\0\xFC\0\n\0", 18));
    EXPECT_EQ(Value(u"A", u"K"), u"ü");
    // A missing file, a folder and a FIFO read as empty profiles, without waiting.
    ASSERT_EQ(mkfifo(sandbox_.HostPath(u"C:\\Setup\\fifo.ini").c_str(), 0600), 0);
    for (LPCWSTR file : {u"C:\\Setup\\missing.ini", u"C:\\Setup", u"C:\\Setup\\fifo.ini"}) {
        WCHAR buffer[8];
        SetLastError(0);
        EXPECT_EQ(GetPrivateProfileStringW(u"A", u"K", u"d", buffer, 8, file), 1u);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
        EXPECT_EQ(GetPrivateProfileIntW(u"A", u"K", 4, file), 4u);
    }
}

// A reader asks for a file's keys one at a time: the file is read again only when it is no
// longer the same, with the same size and time, as when it was read. Each case reads a file,
// changes it to another value of the same length as it says, and reads it again.
TEST_F(PrivateProfile, AFileIsReadAgainOnlyWhenItChanges) {
    enum class Change {
        Nothing,
        TimeByANanosecond,
        Size,
        RenamedIntoPlace,
        TimePutBack,
        RecentTime
    };
    struct Case {
        const char* name;
        Change change;
        std::u16string seen;
    };
    const Case cases[] = {
        {"unchanged", Change::Nothing, u"old"},
        {"a nanosecond later", Change::TimeByANanosecond, u"new"},
        {"another size", Change::Size, u"newer"},
        {"another file renamed into place", Change::RenamedIntoPlace, u"new"},
        // Written within the time stamps' granularity: a later write can keep the same time.
        {"written just now", Change::RecentTime, u"new"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const time_t age = c.change == Change::RecentTime ? 0 : 3600;
        Write("[A]\nK=old\n");
        Touch(age, 500);
        ASSERT_EQ(Value(u"A", u"K"), u"old");
        if (c.change == Change::RenamedIntoPlace) {
            std::ofstream(sandbox_.HostPath(u"C:\\Setup\\next.ini"), std::ios::binary)
                << "[A]\nK=new\n";
            std::filesystem::rename(sandbox_.HostPath(u"C:\\Setup\\next.ini"),
                                    sandbox_.HostPath(kFile));
        } else {
            Write(c.change == Change::Size ? "[A]\nK=newer\n" : "[A]\nK=new\n");
        }
        Touch(age, c.change == Change::TimeByANanosecond ? 501 : 500);
        EXPECT_EQ(Value(u"A", u"K"), c.seen);
        EXPECT_EQ(GetPrivateProfileIntW(u"A", u"Missing", 7, kFile), 7u);
    }
}

// The file read last is asked for again by the same name: when the host has moved it, it is
// found where the name now leads.
TEST_F(PrivateProfile, AFileAskedForAgainIsFoundWhereItsNameLeads) {
    struct Case {
        const char* name;
        void (*move)(const Sandbox&);
        std::u16string seen;
    };
    const Case cases[] = {
        {"its folder renamed in another case",
         [](const Sandbox& box) {
             std::filesystem::rename(box.Root() + "/Setup", box.Root() + "/SETUP");
         },
         u"old"},
        {"removed", [](const Sandbox& box) { std::filesystem::remove(box.HostPath(kFile)); },
         u"none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* folder : {"/Setup", "/SETUP"})
            std::filesystem::remove_all(sandbox_.Root() + folder);
        Write("[A]\nK=old\n");
        Touch(3600);
        ASSERT_EQ(Value(u"A", u"K"), u"old");
        c.move(sandbox_);
        EXPECT_EQ(Value(u"A", u"K"), c.seen);
    }
}

// A folder on the way to the file read last is replaced by another, holding a file of the
// same size and time under the same name: the name now leads to the other file, and a change
// of that file is read in its turn.
TEST_F(PrivateProfile, AFolderOnTheWayReplacedLeadsToTheOtherFile) {
    constexpr LPCWSTR kDeep = u"C:\\Disc\\Setup\\KvSetup.ini";
    const std::string file = sandbox_.HostPath(kDeep);
    for (const char* replaced : {"/Disc", "/Disc/Setup"}) {
        SCOPED_TRACE(replaced);
        std::filesystem::remove_all(sandbox_.Root() + "/Disc");
        std::filesystem::remove_all(sandbox_.Root() + "/Gone");
        const auto writeAged = [&](const char* bytes, long nanoseconds = 0) {
            std::filesystem::create_directories(std::filesystem::path(file).parent_path());
            std::ofstream(file, std::ios::binary) << bytes;
            const timespec times[2] = {{0, UTIME_OMIT}, {began_ - 3600, nanoseconds}};
            ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
        };
        writeAged("[A]\nK=old\n");
        WCHAR value[8] = {};
        GetPrivateProfileStringW(u"A", u"K", u"", value, 8, kDeep);
        ASSERT_EQ(std::u16string(value), u"old");
        std::filesystem::rename(sandbox_.Root() + replaced, sandbox_.Root() + "/Gone");
        writeAged("[A]\nK=new\n");
        GetPrivateProfileStringW(u"A", u"K", u"", value, 8, kDeep);
        EXPECT_EQ(std::u16string(value), u"new");
        writeAged("[A]\nK=end\n", 1);
        GetPrivateProfileStringW(u"A", u"K", u"", value, 8, kDeep);
        EXPECT_EQ(std::u16string(value), u"end");
    }
}

// A folder on the way is a link: pointed at another folder, it leads the name to the file of
// the same size and time there.
TEST_F(PrivateProfile, ALinkOnTheWayPointedElsewhereLeadsToTheFileThere) {
    namespace fs = std::filesystem;
    const std::string root = sandbox_.Root();
    for (const char* folder : {"One", "Two"}) {
        fs::create_directories(root + "/" + folder);
        const std::string file = root + "/" + folder + "/KvSetup.ini";
        std::ofstream(file, std::ios::binary) << "[A]\nK=" << folder << "\n";
        const timespec times[2] = {{0, UTIME_OMIT}, {1'000'000'000, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    }
    fs::create_directory_symlink(root + "/One", root + "/Linked");
    constexpr LPCWSTR kLinked = u"C:\\Linked\\KvSetup.ini";
    WCHAR value[8] = {};
    GetPrivateProfileStringW(u"A", u"K", u"", value, 8, kLinked);
    ASSERT_EQ(std::u16string(value), u"One");
    fs::create_directory_symlink(root + "/Two", root + "/Next");
    fs::rename(root + "/Next", root + "/Linked");
    GetPrivateProfileStringW(u"A", u"K", u"", value, 8, kLinked);
    EXPECT_EQ(std::u16string(value), u"Two");
}

// A child forked after the file changed reads the change, and leaves the parent to read it too.
TEST_F(PrivateProfile, AForkedChildAndItsParentBothReadAChange) {
    Write("[A]\nK=old\n");
    Touch(3600);
    ASSERT_EQ(Value(u"A", u"K"), u"old");
    Write("[A]\nK=new\n");
    Touch(3600, 1);
    const pid_t child = fork();
    if (child == 0) {
        WCHAR value[8] = {};
        GetPrivateProfileStringW(u"A", u"K", u"", value, 8, kFile);
        _exit(std::u16string(value) == u"new" ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Value(u"A", u"K"), u"new");
}

// The same name below another sandbox root is another file, while the first stays unchanged.
TEST_F(PrivateProfile, TheSameNameBelowAnotherRootIsAnotherFile) {
    Write("[A]\nK=first\n");
    Touch(3600);
    ASSERT_EQ(Value(u"A", u"K"), u"first");
    const std::string other = sandbox_.Root() + "/Other";
    std::filesystem::create_directories(other);
    winplat::control::UseSandboxRoot(other);
    Write("[A]\nK=other\n");
    Touch(3600);
    EXPECT_EQ(Value(u"A", u"K"), u"other");
    winplat::control::UseSandboxRoot(sandbox_.Root());
    EXPECT_EQ(Value(u"A", u"K"), u"first");
}

}  // namespace
