/*
 * Checks winplat's UTF-8 conversions and the platform's MultiByteToWideChar: round trips that
 * include a character beyond the BMP, U+FFFD in place of malformed input, and the counts and
 * errors that MultiByteToWideChar returns.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/strings.h>

using winplat::FromUtf8;
using winplat::ToUtf8;

TEST(Strings, Utf8RoundTrip) {
    for (std::u16string text : {std::u16string(u"plain"), std::u16string(u"caf\u00e9 \u20ac"),
                                std::u16string(u"\U0001F600 beyond the BMP")}) {
        EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
    }
    EXPECT_EQ(ToUtf8(u"\u00e9"), "\xC3\xA9");
}

TEST(Strings, MalformedInputBecomesReplacementCharacters) {
    // A lead byte cut off at the end and a byte that is never valid each become one U+FFFD, and
    // the bytes after them survive.
    EXPECT_EQ(FromUtf8("a\xC3"), u"a\uFFFD");
    EXPECT_EQ(FromUtf8("\xFF"
                       "b"),
              u"\uFFFDb");
    // An unpaired high surrogate is written as U+FFFD in its three-byte UTF-8 form.
    EXPECT_EQ(ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}

TEST(Strings, MultiByteToWideCharCountsFitsAndRefuses) {
    WCHAR out[8];
    // CP_ACP decodes UTF-8 here: the two-byte é gives one character, so c, a, f, é and the
    // terminator make 5.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "caf\xC3\xA9", -1, nullptr, 0), 5);  // terminator too
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "caf\xC3\xA9", -1, out, 8), 5);
    EXPECT_EQ(std::u16string(out), u"caf\u00e9");
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", 2, out, 8), 2);
    // Six characters do not fit in five, and the call writes nothing rather than a partial result.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abcdef", 6, out, 5), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    // Lengths other than -1 must be positive.
    for (int bytes : {0, -2}) {
        EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", bytes, out, 8), 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    // Code page 1252 is refused.
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", 3, out, 8), 0);
}
