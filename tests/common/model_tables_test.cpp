/*
 * Checks the per-model tables: paper names, sizes, ids and resolutions, media-ready names, custom
 * size bounds, and feature handler values. The model has one card paper, so every out-of-range
 * index falls back to that row. Name lists hold only whole 64-character entries. A null argument
 * adds one numbered report to the debug log and leaves the outputs unchanged. Buffers are filled
 * with a sentinel, so any write beyond the expected range shows.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "JobDevmode.h"
#include "ModelTables.h"
#include "debug_log.h"

namespace common {

namespace {

constexpr WCHAR kSentinel = u'#';
const std::u16string kPaperName = u"140x88mm";

// The name padded with zeros to `length` characters.
std::u16string Padded(std::u16string text, size_t length) {
    text.resize(length, u'\0');
    return text;
}

TEST(ModelTables, GetPaperNameCopiesAtMostNMinusOneCharactersAndTerminates) {
    struct Case {
        int n;
        std::u16string written;  // the first n characters afterwards; the rest stays untouched
    };
    // With n = 5, four characters and a terminator are written. With n = 260, the 8-character name
    // and zeros fill all 260 characters, though only the 64-character table entry is read. n of 0
    // or less writes nothing.
    const Case cases[] = {
        {5, std::u16string(u"140x\0", 5)},
        {9, Padded(kPaperName, 9)},
        {64, Padded(kPaperName, 64)},
        {260, Padded(kPaperName, 260)},  // never reads past the table's 64-character name
        {1, std::u16string(1, u'\0')},
        {0, u""},  // writes nothing
        {-3, u""},
    };
    JobDevmode record{};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        // 300 sentinels exceed the largest n, so the untouched tail is checked in every case.
        std::u16string buffer(300, kSentinel);
        GetPaperName(&record, 0, buffer.data(), c.n);
        EXPECT_EQ(buffer.substr(0, c.written.size()), c.written);
        EXPECT_EQ(buffer.substr(c.written.size()),
                  std::u16string(300 - c.written.size(), kSentinel));
    }
}

TEST(ModelTables, NameListsHoldWholeZeroPaddedEntriesOnly) {
    using List = std::function<int(const JobDevmode*, int, WCHAR*)>;
    const std::pair<const char*, List> lists[] = {{"paper", ListPaperNames},
                                                  {"media ready", ListMediaReadyNames}};
    JobDevmode record{};
    for (const auto& [what, list] : lists) {
        SCOPED_TRACE(what);
        std::u16string buffer(200, kSentinel);
        // 63 characters cannot hold one whole entry, so nothing is written and 0 is returned.
        EXPECT_EQ(list(&record, 63, buffer.data()), 0);
        EXPECT_EQ(buffer, std::u16string(200, kSentinel));
        EXPECT_EQ(list(&record, 64, buffer.data()), 1);
        EXPECT_EQ(buffer.substr(0, 64), Padded(kPaperName, 64));
        // Only the 64 characters of the entry are written; the character after them keeps its
        // sentinel.
        EXPECT_EQ(buffer[64], kSentinel);
        // 200 characters would fit three entries, but the table has only one.
        EXPECT_EQ(list(&record, 200, buffer.data()), 1);  // one paper, however large the buffer
        EXPECT_EQ(list(&record, -64, buffer.data()), 0);
    }
}

TEST(ModelTables, AnIndexOutsideTheTableSelectsTheDefaultRow) {
    JobDevmode record{};
    // Index 0 is the card itself. 1, −1, 7 and the largest int fall outside the one-row table and
    // land on the same row.
    for (int index : {0, 1, -1, 7, 0x7FFFFFFF}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(GetPaperId(&record, index), 276);
        PaperExtent size = {};
        GetPaperSize(&record, index, &size);
        EXPECT_EQ(size.width, 890);
        EXPECT_EQ(size.length, 1422);
        EXPECT_EQ(GetResolutionX(&record, index), 300);
        EXPECT_EQ(GetResolutionY(&record, index), 300);
        std::u16string name(64, kSentinel);
        GetMediaReadyName(&record, index, name.data());
        EXPECT_EQ(name, Padded(kPaperName, 64));
    }
}

TEST(ModelTables, FindPaperIndexKnowsOnlyTheCard) {
    JobDevmode record{};
    EXPECT_EQ(FindPaperIndex(&record, 276), 0);
    EXPECT_EQ(FindPaperIndex(&record, 9), -1);  // A4
    // The table ends with a row whose id is 0, so a search for 0 must not match it.
    EXPECT_EQ(FindPaperIndex(&record, 0), -1);  // the end row is not a paper
    // A null record still finds the card at index 0.
    EXPECT_EQ(FindPaperIndex(nullptr, 276), 0);
    EXPECT_EQ(GetPaperCount(), 1);
    EXPECT_EQ(GetMediaReadyCount(), 1);
}

TEST(ModelTables, CustomExtentsBoundWidthAndLength) {
    JobDevmode record{};
    PaperExtent low = {}, high = {};
    ASSERT_EQ(GetMinExtent(&record, &low), 1);
    ASSERT_EQ(GetMaxExtent(&record, &high), 1);
    // The minimum is 537 by 1561 and the maximum 1561 by 2320, so the shortest allowed length
    // equals the widest allowed width.
    EXPECT_EQ(low.width, 537);
    EXPECT_EQ(low.length, 1561);
    EXPECT_EQ(high.width, 1561);
    EXPECT_EQ(high.length, 2320);
}

TEST(ModelTables, NullArgumentsAreReportedAndLeaveTheOutputsAlone) {
    winplat::control::Sandbox box;
    DebugLog log(box);
    JobDevmode record{};
    // Only name[0] holds the sentinel, and that element is checked at the end.
    WCHAR name[64] = {kSentinel};
    PaperExtent extent = {-5, -5};
    struct Case {
        int number;
        std::function<int()> call;  // its result where the accessor has one
        int result;
    };
    // Each accessor has its own report number. A null record and a null output to the same
    // accessor give the same number, such as 16 for GetPaperName. Accessors without a result
    // return 0 from the lambda.
    const Case cases[] = {
        {16,
         [&] {
             GetPaperName(nullptr, 0, name, 64);
             return 0;
         },
         0},
        {16,
         [&] {
             GetPaperName(&record, 0, nullptr, 64);
             return 0;
         },
         0},
        {17, [&] { return ListPaperNames(nullptr, 64, name); }, 0},
        {18,
         [&] {
             GetPaperSize(nullptr, 0, &extent);
             return 0;
         },
         0},
        {18,
         [&] {
             GetPaperSize(&record, 0, nullptr);
             return 0;
         },
         0},
        {19, [&] { return GetPaperId(nullptr, 0); }, 276},
        {21,
         [&] {
             GetMediaReadyName(nullptr, 0, name);
             return 0;
         },
         0},
        {22, [&] { return ListMediaReadyNames(&record, 64, nullptr); }, 0},
        {32, [&] { return GetMinExtent(&record, nullptr); }, 0},
        {33, [&] { return GetMaxExtent(&record, nullptr); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        std::u16string before = log.Text();
        EXPECT_EQ(c.call(), c.result);
        EXPECT_EQ(log.Text(), before + DebugLog::NullError(c.number));
    }
    // After all the null calls, the sentinel and the −5 width are still there.
    EXPECT_EQ(name[0], kSentinel);
    EXPECT_EQ(extent.width, -5);
}

TEST(ModelTables, DriverOptionAnswersOneOnlyForKindsTwoToFour) {
    // Only kinds 2, 3 and 4 answer 1. Every other kind, including 0 and negative kinds, answers
    // −1.
    const std::pair<SHORT, int> cases[] = {{1, -1}, {2, 1},  {3, 1},    {4, 1},
                                           {5, -1}, {0, -1}, {-98, -1}, {-101, -1}};
    for (const auto& [kind, answer] : cases) EXPECT_EQ(GetDriverOption(kind), answer) << kind;
}

TEST(ModelTables, FeatureHandlerIndexesPickTheirValue) {
    struct Case {
        LONG index;
        WORD nup, pageOrder, copies;
    };
    // Index 1 is the default and gives 2, 2, 2. Index 0 gives 1, 1, 3. Index 4 lies in a slot of
    // the row but beyond its count, so it gives 0, like the other out-of-range indexes.
    const Case cases[] = {
        {1, 2, 2, 2},                 // the default index
        {0, 1, 1, 3},  {2, 0, 0, 0},  // beyond the value count
        {4, 0, 0, 0},                 // a slot of the row, but beyond its count
        {-1, 0, 0, 0}, {0x7FFFFFFF, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(GetFeatureHandlerValue(kNupFeature, c.index), c.nup);
        EXPECT_EQ(GetFeatureHandlerValue(kPageOrderFeature, c.index), c.pageOrder);
        EXPECT_EQ(GetFeatureHandlerValue(kCopiesFeature, c.index), c.copies);
    }
    EXPECT_EQ(FeatureHandlerTable[kNupFeature].id, 1026);
    EXPECT_EQ(FeatureHandlerTable[kPageOrderFeature].id, 2009);
    EXPECT_EQ(FeatureHandlerTable[kCopiesFeature].id, 2015);
}

TEST(ModelTables, TheModelHasNoDeviceColourProfile) {
    // Clearing the last error first shows that GetColorProfile sets ERROR_NOT_SUPPORTED itself.
    SetLastError(0);
    EXPECT_EQ(GetColorProfile(), nullptr);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_NOT_SUPPORTED});
}

}  // namespace

}  // namespace common
