// Device capabilities, index by index, and the spooler's own two capability questions.
#include <winplat/control/memory.h>

#include <cstring>
#include <string>

#include "ui_driver.h"

namespace ui_test {
namespace {

// DeviceCapabilities answers -1 for an unsupported index, and as a DWORD that reads 0xFFFFFFFF.
constexpr DWORD kNone = 0xFFFFFFFF;
// Fill byte of the output buffer; trailing bytes that still hold it count as unwritten.
constexpr BYTE kUntouched = 0xCD;

// What an index answers and the bytes it writes to a given output (empty: nothing).
struct CapabilityCase {
    WORD index;
    DWORD answer;
    std::vector<BYTE> output;
};

// Lays out each LONG's bytes one after another in memory order, the layout an index writes for its
// point or size pairs.
std::vector<BYTE> Longs(std::initializer_list<LONG> values) {
    std::vector<BYTE> out;
    for (LONG v : values) {
        const auto bytes = Bytes(&v, sizeof v);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

// The paper's name as one 64-character entry, zero-padded.
std::u16string PaddedName() {
    std::u16string entry = u"140x88mm";
    entry.resize(64, u'\0');
    return entry;
}

std::vector<BYTE> NameEntry() {
    const std::u16string entry = PaddedName();
    return Bytes(entry.data(), entry.size() * sizeof(char16_t));
}

// Each index with its answer and output. DC_MINEXTENT and DC_MAXEXTENT pack width into the low 16
// bits and height into the high 16 bits, for example 537 + 1561 * 65536 = 102302233. Indexes 0, 36
// and 0xFFFF lie outside the supported set and answer kNone.
const std::vector<CapabilityCase> kCapabilities = {
    {0, kNone, {}},
    {DC_FIELDS, 0x2F0F, {}},
    {DC_PAPERS, 1, {0x14, 0x01}},
    {DC_PAPERSIZE, 1, Longs({890, 1422})},
    {DC_MINEXTENT, 537 + 1561 * 65536, Longs({537, 1561})},
    {DC_MAXEXTENT, 1561 + 2320 * 65536, Longs({1561, 2320})},
    {DC_BINS, kNone, {}},
    {DC_DUPLEX, 0, {}},
    {DC_SIZE, 220, {}},
    {DC_EXTRA, 5836, {}},
    {DC_VERSION, 0x401, {}},
    {DC_DRIVER, 0x900, {}},
    {DC_BINNAMES, kNone, {}},
    {DC_ENUMRESOLUTIONS, 1, Longs({300, 300})},
    {DC_FILEDEPENDENCIES, kNone, {}},
    {DC_TRUETYPE, 1, {}},
    {DC_PAPERNAMES, 1, NameEntry()},
    {DC_ORIENTATION, 90, {}},
    {DC_COPIES, 30, {}},
    {DC_BINADJUST, kNone, {}},
    {DC_EMF_COMPLIANT, 1, {}},
    {DC_DATATYPE_PRODUCED, kNone, {}},
    {DC_COLLATE, 0, {}},
    {DC_MANUFACTURER, kNone, {}},
    {DC_MODEL, kNone, {}},
    {DC_PERSONALITY, kNone, {}},
    {DC_PRINTRATE, kNone, {}},
    {DC_PRINTRATEUNIT, kNone, {}},
    {DC_PRINTERMEM, kNone, {}},
    {DC_MEDIAREADY, 1, NameEntry()},
    {DC_STAPLE, 0, {}},
    {DC_PRINTRATEPPM, kNone, {}},
    {DC_COLORDEVICE, 1, {}},
    {DC_NUP, kNone, {}},
    {DC_MEDIATYPENAMES, kNone, {}},
    {DC_MEDIATYPES, kNone, {}},
    {36, kNone, {}},
    {0xFFFF, kNone, {}},
};

class Capabilities : public UiDriver {
  protected:
    // The answer with an output buffer; `written` gets the bytes that changed from the start.
    DWORD Ask(WORD index, std::vector<BYTE>& written, DEVMODEW* devmode = nullptr) {
        std::vector<BYTE> out(1024, kUntouched);
        DWORD answer = api.deviceCapabilities(Printer(), const_cast<LPWSTR>(kPrinter), index,
                                              out.data(), devmode);
        size_t end = out.size();
        while (end > 0 && out[end - 1] == kUntouched) --end;
        written.assign(out.begin(), out.begin() + end);
        return answer;
    }
};

// The same index is asked again with no output buffer, and it must give the same answer, so the
// count never depends on having somewhere to write.
TEST_F(Capabilities, EachIndexAnswersAndWritesItsOutput) {
    for (const CapabilityCase& c : kCapabilities) {
        SCOPED_TRACE(c.index);
        std::vector<BYTE> written;
        EXPECT_EQ(Ask(c.index, written), c.answer);
        EXPECT_EQ(written, c.output);
        EXPECT_EQ(api.deviceCapabilities(Printer(), const_cast<LPWSTR>(kPrinter), c.index, nullptr,
                                         nullptr),
                  c.answer);
    }
}

// The caller's DEVMODE claims other fields, a 0x320 spec version and no private part, yet the
// record indexes still answer with the driver's own values.
TEST_F(Capabilities, RecordFieldsComeFromTheDriversRecordWhateverTheCallerPasses) {
    JobDevmode foreign = Devmode();
    foreign.dmPublic.dmFields = 0x1;
    foreign.dmPublic.dmSpecVersion = 0x320;
    foreign.dmPublic.dmDriverExtra = 0;
    for (WORD index : {DC_FIELDS, DC_SIZE, DC_EXTRA, DC_VERSION, DC_DRIVER}) {
        std::vector<BYTE> written;
        DWORD plain = Ask(index, written);
        EXPECT_EQ(Ask(index, written, &foreign.dmPublic), plain) << index;
    }
}

TEST_F(Capabilities, AWorkRecordThatCannotBeAllocatedAnswersNone) {
    std::vector<BYTE> written;
    // While `fail` lives, allocation fails, so the work record cannot be made and DC_COPIES
    // answers kNone instead of 30.
    winplat::control::AllocationFailure fail(1);
    EXPECT_EQ(Ask(DC_COPIES, written), kNone);
}

// Counts live blocks before and after every index plus one spooler question. That question gets a
// 63-character buffer, too small for a single entry, so the failing path must release its memory
// too.
TEST_F(Capabilities, TheWorkRecordIsReleasedOnEveryAnswer) {
    const size_t before = winplat::control::LiveMemoryBlocks();
    std::vector<BYTE> written;
    for (const CapabilityCase& c : kCapabilities) Ask(c.index, written);
    WCHAR names[63];
    api.splDeviceCaps(Printer(), const_cast<LPWSTR>(kPrinter), DC_MEDIAREADY, names, 63, nullptr);
    EXPECT_EQ(winplat::control::LiveMemoryBlocks(), before);
}

struct SpoolerCase {
    WORD capability;
    bool output;
    DWORD characters;
    DWORD answer;
    size_t entriesWritten;
};

// Only the two name lists are answered, and only whole 64-character entries are written: 63
// characters fail with kNone, while 64 or more take the one entry. DC_COPIES and DC_FIELDS answer
// kNone.
TEST_F(Capabilities, SpoolerQuestionsAnswerWholeEntriesThatFit) {
    const SpoolerCase cases[] = {
        {DC_PAPERNAMES, false, 0, 1, 0},  {DC_PAPERNAMES, true, 63, kNone, 0},
        {DC_PAPERNAMES, true, 64, 1, 1},  {DC_PAPERNAMES, true, 0xFFFFFFFF, 1, 1},
        {DC_MEDIAREADY, false, 0, 1, 0},  {DC_MEDIAREADY, true, 63, kNone, 0},
        {DC_MEDIAREADY, true, 128, 1, 1}, {DC_COPIES, true, 128, kNone, 0},
        {DC_FIELDS, false, 0, kNone, 0},
    };
    for (const SpoolerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.capability << " " << c.characters);
        // The 0x1234 marker fills all 128 characters; the second half must stay marked even when
        // the stated room is larger, since only one entry exists.
        std::u16string out(128, u'\x1234');
        DWORD answer = api.splDeviceCaps(Printer(), const_cast<LPWSTR>(kPrinter), c.capability,
                                         c.output ? out.data() : nullptr, c.characters, nullptr);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(out.substr(0, 64) == PaddedName(), c.entriesWritten == 1);
        EXPECT_EQ(out.substr(64), std::u16string(64, u'\x1234'));
    }
}

}  // namespace
}  // namespace ui_test
