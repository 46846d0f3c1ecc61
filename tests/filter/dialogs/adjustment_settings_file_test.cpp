/*
 * Checks the sixteen-byte adjustment settings format from both ends. Encoding is compared byte for
 * byte with hand-made tables, and decoding is checked for how each byte widens into its field. The
 * file functions run in a sandbox for round trips, length checks and path failures. The tables fix
 * the layout: a first byte of 0x10, then the matching, intent and adjust switches in bytes 1 to 3.
 * After them come the gamma as two bytes high first, six single bytes, the unsharp switch in byte
 * 12, the amount as two bytes and a last byte.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/sandbox.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "AdjustmentSettingsFile.h"

namespace {

using namespace filter;
using Bytes = std::vector<uint8_t>;

// Only the four switches that the file holds are set; every other field, paths included, is zero.
FilterSettings Switches(int32_t matching, int16_t intent, int32_t adjust, int32_t unsharp) {
    FilterSettings s{};
    s.colorMatching = matching;
    s.renderingIntent = intent;
    s.colorAdjust = adjust;
    s.unsharpMask = unsharp;
    return s;
}

// Nine values in the order the format stores them. The eighth is amount, 130 here, which the
// length test uses to tell a rejected file from a read one.
const AdjustmentValues kDefaults{100, 0, 0, 0, 0, 0, 0, 130, 10};

TEST(AdjustmentSettingsFile, FieldsAreStoredAsTheirLowBitsWithSixteenBitFieldsHighByteFirst) {
    struct Case {
        const char* name;
        FilterSettings switches;
        AdjustmentValues values;
        Bytes bytes;
    } cases[] = {
        {"defaults",
         Switches(0, 0, 0, 0),
         kDefaults,
         {0x10, 0, 0, 0, 0x00, 0x64, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x82, 0x0A}},
        {"ends of the ranges",
         Switches(1, 2, 1, 1),
         {300, -20, 20, -1, 5, -5, 7, 325, 20},
         {0x10, 1, 2, 1, 0x01, 0x2C, 0xEC, 0x14, 0xFF, 5, 0xFB, 7, 1, 0x01, 0x45, 0x14}},
        {"low bits of wide values",
         Switches(0x102, 0x1FF, 2, 0x300),
         {0x12345, 0x180, -129, 0, 0, 0, 0, 0x10000, 0x1FF},
         {0x10, 0x02, 0xFF, 0x02, 0x23, 0x45, 0x80, 0x7F, 0, 0, 0, 0, 0x00, 0x00, 0x00, 0xFF}},
    };
    // In the wide case 0x12345 keeps 0x2345, giving bytes 0x23 0x45, -129 keeps 0x7F, and the
    // switch 0x300 leaves byte 12 zero.
    for (const Case& c : cases) {
        const AdjustmentSettingsBytes bytes = EncodeAdjustmentSettings(c.switches, c.values);
        EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), c.bytes) << c.name;
    }
}

TEST(AdjustmentSettingsFile, ReadingWidensUnsignedFieldsWithZerosAndSignedOnesWithTheirSign) {
    // The switches, the gamma and the last byte come back unsigned (0xFF gives 255, 0xFFFF gives
    // 65535, 0xC8 gives 200), while the six one-byte values take their sign (0x80 gives -128, 0xFF
    // gives -1).
    const Bytes file{0x10, 0xFF, 0x81, 2,    0xFF, 0xFF, 0xEC, 0x80,
                     0x7F, 0,    1,    0xFF, 0xFE, 0x00, 0x00, 0xC8};
    FilterSettings s = Switches(0, 0, 0, 0);
    std::strcpy(s.inputProfile, "C:\\in.icc");
    AdjustmentValues v = kDefaults;
    ASSERT_TRUE(DecodeAdjustmentSettings(file.data(), file.size(), s, v));
    EXPECT_EQ(s.colorMatching, 255);
    EXPECT_EQ(s.renderingIntent, 0x81);
    EXPECT_EQ(s.colorAdjust, 2);
    EXPECT_EQ(s.unsharpMask, 0xFE);
    EXPECT_STREQ(s.inputProfile, "C:\\in.icc");  // the paths are not part of the file
    const AdjustmentValues expected{65535, -20, -128, 127, 0, 1, -1, 0, 200};
    EXPECT_EQ(std::memcmp(&v, &expected, sizeof v), 0);
}

class SettingsFiles : public ::testing::Test {
  protected:
    // Each char becomes one UTF-16 unit, which suits the ASCII paths these tests use.
    std::string Host(const char* windowsPath) {
        return box.HostPath(std::u16string(windowsPath, windowsPath + std::strlen(windowsPath)));
    }
    // The temporary stream truncates any file already at that path.
    void Store(const char* windowsPath, const Bytes& bytes) {
        std::ofstream(Host(windowsPath), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    Bytes Stored(const char* windowsPath) {
        std::ifstream in(Host(windowsPath), std::ios::binary);
        // A file that cannot be opened reads as empty.
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    winplat::control::Sandbox box;
};

TEST_F(SettingsFiles, WrittenFilesReadBackToTheSameValuesAndReplaceWhatWasThere) {
    // Forty bytes of 0xAA come first, so the size check shows that the write replaced the file
    // rather than overwriting its start.
    Store("C:\\set.dat", Bytes(40, 0xAA));
    const FilterSettings s = Switches(1, 2, 1, 0);
    const AdjustmentValues v{300, -20, 20, 3, -4, 5, -6, 25, 0};
    ASSERT_EQ(WriteAdjustmentSettingsFile(s, v, "C:\\set.dat"), 1);
    EXPECT_EQ(Stored("C:\\set.dat").size(), 16u);
    // The unsharp switch starts at 1, unlike the written 0, so the re-encoding matches only if
    // reading set every stored field.
    FilterSettings back = Switches(0, 0, 0, 1);
    AdjustmentValues values = kDefaults;
    ASSERT_EQ(ReadAdjustmentSettingsFile(back, values, "C:\\set.dat"), 1);
    const AdjustmentSettingsBytes again = EncodeAdjustmentSettings(back, values);
    EXPECT_EQ(Bytes(again.begin(), again.end()), Stored("C:\\set.dat"));
    EXPECT_EQ(values.brightness, -20);
    EXPECT_EQ(values.gamma, 300);
}

TEST_F(SettingsFiles, FilesThatAreShortOrOfAnotherLengthChangeNothing) {
    const AdjustmentSettingsBytes encoded =
        EncodeAdjustmentSettings(Switches(1, 1, 1, 1), {250, 1, 2, 3, 4, 5, 6, 0, 7});
    const Bytes good(encoded.begin(), encoded.end());
    // Only the first byte changes, so a rejection comes from that byte and not from the content.
    Bytes firstByte15 = good;
    firstByte15[0] = 0x0F;
    Bytes longer = good;
    longer.push_back(0x99);
    struct Case {
        const char* name;
        Bytes file;
        int32_t result;
    } cases[] = {{"16 bytes", good, 1},
                 {"17 bytes: the last is ignored", longer, 1},
                 {"15 bytes", Bytes(good.begin(), good.end() - 1), 0},
                 {"first byte 15", firstByte15, 0},
                 {"empty file", {}, 0}};
    // Each file starts from the same settings. A rejected read must leave colorMatching 0 and
    // amount 130, while an accepted one brings back 1 and the encoded amount 0.
    for (const Case& c : cases) {
        Store("C:\\in.dat", c.file);
        FilterSettings s = Switches(0, 0, 0, 0);
        AdjustmentValues v = kDefaults;
        ASSERT_EQ(ReadAdjustmentSettingsFile(s, v, "C:\\in.dat"), c.result) << c.name;
        // A file's amount 0 is taken as it stands.
        EXPECT_EQ(v.amount, c.result ? 0 : 130) << c.name;
        EXPECT_EQ(s.colorMatching, c.result) << c.name;
    }
}

TEST_F(SettingsFiles, EmptyPathsCountAsDoneAndMissingPlacesFail) {
    FilterSettings s = Switches(0, 0, 0, 0);
    AdjustmentValues v = kDefaults;
    EXPECT_EQ(WriteAdjustmentSettingsFile(s, v, ""), 1);
    EXPECT_EQ(ReadAdjustmentSettingsFile(s, v, ""), 1);
    // The folder does not exist, so the write fails and must not create it.
    EXPECT_EQ(WriteAdjustmentSettingsFile(s, v, "C:\\no such folder\\set.dat"), 0);
    EXPECT_EQ(ReadAdjustmentSettingsFile(s, v, "C:\\missing.dat"), 0);
    EXPECT_FALSE(std::filesystem::exists(Host("C:\\no such folder")));
}

}  // namespace
