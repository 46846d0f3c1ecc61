#include <gtest/gtest.h>
#include <sys/stat.h>
#include <windows.h>
#include <winplat/control/sandbox.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using winplat::control::Sandbox;

constexpr LPCWSTR kFile = u"C:\\Setup\\KvSetup.ini";

class PrivateProfile : public ::testing::Test {
  protected:
    void Write(const std::string& bytes) {
        CreateDirectoryW(u"C:\\Setup", nullptr);
        std::ofstream(sandbox_.HostPath(kFile), std::ios::binary) << bytes;
    }
    std::u16string Value(LPCWSTR section, LPCWSTR key, DWORD size = 256,
                         LPCWSTR fallback = u"none") {
        std::vector<WCHAR> buffer(size + 1, u'#');
        DWORD n = GetPrivateProfileStringW(section, key, fallback, buffer.data(), size, kFile);
        EXPECT_EQ(buffer[n], 0);
        return std::u16string(buffer.data(), n);
    }
    // A list answer: its texts, and the count GetPrivateProfileStringW gave.
    std::pair<std::vector<std::u16string>, DWORD> List(LPCWSTR section, DWORD size = 256) {
        std::vector<WCHAR> buffer(size, u'#');
        DWORD n = GetPrivateProfileStringW(section, nullptr, u"", buffer.data(), size, kFile);
        std::vector<std::u16string> texts;
        for (DWORD at = 0; at < n && buffer[at];) {
            texts.emplace_back(buffer.data() + at);
            at += static_cast<DWORD>(texts.back().size()) + 1;
        }
        return {texts, n};
    }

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

}  // namespace
