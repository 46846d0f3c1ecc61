/*
 * Checks that winplat's UTF-8 conversions round-trip text inside and beyond the Basic Multilingual
 * Plane, and that malformed input in either direction becomes U+FFFD replacement characters.
 */
#include <gtest/gtest.h>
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
    EXPECT_EQ(FromUtf8("a\xC3"), u"a\uFFFD");
    // The literal is split so that the hex escape ends at FF; written as one literal, the
    // following b would be read as part of the escape.
    EXPECT_EQ(FromUtf8("\xFF"
                       "b"),
              u"\uFFFDb");
    // A lone high surrogate has no UTF-8 form, so it is written as the three-byte encoding of
    // U+FFFD.
    EXPECT_EQ(ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}
