/*
 * Exercises the filter module's exported entry points through a loaded FilterModule. Most tests
 * cover the preference command dispatcher, which reads, writes and resets a 3212-byte settings
 * record, switches colour matching and opens the dialogs. The rest cover the page calls (initpage,
 * startpage, freepage, endpage, filterDo) and calls made with a null handle. Each test opens its
 * own handle through OpenHandle. The Read and Write helpers wrap the GET and SET commands with the
 * size bookkeeping.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "filter_module.h"
#include "open_handle.h"

namespace {

using filter_test::FilterModule;
using filter_test::OpenHandle;

class FilterInterface : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(env.Load()); }

    // The buffer is prefilled with 0xEE so that any byte GET does not write stays visible. GET
    // must return 1 and leave the size at 3212.
    std::vector<uint8_t> Read(FilterHandle* h) {
        std::vector<uint8_t> bytes(FILTER_SETTINGS_SIZE, 0xEE);
        int32_t size = FILTER_SETTINGS_SIZE;
        EXPECT_EQ(api().preference(h, FILTER_PREF_GET, 0, bytes.data(), &size, nullptr), 1);
        EXPECT_EQ(size, FILTER_SETTINGS_SIZE);
        return bytes;
    }
    // The size goes in by pointer, so the module may write it back; only the helper's local copy
    // changes.
    int32_t Write(FilterHandle* h, const void* bytes, int32_t size, int16_t* err) {
        return api().preference(h, FILTER_PREF_SET, 0, const_cast<void*>(bytes), &size, err);
    }
    const FilterEntryPoints& api() { return env.api; }

    FilterModule env;
};

// Both helpers write little-endian, matching the record's layout.
void Put32(std::vector<uint8_t>& b, size_t offset, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(std::vector<uint8_t>& b, size_t offset, uint16_t v) {
    b[offset] = static_cast<uint8_t>(v);
    b[offset + 1] = static_cast<uint8_t>(v >> 8);
}

// The record that command 2 hands out right after the open, byte by byte.
std::vector<uint8_t> DefaultRecord(const std::string& directory) {
    // Layout of the record: its size at 0, the tag at 4 to 7, the input and output paths at 14 and
    // 274, single values at 544, 572 and 576, and two sets at 584 and 1900. Each set has five
    // 16-bit values at +10, five at +20 and five 256-byte identity tables at +30. The second set
    // ends at 1900 + 30 + 1280 = 3210.
    std::vector<uint8_t> b(3212, 0);
    Put32(b, 0, 3212);
    // Changing byte 7 alone is refused at 901, so these four bytes are checked as the tag.
    b[4] = 0x08, b[5] = 0x05, b[6] = 0x00, b[7] = 0x20;
    // The default paths are the module's own directory joined with the profile file names.
    const std::string input = directory + "\\sRGB_IEC61966-2-1_black_scaled.icc";
    const std::string output = directory + "\\XV20P-00.icc";
    std::memcpy(&b[14], input.data(), input.size());
    std::memcpy(&b[274], output.data(), output.size());
    Put32(b, 544, 100);
    Put32(b, 572, 130);
    Put32(b, 576, 10);
    for (size_t set : {584u, 1900u}) {
        for (int k = 0; k < 5; ++k) {
            Put16(b, set + 10 + 2 * k, 100);
            Put16(b, set + 20 + 2 * k, 2);
            for (int i = 0; i < 256; ++i) b[set + 30 + 256 * k + i] = static_cast<uint8_t>(i);
        }
    }
    return b;
}

TEST_F(FilterInterface, DefaultRecordIsTheGoldenOne) {
    OpenHandle h(api());
    EXPECT_EQ(Read(h.get()), DefaultRecord(env.Directory()));
}

// A null data pointer asks only for the size, which comes back as 3212. A buffer size below 3212
// is refused, sets the size to 0 and leaves the buffer untouched. A null size pointer is refused.
TEST_F(FilterInterface, SizeQueryAndWrongSizes) {
    OpenHandle h(api());
    int16_t err = -1;
    int32_t size = 0;
    EXPECT_EQ(api().preference(h.get(), FILTER_PREF_GET, 0, nullptr, &size, &err), 1);
    EXPECT_EQ(size, 3212);
    EXPECT_EQ(err, FILTER_OK);

    std::vector<uint8_t> out(3212, 0xEE);
    size = 3000;
    EXPECT_EQ(api().preference(h.get(), FILTER_PREF_GET, 0, out.data(), &size, &err), 0);
    EXPECT_EQ(err, FILTER_ERROR_ARGUMENT);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(out, std::vector<uint8_t>(3212, 0xEE));

    err = -1;
    EXPECT_EQ(api().preference(h.get(), FILTER_PREF_GET, 0, out.data(), nullptr, &err), 0);
    EXPECT_EQ(err, FILTER_ERROR_ARGUMENT);
}

// Every refused write returns 0, with or without an error pointer, and leaves the settings byte
// for byte as before. A nonzero byte 548 shows that no partial copy happened.
TEST_F(FilterInterface, RefusedRecordsLeaveTheSettings) {
    OpenHandle h(api());
    const std::vector<uint8_t> before = Read(h.get());
    std::vector<uint8_t> good = before;
    good[548] = 7;  // brightness, to see whether anything was taken
    std::vector<uint8_t> zero(3212, 0);
    zero[548] = 7;
    std::vector<uint8_t> wrongTag = good;
    wrongTag[7] = 0x21;
    std::vector<uint8_t> wrongSize = good;
    Put32(wrongSize, 0, 3210);

    struct Case {
        const char* what;
        const void* data;
        int32_t size;
        int16_t code;
    };
    const Case cases[] = {
        {"null data", nullptr, 3212, FILTER_ERROR_ARGUMENT},
        // The caller's size is checked first, so a wrong size never gives 1106.
        {"caller size 3211", zero.data(), 3211, FILTER_ERROR_ARGUMENT},
        {"caller size 5120", good.data(), 5120, FILTER_ERROR_ARGUMENT},
        {"zero-filled record", zero.data(), 3212, FILTER_ERROR_SETTINGS_RECORD},
        {"wrong tag", wrongTag.data(), 3212, FILTER_ERROR_SETTINGS_RECORD},
        {"wrong record size", wrongSize.data(), 3212, FILTER_ERROR_SETTINGS_RECORD},
    };
    for (const Case& c : cases) {
        int16_t err = -1;
        EXPECT_EQ(Write(h.get(), c.data, c.size, &err), 0) << c.what;
        EXPECT_EQ(err, c.code) << c.what;
        EXPECT_EQ(Write(h.get(), c.data, c.size, nullptr), 0) << c.what;
        EXPECT_EQ(Read(h.get()), before) << c.what;
    }
    int16_t err = -1;
    // A null size pointer is refused even though the record is good.
    EXPECT_EQ(api().preference(h.get(), FILTER_PREF_SET, 0, good.data(), nullptr, &err), 0);
    EXPECT_EQ(err, FILTER_ERROR_ARGUMENT);
}

// Seed 5 makes the random record repeatable. Only the size and the tag are made valid, so the
// round trip shows that no other byte is checked or normalised.
TEST_F(FilterInterface, RecordsPassThroughByteForByte) {
    OpenHandle h(api());
    // Values no dialog would set, paths without terminators, the pad byte set: all carried.
    std::vector<uint8_t> record(3212);
    std::mt19937 random(5);
    for (auto& b : record) b = static_cast<uint8_t>(random());
    Put32(record, 0, 3212);
    Put32(record, 4, FILTER_SETTINGS_TAG);
    int16_t err = -1;
    ASSERT_EQ(Write(h.get(), record.data(), 3212, &err), 1);
    EXPECT_EQ(err, FILTER_OK);
    EXPECT_EQ(Read(h.get()), record);

    // A second round trip must be stable as well: writing back what was read reproduces it.
    const std::vector<uint8_t> first = Read(h.get());
    ASSERT_EQ(Write(h.get(), first.data(), 3212, nullptr), 1);
    EXPECT_EQ(Read(h.get()), first);
}

// The edited bytes cover a path, 536 and 600. Reset ignores the sub-command (42 here), sets the
// size to 0 and brings back the exact default record.
TEST_F(FilterInterface, ResetRestoresEveryDefault) {
    OpenHandle h(api());
    const std::vector<uint8_t> defaults = Read(h.get());
    std::vector<uint8_t> changed = defaults;
    std::memset(&changed[14], 'x', 30);
    changed[536] = 1;
    changed[600] = 9;
    ASSERT_EQ(Write(h.get(), changed.data(), 3212, nullptr), 1);
    int16_t err = -1;
    int32_t size = 77;
    EXPECT_EQ(api().preference(h.get(), FILTER_PREF_RESET, 42, nullptr, &size, &err), 1);
    EXPECT_EQ(err, FILTER_OK);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(Read(h.get()), defaults);
}

// The cases run in order on one handle, and colorMatching carries over from one case to the next.
// Commands 4 and 5 turn matching on and off only with sub-command 3. Command 3 opens a dialog:
// sub-command 0 gives the adjustment dialog and 3 the profile dialog. Every call sets the size to
// 0.
TEST_F(FilterInterface, CommandsAndSubCommands) {
    OpenHandle h(api());
    struct Case {
        int16_t command, subCommand;
        int32_t result;
        int16_t code;
        int32_t colorMatching;  // afterwards
    };
    const Case cases[] = {
        {4, 3, 1, FILTER_OK, 1},
        {5, 0, 0, FILTER_ERROR_ARGUMENT, 1},
        {5, 3, 1, FILTER_OK, 0},
        {4, 0, 0, FILTER_ERROR_ARGUMENT, 0},
        {4, -3, 0, FILTER_ERROR_ARGUMENT, 0},
        // With nobody at the dialogs they are cancelled: the adjustment dialog reports 0, the
        // profile dialog 1 whatever its outcome.
        {3, 0, 0, FILTER_OK, 0},
        {3, 3, 1, FILTER_OK, 0},
        {3, 1, 0, FILTER_ERROR_ARGUMENT, 0},
        {6, 3, 0, FILTER_ERROR_ARGUMENT, 0},
        {-1, 0, 0, FILTER_ERROR_ARGUMENT, 0},
        {32767, 3, 0, FILTER_ERROR_ARGUMENT, 0},
    };
    for (const Case& c : cases) {
        int16_t err = -1;
        int32_t size = 99;
        EXPECT_EQ(api().preference(h.get(), c.command, c.subCommand, nullptr, &size, &err),
                  c.result)
            << c.command << "/" << c.subCommand;
        EXPECT_EQ(err, c.code) << c.command << "/" << c.subCommand;
        EXPECT_EQ(size, 0) << c.command << "/" << c.subCommand;
        EXPECT_EQ(h.Settings().colorMatching, c.colorMatching) << c.command << "/" << c.subCommand;
    }
}

// A null handle makes GET fail with the size set to 0, while endpage still reports success. The
// close and disposPtr calls check that null is accepted without a crash.
TEST_F(FilterInterface, NullHandles) {
    int16_t err = -1;
    int32_t size = 5;
    EXPECT_EQ(api().preference(nullptr, FILTER_PREF_GET, 0, nullptr, &size, &err), 0);
    EXPECT_EQ(err, FILTER_ERROR_ARGUMENT);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(api().preference(nullptr, FILTER_PREF_RESET, 0, nullptr, nullptr, nullptr), 0);

    err = -1;
    EXPECT_EQ(api().startpage(nullptr, &err), 0);
    EXPECT_EQ(err, FILTER_ERROR_ARGUMENT);
    err = -1;
    EXPECT_EQ(api().freepage(nullptr, &err), 0);
    EXPECT_EQ(err, FILTER_ERROR_ARGUMENT);
    err = -1;
    EXPECT_EQ(api().endpage(nullptr, &err), 1);
    EXPECT_EQ(err, FILTER_OK);
    err = -1;
    EXPECT_EQ(api().initpage(nullptr, 10, 10, 0, &err), 0);
    EXPECT_EQ(err, FILTER_ERROR_ARGUMENT);
    api().close(nullptr);
    api().disposPtr(nullptr);
}

// startpage is refused until initpage has set a page size, here 4 x 3.
TEST_F(FilterInterface, PageBracket) {
    OpenHandle h(api());
    int16_t err = -1;
    EXPECT_EQ(api().startpage(h.get(), &err), 0);
    EXPECT_EQ(err, FILTER_ERROR_ARGUMENT);
    ASSERT_EQ(api().initpage(h.get(), 4, 3, 0, &err), 1);
    err = -1;
    EXPECT_EQ(api().startpage(h.get(), &err), 1);
    EXPECT_EQ(err, FILTER_OK);
    err = -1;
    EXPECT_EQ(api().freepage(h.get(), &err), 1);
    EXPECT_EQ(err, FILTER_OK);
    // The page size outlives a reset of the settings.
    ASSERT_EQ(api().preference(h.get(), FILTER_PREF_RESET, 0, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(api().startpage(h.get(), nullptr), 1);
}

// After a reset, filterDo returns 1 and leaves the 2 x 2 x 3 = 12 bytes as they were, even though
// initpage was called with 1 as its last argument.
TEST_F(FilterInterface, ResetClearsTheSwapButKeepsThePage) {
    OpenHandle h(api());
    ASSERT_EQ(api().initpage(h.get(), 2, 2, 1, nullptr), 1);
    ASSERT_EQ(api().preference(h.get(), FILTER_PREF_RESET, 0, nullptr, nullptr, nullptr), 1);
    std::vector<uint8_t> page = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const auto original = page;
    EXPECT_EQ(api().filterDo(h.get(), page.data(), 0, 0, 0, 0, nullptr), 1);
    EXPECT_EQ(page, original);
}

// After close, the handle's memory is still usable until disposPtr. Its page size is cleared and
// its settings are back at their defaults.
TEST_F(FilterInterface, ClosedHandleKeepsItsMemoryUntilDisposed) {
    int16_t err = -1;
    FilterHandle* h = api().open(&err);
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(api().initpage(h, 8, 8, 0, nullptr), 1);
    api().close(h);
    // Zeroed with defaults: no page size, settings readable.
    EXPECT_EQ(api().startpage(h, nullptr), 0);
    int32_t size = 0;
    EXPECT_EQ(api().preference(h, FILTER_PREF_GET, 0, nullptr, &size, nullptr), 1);
    // Matching on a closed handle has no library to build a colour world with.
    ASSERT_EQ(api().preference(h, FILTER_PREF_MATCHING_ON, 3, nullptr, nullptr, nullptr), 1);
    // initpage is refused on a closed handle, even though it was accepted before the close.
    err = -1;
    EXPECT_EQ(api().initpage(h, 8, 8, 0, &err), 0);
    EXPECT_EQ(err, FILTER_ERROR_ARGUMENT);
    // A second close on the same handle is accepted before disposPtr frees it.
    api().close(h);
    api().disposPtr(h);
}

}  // namespace
