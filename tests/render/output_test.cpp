// The printer data stream's pieces: the page header, the raster turned for the feed direction,
// and the buffered writer with its failure rule.
#include <gtest/gtest.h>

#include <vector>

#include "PageHeader.h"
#include "PrinterWriter.h"
#include "RasterOutput.h"

namespace render {

namespace {

// A printer that records every WritePrinter call and can be told to misbehave.
struct RecordingPrinter {
    std::vector<BYTE> stream;
    std::vector<DWORD> calls;
    int failAtCall = -1;   // this call (0-based) fails
    int zeroAtCall = -1;   // this call reports success with nothing written
    DWORD maxPerCall = 0;  // partial writes of at most this many bytes (0: all)
};
RecordingPrinter* gPrinter = nullptr;

BOOL RecordWrite(HANDLE, LPVOID bytes, DWORD n, LPDWORD written) {
    RecordingPrinter& p = *gPrinter;
    const int call = static_cast<int>(p.calls.size());
    p.calls.push_back(n);
    *written = 0;
    if (call == p.failAtCall) return FALSE;
    if (call == p.zeroAtCall) return TRUE;
    const DWORD take = p.maxPerCall && n > p.maxPerCall ? p.maxPerCall : n;
    const BYTE* b = static_cast<const BYTE*>(bytes);
    p.stream.insert(p.stream.end(), b, b + take);
    *written = take;
    return TRUE;
}

class Output : public ::testing::Test {
  protected:
    void SetUp() override { gPrinter = &printer; }
    void TearDown() override { gPrinter = nullptr; }
    RecordingPrinter printer;
    std::vector<BYTE> buffer = std::vector<BYTE>(kOutputCapacity);
    PrinterWriter writer{reinterpret_cast<HANDLE>(1), RecordWrite, buffer.data(), 0, FALSE};
};

constexpr PageHeaderValues kDefaults{1, 276, 100, 100, 100, 0, 1};

std::vector<BYTE> Header(const PageHeaderValues& v) {
    BYTE h[kPageHeaderSize];
    BuildPageHeader(v, h);
    return {h, h + kPageHeaderSize};
}

}  // namespace

TEST(PageHeader, DefaultCardHeaderBytes) {
    const std::vector<BYTE> expected{0x01, 0x40, 0x12, 0x00, 0x01, 0x01, 0x00, 0x90,
                                     0x06, 0x1A, 0x04, 0x01, 0x64, 0x64, 0x64, 0x00,
                                     0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(Header(kDefaults), expected);
}

TEST(PageHeader, SettingsReachTheirBytes) {
    struct Case {
        PageHeaderValues values;
        size_t offset;
        std::vector<BYTE> bytes;
    };
    const Case cases[] = {
        {{65537, 276, 100, 100, 100, 0, 1}, 5, {0x01, 0x00}},  // low 16 bits of the copies
        {{5, 276, 100, 100, 100, 0, 1}, 5, {0x05, 0x00}},
        {{1, 276, 80, 0, 100, 0, 1}, 12, {0x50, 0x00}},  // density, tone
        {{1, 276, 100, 100, 1, 0, 1}, 14, {100}},        // any trail edge correction
        {{1, 276, 100, 100, 0, 0, 1}, 14, {0}},
        {{1, 276, 100, 100, 100, 1, 1}, 15, {1}},  // rotate 180 only when 1
        {{1, 276, 100, 100, 100, 2, 1}, 15, {0}},
        {{1, 276, 100, 100, 100, 0, 0}, 18, {1}},  // cut mode other than 1
        {{1, 276, 100, 100, 100, 0, 2}, 18, {1}},
        {{1, 281, 100, 100, 100, 0, 1}, 7, {0x34, 0x07, 0xBC, 0x09, 0x06}},
        {{1, 281, 100, 100, 100, 0, 1}, 19, {0, 2, 0}},
        {{1, 291, 100, 100, 100, 0, 1}, 7, {0x4C, 0x04, 0xAC, 0x02, 0x15}},
        {{1, 9, 100, 100, 100, 0, 1}, 7, {0x34, 0x07, 0xD8, 0x04, 0x00}},  // unknown paper
        {{1, 9, 100, 100, 100, 0, 1}, 19, {2, 0, 0}},
    };
    for (const Case& c : cases) {
        const std::vector<BYTE> h = Header(c.values);
        const std::vector<BYTE> got(h.begin() + c.offset, h.begin() + c.offset + c.bytes.size());
        EXPECT_EQ(got, c.bytes) << "paper " << c.values.paperId << " offset " << c.offset;
    }
}

TEST_F(Output, RasterTurnsTheCardClockwiseForItsFeed) {
    // A 2 x 3 page whose pixel (x, y) holds (x, y, 9).
    std::vector<BYTE> page;
    for (BYTE y = 0; y < 3; ++y)
        for (BYTE x = 0; x < 2; ++x) page.insert(page.end(), {x, y, 9});
    std::vector<BYTE> line(64);
    struct Case {
        LONG paperId, orientation;
        std::vector<BYTE> stream;
    };
    const Case cases[] = {
        // Line i is column i from the bottom row up.
        {276, DMORIENT_LANDSCAPE, {0, 2, 9, 0, 1, 9, 0, 0, 9, 1, 2, 9, 1, 1, 9, 1, 0, 9}},
        {288, DMORIENT_PORTRAIT, {0, 2, 9, 0, 1, 9, 0, 0, 9, 1, 2, 9, 1, 1, 9, 1, 0, 9}},
        // Other papers: rows as stored for portrait, turned by 180 degrees otherwise.
        {278, DMORIENT_PORTRAIT, {0, 0, 9, 1, 0, 9, 0, 1, 9, 1, 1, 9, 0, 2, 9, 1, 2, 9}},
        {278, DMORIENT_LANDSCAPE, {1, 2, 9, 0, 2, 9, 1, 1, 9, 0, 1, 9, 1, 0, 9, 0, 0, 9}},
    };
    for (const Case& c : cases) {
        printer.stream.clear();
        WriteRaster({page.data(), 2, 3, c.paperId, c.orientation, line.data(), 64}, writer);
        FlushWriter(writer);
        EXPECT_EQ(printer.stream, c.stream) << "paper " << c.paperId;
    }
}

// Lines are turned straight into the output buffer, or gathered first in turn buffers that hold
// a few lines or as many as the driver's.
TEST_F(Output, TurnedRasterMatchesAPixelByPixelTurnForEverySizeAndLineGroup) {
    struct Case {
        UINT width, height, lineBufferSize;  // the buffer decides how many lines go together
    };
    const Case
        cases[] = {{1, 1, 64},       {2, 3, 9},        {7, 8, 24 * 3},
                   {13, 17, 51 * 8}, {9, 23, 69 * 5},  {1050, 1680, 65536},
                   {5, 1681, 65536}, {2, 21163, 65536}};  // lines longer than the output buffer
    for (const Case& c : cases) {
        std::vector<BYTE> page(3 * size_t{c.width} * c.height);
        for (size_t i = 0; i < page.size(); ++i) page[i] = static_cast<BYTE>(i * 131 + i / 7);
        std::vector<BYTE> expected;
        for (UINT x = 0; x < c.width; ++x)
            for (UINT y = c.height; y-- > 0;) {
                const BYTE* p = &page[3 * (size_t{y} * c.width + x)];
                expected.insert(expected.end(), p, p + 3);
            }
        std::vector<BYTE> line(c.lineBufferSize);
        for (UINT turnBufferSize : {0u, 3 * 3 * c.height + 1, kTurnBufferSize}) {
            std::vector<BYTE> turn(turnBufferSize);
            printer.stream.clear();
            WriteRaster({page.data(), c.width, c.height, 276, DMORIENT_PORTRAIT, line.data(),
                         c.lineBufferSize, turnBufferSize ? turn.data() : nullptr, turnBufferSize},
                        writer);
            FlushWriter(writer);
            EXPECT_EQ(printer.stream, expected)
                << c.width << " x " << c.height << ", turn buffer " << turnBufferSize;
        }
    }
}

// With or without the turn buffer.
TEST_F(Output, ACardPageReachesThePrinterIn88Chunks) {
    std::vector<BYTE> page(3 * 1050 * 1680, 0x33);
    std::vector<BYTE> line(65536), turn(kTurnBufferSize);
    for (BYTE* turnBuffer : {static_cast<BYTE*>(nullptr), turn.data()}) {
        printer.stream.clear();
        printer.calls.clear();
        ASSERT_TRUE(WriteBytes(writer, Header(kDefaults).data(), kPageHeaderSize));
        WriteRaster({page.data(), 1050, 1680, 276, DMORIENT_PORTRAIT, line.data(), 65536,
                     turnBuffer, turnBuffer ? kTurnBufferSize : 0},
                    writer);
        ASSERT_TRUE(FlushWriter(writer));
        EXPECT_EQ(printer.stream.size(), 5292022u);
        ASSERT_EQ(printer.calls.size(), 88u);
        EXPECT_EQ(printer.calls.front(), 60502u);
        EXPECT_EQ(printer.calls[1], 60480u);
        EXPECT_EQ(printer.calls.back(), 30240u);
    }
}

TEST_F(Output, ABlockLargerThanTheBufferGoesDirectlyAfterWhatIsQueued) {
    std::vector<BYTE> big(kOutputCapacity + 1, 7);
    WriteBytes(writer, "ab", 2);
    EXPECT_TRUE(WriteBytes(writer, big.data(), static_cast<DWORD>(big.size())));
    EXPECT_EQ(printer.calls, (std::vector<DWORD>{2, kOutputCapacity + 1}));
    EXPECT_EQ(writer.fill, 0u);
    EXPECT_TRUE(FlushWriter(writer));  // nothing left to write
    EXPECT_EQ(printer.calls.size(), 2u);
}

TEST_F(Output, PartialWritesAreContinued) {
    printer.maxPerCall = 1000;
    std::vector<BYTE> big(kOutputCapacity + 10, 1);
    EXPECT_TRUE(WriteBytes(writer, big.data(), static_cast<DWORD>(big.size())));
    EXPECT_EQ(printer.stream.size(), big.size());
    EXPECT_EQ(printer.calls.size(), 64u);
}

TEST_F(Output, AFailedWriteDiscardsEverythingUntilReset) {
    // A refused call and a call that reports success without taking a byte both fail the
    // document's output.
    for (bool zeroBytes : {false, true}) {
        printer = {};
        writer.fill = 0;
        writer.writeFailed = FALSE;
        (zeroBytes ? printer.zeroAtCall : printer.failAtCall) = 1;
        std::vector<BYTE> big(kOutputCapacity + 1, 2);
        EXPECT_TRUE(WriteBytes(writer, big.data(), static_cast<DWORD>(big.size())));
        EXPECT_FALSE(WriteBytes(writer, big.data(), static_cast<DWORD>(big.size())));
        EXPECT_TRUE(WriteBytes(writer, "queued", 6));  // still buffered, then dropped
        EXPECT_FALSE(FlushWriter(writer));
        EXPECT_EQ(writer.fill, 0u);
        EXPECT_EQ(printer.calls.size(), 2u);
        EXPECT_EQ(printer.stream.size(), big.size());
    }
}

}  // namespace render
