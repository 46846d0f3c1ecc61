/*
 * Checks the helpers that read and write printer data through a fake spooler. SetUp installs one
 * local, queued printer with a driver, data file, port, print processor and a 220-byte default
 * DEVMODE, then opens it with kind 2; TearDown closes it. GetPrinterField picks a field by
 * selector number and copies it into the caller's buffer, zeroing the buffer on failure. Further
 * tests cover driver directories, attribute masks, print processor capabilities read from a
 * printer value, printer data sizes, the access each opening kind asks for, and CutPrinterName.
 */
#include <gtest/gtest.h>
#include <winplat/control/sandbox.h>
#include <winplat/control/spooler.h>
#include <winplat/strings.h>

#include <cstring>
#include <string>
#include <vector>

#include "PrintProcCaps.h"
#include "PrinterName.h"
#include "SpoolerAccess.h"

namespace common {

namespace {

constexpr char16_t kPrinter[] = u"Brelk XV20P";
const std::u16string kDriverDirectory = u"C:\\Windows\\System32\\spool\\drivers\\x64";

std::vector<BYTE> DevmodeOfSize(WORD size, WORD extra) {
    // The 0x77 filler lets copied DEVMODE bytes be told apart from the zeros a helper writes.
    std::vector<BYTE> dm(size + extra, 0x77);
    std::memcpy(dm.data() + offsetof(DEVMODEW, dmSize), &size, 2);
    std::memcpy(dm.data() + offsetof(DEVMODEW, dmDriverExtra), &extra, 2);
    return dm;
}

std::u16string TextIn(const std::vector<BYTE>& buffer) {
    // Reads up to the first zero UTF-16 unit.
    return std::u16string(reinterpret_cast<const char16_t*>(buffer.data()));
}

class SpoolerAccess : public ::testing::Test {
  protected:
    void SetUp() override {
        winplat::control::PrinterSetup setup;
        setup.name = kPrinter;
        setup.portName = u"USB003";
        setup.printProcessor = u"winprint";
        setup.attributes = PRINTER_ATTRIBUTE_LOCAL | PRINTER_ATTRIBUTE_QUEUED;
        setup.driver.name = u"Brelk XV20P Driver";
        setup.driver.dataFile = u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\Q417.dat";
        setup.defaultDevmode = DevmodeOfSize(220, 0);
        winplat::control::InstallPrinter(setup);
        // Kind 2 opens without write access, which is enough for the reads in these tests.
        ASSERT_EQ(OpenPrinterWithAccess(kPrinter, 2, &printer_), 1);
    }
    void TearDown() override { ClosePrinterHandle(printer_); }

    // GetPrinterField into a buffer of `size` bytes that starts out full of 0xEE.
    std::pair<int, std::vector<BYTE>> Field(int selector, DWORD size) {
        // 0xEE marks bytes the helper has not written.
        std::vector<BYTE> buffer(size, 0xEE);
        int result = GetPrinterField(printer_, kPrinter, buffer.data(), size, selector);
        return {result, buffer};
    }

    winplat::control::Sandbox box_;
    HANDLE printer_ = nullptr;
};

TEST_F(SpoolerAccess, StringSelectorsReadTheirField) {
    // Selectors 0 and 11 both give the driver name. Selectors 1, 3 and 100 give the driver
    // directory with "\3" appended, and 2 gives the bare directory. Selector 111 gives the data
    // file.
    const std::pair<int, std::u16string> cases[] = {
        {0, u"Brelk XV20P Driver"},
        {11, u"Brelk XV20P Driver"},
        {4, u"winprint"},
        {12, u"USB003"},
        {14, kPrinter},
        {2, kDriverDirectory},
        {1, kDriverDirectory + u"\\3"},
        {3, kDriverDirectory + u"\\3"},
        {100, kDriverDirectory + u"\\3"},
        {111, u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\Q417.dat"},
    };
    for (const auto& [selector, text] : cases) {
        SCOPED_TRACE(selector);
        // 520 bytes hold 260 characters.
        auto [result, buffer] = Field(selector, 520);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(TextIn(buffer), text);
        // A zero last byte shows the tail is cleared rather than left at 0xEE.
        EXPECT_EQ(buffer.back(), 0);  // the rest of the buffer is zero
    }
}

TEST_F(SpoolerAccess, StringsAreCutToTheBufferAndTerminated) {
    // 12 bytes hold six UTF-16 units.
    auto [result, buffer] = Field(14, 12);  // room for five characters and the terminator
    EXPECT_EQ(result, 1);
    EXPECT_EQ(TextIn(buffer), u"Brelk");
}

TEST_F(SpoolerAccess, AttributeSelectorsNeedFourBytes) {
    // All three selectors return the attributes. With three bytes the call fails and zeroes those
    // bytes.
    for (int selector : {13, 20, 30}) {
        SCOPED_TRACE(selector);
        auto [result, buffer] = Field(selector, 4);
        EXPECT_EQ(result, 1);
        DWORD attributes;
        std::memcpy(&attributes, buffer.data(), 4);
        EXPECT_EQ(attributes, DWORD{PRINTER_ATTRIBUTE_LOCAL | PRINTER_ATTRIBUTE_QUEUED});
        auto [small, zeroed] = Field(selector, 3);
        EXPECT_EQ(small, 0);
        EXPECT_EQ(zeroed, std::vector<BYTE>(3, 0));
    }
}

TEST_F(SpoolerAccess, FailuresLeaveTheBufferZeroed) {
    struct Case {
        const char* what;
        int selector;
        HANDLE printer;
    };
    // Selector 5 is unknown, 110 asks for a help file the driver lacks, and 0x1234 is not an open
    // handle.
    const Case cases[] = {
        {"unknown selector", 5, printer_},
        {"no help file", 110, printer_},
        {"closed handle", 14, reinterpret_cast<HANDLE>(0x1234)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<BYTE> buffer(64, 0xEE);
        EXPECT_EQ(GetPrinterField(c.printer, kPrinter, buffer.data(), 64, c.selector), 0);
        EXPECT_EQ(buffer, std::vector<BYTE>(64, 0));
    }
    // With an empty default DEVMODE, selector 10 has nothing to copy and fails.
    winplat::control::SetDefaultDevmode(kPrinter, {});
    auto [result, buffer] = Field(10, 64);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(buffer, std::vector<BYTE>(64, 0));
}

TEST_F(SpoolerAccess, TheDefaultDevmodeIsCopiedInItsOwnSizeAtMost) {
    // The stored DEVMODE has dmSize 220 and no extra, so only 220 bytes are copied and the
    // remaining 5836 are zeroed.
    auto [result, buffer] = Field(10, 6056);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(std::vector<BYTE>(buffer.begin(), buffer.begin() + 220), DevmodeOfSize(220, 0));
    EXPECT_EQ(std::vector<BYTE>(buffer.begin() + 220, buffer.end()), std::vector<BYTE>(5836, 0));

    std::vector<BYTE> whole = DevmodeOfSize(220, 5836);
    winplat::control::SetDefaultDevmode(kPrinter, whole);
    // A 100-byte buffer takes the first 100 bytes of the 6056-byte DEVMODE and still succeeds.
    auto [cut, part] = Field(10, 100);
    EXPECT_EQ(cut, 1);
    EXPECT_EQ(part, std::vector<BYTE>(whole.begin(), whole.begin() + 100));
}

TEST_F(SpoolerAccess, TheVersionDirectoryNeedsRoomForItsSuffix) {
    // The directory plus "\3" plus the terminator is 3 characters more, counted in bytes. Two
    // bytes less fails. The bare directory with its terminator fits in 4 bytes less but not in 6.
    DWORD exact = static_cast<DWORD>(kDriverDirectory.size() + 3) * 2;
    std::vector<BYTE> buffer(exact, 0xEE);
    EXPECT_EQ(GetDriverVersionDirectory(buffer.data(), exact), 1);
    EXPECT_EQ(TextIn(buffer), kDriverDirectory + u"\\3");
    EXPECT_EQ(GetDriverVersionDirectory(buffer.data(), exact - 2), 0);
    EXPECT_EQ(GetDriverDirectory(buffer.data(), exact - 4), 1);
    EXPECT_EQ(GetDriverDirectory(buffer.data(), exact - 6), 0);
}

TEST_F(SpoolerAccess, TestPrinterAttributesAnswersForTheMask) {
    // 77 shows whether out gets written.
    DWORD out = 77;
    // Mask 0 returns all attributes. For these single-bit masks, out is 1 when the bit is set and
    // 0 otherwise.
    EXPECT_EQ(TestPrinterAttributes(printer_, kPrinter, 0, &out), 1);
    EXPECT_EQ(out, DWORD{PRINTER_ATTRIBUTE_LOCAL | PRINTER_ATTRIBUTE_QUEUED});
    EXPECT_EQ(TestPrinterAttributes(printer_, kPrinter, PRINTER_ATTRIBUTE_RAW_ONLY, &out), 1);
    EXPECT_EQ(out, 0u);
    EXPECT_EQ(TestPrinterAttributes(printer_, kPrinter, PRINTER_ATTRIBUTE_QUEUED, &out), 1);
    EXPECT_EQ(out, 1u);
    out = 77;
    // A null handle fails and leaves out at 77.
    EXPECT_EQ(TestPrinterAttributes(nullptr, kPrinter, 0, &out), 0);
    EXPECT_EQ(out, 77u);
}

TEST_F(SpoolerAccess, PrintProcessorCapabilitiesComeFromALevelOneValue) {
    // Level, n-up bits, page order flags, copies. 0x0B sets bits 0, 1 and 3, which become n-up
    // values 1, 2 and 4, a count of 3.
    PRINTPROCESSOR_CAPS_1 caps = {1, 0x0000000B, REVERSE_PRINT | BOOKLET_PRINT, 99};
    const auto* capsBytes = reinterpret_cast<const BYTE*>(&caps);
    std::vector<BYTE> good(capsBytes, capsBytes + sizeof caps);
    PRINTPROCESSOR_CAPS_1 level2 = caps;
    level2.dwLevel = 2;
    const auto* level2Bytes = reinterpret_cast<const BYTE*>(&level2);
    struct Case {
        const char* what;
        std::vector<BYTE> value;  // empty: no value
        DWORD attributes;
        int result;
    };
    const Case cases[] = {
        {"a level-1 value", good, PRINTER_ATTRIBUTE_LOCAL, 1},
        {"a raw-only printer", good, PRINTER_ATTRIBUTE_RAW_ONLY, 0},
        {"level 2", std::vector<BYTE>(level2Bytes, level2Bytes + 16), PRINTER_ATTRIBUTE_LOCAL, 0},
        {"8 bytes", std::vector<BYTE>(good.begin(), good.begin() + 8), PRINTER_ATTRIBUTE_LOCAL, 0},
        {"20 bytes", std::vector<BYTE>(20, 1), PRINTER_ATTRIBUTE_LOCAL, 0},
        {"no value", {}, PRINTER_ATTRIBUTE_LOCAL, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Reinstalling without caps clears the value before each case.
        winplat::control::InstallPrinter(
            {.name = kPrinter, .attributes = c.attributes, .printProcCaps = std::nullopt});
        if (!c.value.empty())
            winplat::control::SetPrinterValue(kPrinter, kPrintProcCapsValueName, REG_BINARY,
                                              c.value);
        HANDLE printer = nullptr;
        ASSERT_EQ(OpenPrinterWithAccess(kPrinter, 2, &printer), 1);
        PrintProcCapsInfo info;
        // After filling with 0xEE, the memcmp against an all-zero expected value shows a failure
        // clears the whole info.
        std::memset(&info, 0xEE, sizeof info);
        EXPECT_EQ(ReadPrintProcCaps(printer, kPrinter, nullptr, kPrintProcCapsValueName, &info),
                  c.result);
        ClosePrinterHandle(printer);
        PrintProcCapsInfo expected = {};
        // n-up values {1, 2, 4}, count 3, the flags, booklet 1 from BOOKLET_PRINT, and 99 copies.
        if (c.result) expected = {{1, 2, 4}, 3, REVERSE_PRINT | BOOKLET_PRINT, 1, 99};
        EXPECT_EQ(std::memcmp(&info, &expected, sizeof info), 0);
    }
}

TEST_F(SpoolerAccess, EveryNupBitGivesItsCount) {
    // All 32 bits set give the values 1 to 32. NORMAL_PRINT leaves booklet at 0.
    PRINTPROCESSOR_CAPS_1 caps = {1, 0xFFFFFFFF, NORMAL_PRINT, 1};
    const auto* bytes = reinterpret_cast<const BYTE*>(&caps);
    winplat::control::SetPrinterValue(kPrinter, kPrintProcCapsValueName, REG_BINARY,
                                      std::vector<BYTE>(bytes, bytes + sizeof caps));
    PrintProcCapsInfo info;
    ASSERT_EQ(ReadPrintProcCaps(printer_, kPrinter, nullptr, kPrintProcCapsValueName, &info), 1);
    EXPECT_EQ(info.nupCount, 32);
    EXPECT_EQ(info.nupValues[0], 1);
    EXPECT_EQ(info.nupValues[31], 32);
    EXPECT_EQ(info.booklet, 0);
}

TEST_F(SpoolerAccess, PrinterDataHelpersReportTheSpoolersSize) {
    std::vector<BYTE> value(160, 0x11);
    winplat::control::SetPrinterValue(kPrinter, u"Private DevMode", REG_BINARY, value);
    std::vector<BYTE> buffer(100, 0xEE);
    DWORD size = 0;
    // The 160-byte value does not fit the 100-byte buffer. The call fails, reports 160 and leaves
    // the buffer untouched. A missing value reports 0.
    EXPECT_EQ(
        GetPrinterDataValue(printer_, kPrinter, u"Private DevMode", buffer.data(), 100, &size), 0);
    EXPECT_EQ(size, 160u);
    EXPECT_EQ(buffer, std::vector<BYTE>(100, 0xEE));
    EXPECT_EQ(GetPrinterDataValue(printer_, kPrinter, u"Missing", buffer.data(), 100, &size), 0);
    EXPECT_EQ(size, 0u);
}

TEST_F(SpoolerAccess, OpeningKindsAskForTheAccessTheyNeed) {
    // Kinds 1 and 4 open with write access; kinds 2 and 3 can only read. Kinds 0, 5 and −1 are
    // rejected and the handle is set to null.
    const std::pair<int, bool> cases[] = {{1, true}, {2, false}, {3, false}, {4, true}};
    BYTE data[4] = {1, 2, 3, 4};
    for (const auto& [kind, canWrite] : cases) {
        SCOPED_TRACE(kind);
        HANDLE printer = reinterpret_cast<HANDLE>(1);
        ASSERT_EQ(OpenPrinterWithAccess(kPrinter, kind, &printer), 1);
        EXPECT_EQ(SetPrinterDataValue(printer, kPrinter, u"Permission", REG_BINARY, data, 4),
                  canWrite ? 1 : 0);
        EXPECT_EQ(ClosePrinterHandle(printer), 1);
    }
    for (int kind : {0, 5, -1}) {
        HANDLE printer = reinterpret_cast<HANDLE>(1);
        EXPECT_EQ(OpenPrinterWithAccess(kPrinter, kind, &printer), 0);
        EXPECT_EQ(printer, nullptr);
    }
    // Without the administer grant, kind 1 fails with ERROR_ACCESS_DENIED while kind 2 still
    // opens.
    winplat::control::SetGrantsAdminister(kPrinter, false);
    HANDLE printer = reinterpret_cast<HANDLE>(1);
    EXPECT_EQ(OpenPrinterWithAccess(kPrinter, 1, &printer), 0);
    EXPECT_EQ(printer, nullptr);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_ACCESS_DENIED});
    ASSERT_EQ(OpenPrinterWithAccess(kPrinter, 2, &printer), 1);
    ClosePrinterHandle(printer);
    EXPECT_EQ(OpenPrinterWithAccess(u"No such printer", 2, &printer), 0);
    // Closing a null handle returns 0.
    EXPECT_EQ(ClosePrinterHandle(nullptr), 0);
}

TEST(PrinterName, CutPrinterNameKeepsThePartItsModeSelects) {
    struct Case {
        LPCWSTR name;
        int mode;
        int size;
        std::u16string written;  // the first `size` characters afterwards
    };
    const std::u16string longName(300, u'n');
    // kLastComponent keeps the text after the last backslash, and both modes stop at the first
    // comma. Size 5 gives four characters and a terminator. A trailing backslash leaves an empty
    // name.
    const Case cases[] = {
        {u"\\\\server\\Brelk XV20P,winspool,Ne01:", kLastComponent, 260, u"Brelk XV20P"},
        {u"Brelk XV20P,LocalOnly", kLastComponent, 260, u"Brelk XV20P"},
        {u"\\\\server\\Brelk XV20P,winspool", kWholeName, 260, u"\\\\server\\Brelk XV20P"},
        {u"Brelk XV20P", kWholeName, 5, u"Brel"},  // at most size characters are touched
        {u"Brelk XV20P", kWholeName, 1, u""},
        {u"a\\b\\", kLastComponent, 260, u""},
        {longName.c_str(), kWholeName, 400, longName.substr(0, 259)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(winplat::ToUtf8(c.name));
        std::u16string buffer(500, u'#');
        EXPECT_EQ(CutPrinterName(buffer.data(), c.name, c.size, c.mode), buffer.data());
        // At most 260 characters are written however large the size, and zeros follow the text up
        // to that count. So the 300-character name keeps 259 characters.
        int touched = std::min(c.size, 260);
        std::u16string expected = c.written + std::u16string(touched - c.written.size(), u'\0') +
                                  std::u16string(500 - touched, u'#');
        EXPECT_EQ(buffer, expected);
    }
    std::u16string buffer(10, u'#');
    // A null name returns null and writes nothing. A size of 0 returns the buffer and also writes
    // nothing.
    EXPECT_EQ(CutPrinterName(buffer.data(), nullptr, 10, kWholeName), nullptr);
    EXPECT_EQ(buffer, std::u16string(10, u'#'));
    EXPECT_EQ(CutPrinterName(buffer.data(), u"x", 0, kWholeName), buffer.data());
    EXPECT_EQ(buffer, std::u16string(10, u'#'));
}

}  // namespace

}  // namespace common
