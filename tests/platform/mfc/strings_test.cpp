/*
 * Checks CString: loading strings from kModule's table and formatting with them, trimming,
 * comparison, substrings with out-of-range arguments, and writing through GetBuffer. The fixture
 * supplies the string table that the load tests read.
 */
#include <winplat/strings.h>

#include <string>

#include "mfc_fixture.h"

namespace mfc_test {
namespace {

// Copies the text into a std::u16string, so that gtest can compare it and print it.
std::u16string Of(const CString& s) {
    return std::u16string(s.View());
}

using Strings = MfcTest;

TEST_F(Strings, FormatsAndLoadsFromTheResourceModule) {
    CString format;
    ASSERT_TRUE(format.LoadString(kGreeting));
    CString text;
    text.Format(format, u"Q417", 42);
    EXPECT_EQ(Of(text), u"Hello, Q417: 42");

    CString missing(u"left over");
    // A failed load empties the string instead of keeping "left over".
    EXPECT_FALSE(missing.LoadString(kMissing));
    EXPECT_TRUE(missing.IsEmpty());
    EXPECT_FALSE(missing.LoadString(nullptr, kGreeting));  // the program has no such table
}

TEST_F(Strings, TrimsWhiteSpaceOrGivenCharacters) {
    struct Case {
        const char16_t* text;
        const char16_t* both;
        const char16_t* left;
        const char16_t* right;
    } cases[] = {
        {u" \t padded \r\n", u"padded", u"padded \r\n", u" \t padded"},
        {u"", u"", u"", u""},
        {u" \v\f ", u"", u"", u""},
        {u"in side", u"in side", u"in side", u"in side"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Of(CString(c.text).Trim()), c.both) << winplat::ToUtf8(c.text);
        EXPECT_EQ(Of(CString(c.text).TrimLeft()), c.left);
        EXPECT_EQ(Of(CString(c.text).TrimRight()), c.right);
    }
    // Trim with a set removes any of its characters from both ends, and "xxx" loses every
    // character.
    EXPECT_EQ(Of(CString(u"\"quoted\"").Trim(u"\"")), u"quoted");
    EXPECT_EQ(Of(CString(u"xxx").Trim(u"x")), u"");
    CString loaded;
    loaded.LoadString(kPadded);
    EXPECT_EQ(Of(loaded.Trim()), u"padded");
}

// Compare uses UTF-16 code unit values. 'a' (0x61) is above 'A' (0x41), so "abc" sorts after
// "ABC". 'K' (0x4B) is below 'k' (0x6B), so "KvSetup.ini" sorts before "kvsetup.INI".
// CompareNoCase treats both pairs as equal.
TEST_F(Strings, ComparesByCodeUnitsAndWithoutAsciiCase) {
    struct Case {
        const char16_t* a;
        const char16_t* b;
        int compare;  // sign
        int noCase;
    } cases[] = {
        {u"abc", u"abc", 0, 0},  {u"abc", u"ABC", 1, 0},
        {u"ab", u"abc", -1, -1}, {u"KvSetup.ini", u"kvsetup.INI", -1, 0},
        {u"b", u"A", 1, 1},      {u"", u"", 0, 0},
    };
    // Reduces any comparison result to -1, 0 or 1, since only the sign is specified.
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const auto& c : cases) {
        EXPECT_EQ(sign(CString(c.a).Compare(c.b)), c.compare) << winplat::ToUtf8(c.a);
        EXPECT_EQ(sign(CString(c.a).CompareNoCase(c.b)), c.noCase) << winplat::ToUtf8(c.a);
    }
    EXPECT_TRUE(CString(u"x") == u"x");
    EXPECT_TRUE(CString(u"x") == CString(u"x"));
    EXPECT_FALSE(CString(u"x") == u"X");
    EXPECT_TRUE(CString(u"a") < CString(u"b"));
    // A null argument compares as smaller, giving 1.
    EXPECT_EQ(CString(u"a").Compare(nullptr), 1);
}

TEST_F(Strings, CutsAndFindsWithinBounds) {
    CString s(u"C:\\Setup\\KvSetup.ini");
    // The text indexes as C0 :1 \2 S3...p7 \8, so the last backslash is at 8 and Mid(9) starts at
    // the file name.
    EXPECT_EQ(s.ReverseFind(u'\\'), 8);
    EXPECT_EQ(Of(s.Left(2)), u"C:");
    EXPECT_EQ(Of(s.Mid(9)), u"KvSetup.ini");
    EXPECT_EQ(Of(s.Mid(3, 5)), u"Setup");
    EXPECT_EQ(Of(s.Right(3)), u"ini");
    // Out-of-range counts are clamped: a negative count gives the empty string, and a count past
    // the end gives the whole string or nothing.
    EXPECT_EQ(Of(s.Left(-1)), u"");
    EXPECT_EQ(Of(s.Left(100)), Of(s));
    EXPECT_EQ(Of(s.Mid(100)), u"");
    EXPECT_EQ(Of(s.Right(100)), Of(s));
    EXPECT_EQ(s.Find(u"Setup"), 3);
    // Starting at 4 skips the "Setup" at 3 and finds the one inside "KvSetup", at 11.
    EXPECT_EQ(s.Find(u"Setup", 4), 11);
    EXPECT_EQ(s.Find(u"none"), -1);
    EXPECT_EQ(s.Find(u"x", 100), -1);
    // An index past the end reads as 0 instead of failing.
    EXPECT_EQ(s.GetAt(100), 0);
    EXPECT_EQ(Of(CString(u"aBc1").MakeUpper()), u"ABC1");
    EXPECT_EQ(Of(CString(u"aBc1").MakeLower()), u"abc1");
    EXPECT_EQ(Of(CString(u"ab") + u"cd" + CString(u'e', 2)), u"abcdee");
}

TEST_F(Strings, BufferTakesWhatWasWrittenUpToItsTerminator) {
    CString s(u"old");
    // Room for 8 units: the seven letters of "written" plus the terminator written at index 7.
    LPWSTR buffer = s.GetBuffer(8);
    std::u16string_view written = u"written";
    std::copy(written.begin(), written.end(), buffer);
    buffer[7] = 0;
    s.ReleaseBuffer();
    EXPECT_EQ(Of(s), u"written");

    buffer = s.GetBuffer(4);  // the text is longer: the buffer holds it all
    buffer[2] = 0;
    s.ReleaseBuffer();
    EXPECT_EQ(Of(s), u"wr");

    buffer = s.GetBuffer(3);
    std::fill(buffer, buffer + 3, u'z');  // no terminator written: the buffer's end bounds it
    s.ReleaseBuffer();
    EXPECT_EQ(Of(s), u"zzz");

    s.GetBuffer(10);
    // With an explicit length, exactly one unit of "zzz" is kept, and any terminator is ignored.
    s.ReleaseBuffer(1);
    EXPECT_EQ(Of(s), u"z");
    s.GetBuffer(2);
    s.ReleaseBuffer(50);  // beyond the buffer: cut to it
    EXPECT_EQ(s.GetLength(), 2);
}

TEST_F(Strings, TheProgramHasOneApplicationObject) {
    EXPECT_EQ(AfxGetApp(), &application);
    EXPECT_EQ(std::u16string(application.m_pszAppName), u"mfc tests");
    // The instance is the program's own module, while resources come from kModule, as SetUp
    // arranged.
    EXPECT_EQ(application.m_hInstance, GetModuleHandleW(nullptr));
    EXPECT_EQ(AfxGetResourceHandle(), kModule);
}

}  // namespace
}  // namespace mfc_test
