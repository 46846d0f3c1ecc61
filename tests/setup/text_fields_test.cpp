/*
 * Checks the text helpers. ExtractField takes the n-th field of a delimited or null-separated
 * list, trimming blanks and one pair of quotes when kTrimField is given, and caps a field at 255
 * characters. FieldCount and CopyList count and copy such lists. CopyText, ClearBlock and
 * FreeBlock manage zero-filled character blocks.
 */
#include <gtest/gtest.h>

#include <string>

#include "LocalBlocks.h"
#include "description/TextFields.h"

namespace {

using namespace setup;

TEST(TextFields, FieldsCountedAndTrimmed) {
    struct Case {
        std::u16string text;
        int n;
        std::u16string field;
    };
    const std::u16string longField(300, u'x');
    // Field 0 gives the same as field 1. A field past the end, or one of blanks only, comes back
    // empty.
    const Case cases[] = {
        {u"  \"XV20P Card\" , Section ,3", 1, u"XV20P Card"},
        {u"  \"XV20P Card\" , Section ,3", 2, u"Section"},
        {u"  \"XV20P Card\" , Section ,3", 0, u"XV20P Card"},
        {u"a,b,", 3, u""},
        {u"a,b", 7, u""},
        {u"a,   ,b", 2, u""},
        {u"'quoted'", 1, u"quoted"},
        {u"\"\"inner\"\"", 1, u"\"inner\""},  // one quote at each end only
        {longField + u",b", 1, std::u16string(255, u'x')},
        {longField + u",b", 2, u"b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()) + " #" + std::to_string(c.n));
        WCHAR field[kFieldCharacters];
        EXPECT_EQ(std::u16string(ExtractField(field, c.text.c_str(), c.n, u',', kTrimField)),
                  c.field);
    }
    EXPECT_EQ(FieldCount(u"a,b,", u','), 3);
    EXPECT_EQ(FieldCount(u"", u','), 0);
    EXPECT_EQ(FieldCount(nullptr, u','), 0);
    WCHAR field[kFieldCharacters];
    EXPECT_EQ(std::u16string(ExtractField(field, u"  a  ", 1, u',', 0)), u"  a  ");
}

TEST(TextFields, MultiStrings) {
    // A delimiter of 0 means null-separated. CopyList returns 14, the characters through the last
    // name's null (4 + 4 + 6). The 15-character comparison shows the closing null is copied too.
    const WCHAR list[] = u"one\0two\0three\0";
    EXPECT_EQ(FieldCount(list, 0), 3);
    WCHAR field[kFieldCharacters];
    EXPECT_EQ(std::u16string(ExtractField(field, list, 2, 0, kTrimField)), u"two");
    EXPECT_EQ(std::u16string(ExtractField(field, list, 4, 0, kTrimField)), u"");
    EXPECT_EQ(CopyList(nullptr, list, 0), 14);
    WCHAR copy[20];
    std::fill(std::begin(copy), std::end(copy), u'#');
    EXPECT_EQ(CopyList(copy, list, 0), 14);
    EXPECT_EQ(std::u16string(copy, 15), std::u16string(list, 15));
    EXPECT_EQ(CopyList(copy, u"a,b", u','), 3);
    EXPECT_EQ(std::u16string(copy), u"a,b");
}

TEST(LocalBlocks, CopiesAndClears) {
    // The test reads count + 1 characters, all zero past the copied text. Without a count the
    // whole string is copied, and an empty string gives nullptr. FreeBlock returns nullptr so that
    // the caller can reset its pointer.
    WCHAR* part = CopyText(u"ab", 5);  // stops at the terminator, the rest stays zero
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(std::u16string(part, 6), std::u16string(u"ab\0\0\0\0", 6));
    EXPECT_EQ(ClearBlock(part), 1);
    EXPECT_EQ(part[0], 0);
    EXPECT_EQ(FreeBlock(part), nullptr);
    WCHAR* zero = CopyText(nullptr, 3);
    EXPECT_EQ(std::u16string(zero, 4), std::u16string(4, u'\0'));
    FreeBlock(zero);
    WCHAR* whole = CopyText(u"text");
    EXPECT_EQ(std::u16string(whole), u"text");
    FreeBlock(whole);
    EXPECT_EQ(CopyText(u""), nullptr);
    EXPECT_EQ(ClearBlock(nullptr), 0);
    EXPECT_EQ(FreeBlock(nullptr), nullptr);
}

}  // namespace
