/*
 * Tests the wide and narrow string helpers: wsprintfW conversions and its 1024-character cap,
 * _snwprintf bounds, and the lstr length, copy, append and compare calls. The cases include null,
 * case-folded and UTF-8 input. Each test builds a table of cases, then checks the results and
 * buffer contents.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/wcrt.h>

#include <string>

namespace {

// Formats into a local buffer larger than the 1024-character cap, checks that the returned count
// equals the string length, and returns a copy so the buffer can go out of scope.
template <typename... Args>
std::u16string Format(const WCHAR* format, Args... args) {
    WCHAR buffer[1100];
    int n = wsprintfW(buffer, format, args...);
    EXPECT_EQ(n, lstrlenW(buffer)) << "the count is the length";
    return buffer;
}

TEST(Format, TheWsprintfConversions) {
    // %hd takes 65535 as a 16-bit value, giving -1; %#X of 0 gets no prefix; %-05d pads with
    // spaces on the right; %.0d of 0 prints nothing. A null string prints "(null)", the unknown %q
    // prints q, and a trailing lone % prints nothing.
    struct Case {
        std::u16string actual;
        std::u16string expected;
    } cases[] = {
        {Format(u"%d|%i|%u", -5, 42, 4294967295u), u"-5|42|4294967295"},
        {Format(u"%4d/%02d/%02d %02d:%02d:%02d %06d", 2024, 3, 7, 14, 5, 9, 65532),
         u"2024/03/07 14:05:09 065532"},
        {Format(u"[%5d][%-5d][%05d][%-05d]", 42, 42, -42, 7), u"[   42][42   ][-0042][7    ]"},
        {Format(u"%x %X %04x %#x %#X", 255, 0xBEEF, 10, 255, 0), u"ff BEEF 000a 0xff 0"},
        {Format(u"%ld %lu %lx", static_cast<LONG>(-1), static_cast<DWORD>(7), 0xABCDEFu),
         u"-1 7 abcdef"},
        {Format(u"%hd %hu", 65535, 65535), u"-1 65535"},
        {Format(u"%.3d|%.0d|%5.2d", 7, 0, 3), u"007||   03"},
        {Format(u"%d %d", INT32_MIN, INT32_MAX), u"-2147483648 2147483647"},
        {Format(u"%s|%ls|%S|%hs", u"wide", u"wide", "narrow", "narrow"),
         u"wide|wide|narrow|narrow"},
        {Format(u"[%6s][%-6s][%.2s]", u"ab", u"ab", u"abc"), u"[    ab][ab    ][ab]"},
        {Format(u"%s %S", static_cast<const WCHAR*>(nullptr), static_cast<const char*>(nullptr)),
         u"(null) (null)"},
        {Format(u"%c%C%3c", u'\u00e9', 'x', u'y'), u"\u00e9x  y"},
        {Format(u"100%% %q"), u"100% q"},
        {Format(u"caf\u00e9 %S", "\xC3\xA9"), u"caf\u00e9 \u00e9"},  // 8-bit texts are UTF-8
        {Format(u"trailing %"), u"trailing "},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(Format, WsprintfStopsAt1024Characters) {
    std::u16string big(2000, u'z');
    WCHAR buffer[1100];
    // 1023 characters plus the NUL fill the 1024-character limit, and the rest of the input is
    // dropped.
    EXPECT_EQ(wsprintfW(buffer, u"%s", big.c_str()), 1023);
    EXPECT_EQ(std::u16string(buffer), big.substr(0, 1023));
}

TEST(Format, BoundedFormattingFollowsTheCRuntime) {
    struct Case {
        size_t count;
        int result;
        std::u16string text;  // what the buffer holds, up to `count` characters
    } cases[] = {
        {10, 5, std::u16string(u"12345\0", 6)},  // fits with its terminator
        {5, 5, u"12345"},                        // fits exactly: no terminator
        {3, -1, u"123"},                         // cut, no terminator
    };
    for (const auto& c : cases) {
        WCHAR buffer[16];
        // The '#' fill shows which characters the call wrote.
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        // When the output does not fit, the call returns -1 and writes exactly count characters
        // with no terminator.
        EXPECT_EQ(_snwprintf(buffer, c.count, u"%d", 12345), c.result) << c.count;
        EXPECT_EQ(std::u16string(buffer, c.text.size()), c.text) << c.count;
        EXPECT_EQ(buffer[c.count], u'#') << "nothing is written past count";
    }
}

TEST(Strings, LengthCopyAndAppend) {
    WCHAR buffer[16];
    EXPECT_EQ(lstrlenW(u"abc"), 3);
    EXPECT_EQ(lstrlenW(nullptr), 0);
    EXPECT_EQ(lstrcpyW(buffer, u"abc"), buffer);
    EXPECT_EQ(std::u16string(lstrcatW(buffer, u"de")), u"abcde");
    // lstrcpynW copies at most max - 1 characters and a NUL: 4 gives "abc" and 1 gives an empty
    // string.
    struct Case {
        int max;
        std::u16string expected;
    } bounded[] = {{16, u"abcdef"}, {4, u"abc"}, {1, u""}};
    for (const auto& c : bounded) {
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        lstrcpynW(buffer, u"abcdef", c.max);
        EXPECT_EQ(std::u16string(buffer), c.expected) << c.max;
    }
    char narrow[16];
    // Four places hold "abc" and the NUL, so appending "!" yields a length of 4.
    lstrcpynA(narrow, "abcdef", 4);
    EXPECT_EQ(std::string(lstrcatA(narrow, "!")), "abc!");
    EXPECT_EQ(lstrlenA(narrow), 4);
}

TEST(Strings, Comparisons) {
    // Results are -1, 0 or 1. In exact comparison upper case sorts before lower, and folding
    // covers the accented letters too. A null string equals the empty one.
    struct Case {
        const WCHAR* a;
        const WCHAR* b;
        int exact;
        int folded;
    } cases[] = {
        {u"abc", u"abc", 0, 0},  {u"abc", u"abd", -1, -1},
        {u"abd", u"abc", 1, 1},  {u"ab", u"abc", -1, -1},
        {u"ABC", u"abc", -1, 0}, {u"\u00c9t\u00e9", u"\u00e9T\u00c9", -1, 0},
        {nullptr, u"", 0, 0},    {u"Q417ERR.LOG", u"q417err.log", -1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lstrcmpW(c.a, c.b), c.exact);
        EXPECT_EQ(lstrcmpiW(c.a, c.b), c.folded);
    }
    // The narrow case-folded comparison treats these ASCII letters as equal.
    EXPECT_EQ(lstrcmpiA("GD7XV20P", "gd7xv20p"), 0);
    EXPECT_LT(lstrcmpA("GD7XV20P", "gd7xv20p"), 0);
    EXPECT_NE(lstrcmpiA("\xC3\x89", "\xC3\xA9"), 0);  // UTF-8 bytes are not letters
}

}  // namespace
