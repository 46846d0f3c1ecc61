/*
 * Tests how ProcessDevmode and ReadPrinterDevmode build a job DEVMODE by merging an input over the
 * printer's stored settings. Those settings have two parts: the default DEVMODE and the
 * printer-wide part kept under kPrivateDevmodeValueName. Each test starts from a freshly installed
 * printer opened with full access. Store writes Stored(), whose fields are in range but off their
 * defaults, so each output field shows which source it came from. The tables check the stored
 * parts' validity, per-field ranges, another driver's public DEVMODE, the Windows version, the
 * bytes each caller's request copies, and failing allocations and null arguments.
 */
#include <gtest/gtest.h>
#include <winplat/control/memory.h>
#include <winplat/control/os_version.h>
#include <winplat/control/sandbox.h>
#include <winplat/control/spooler.h>
#include <winplat/strings.h>

#include <cstring>
#include <functional>
#include <vector>

#include "DevmodeDefaults.h"
#include "DevmodeMerge.h"
#include "SpoolerAccess.h"
#include "debug_log.h"

namespace common {

namespace {

using winplat::control::OsVersion;
using winplat::control::OsVersionOverride;

constexpr char16_t kPrinter[] = u"Brelk XV20P";
// Windows XP; under an OsVersionOverride with it, a DEVMODE naming another printer is no longer
// accepted.
const OsVersion kWindowsXp{5, 1, 2600, VER_PLATFORM_WIN32_NT, 3, 0, VER_NT_WORKSTATION};

std::vector<BYTE> BytesOf(const void* p, size_t size) {
    const auto* b = static_cast<const BYTE*>(p);
    return std::vector<BYTE>(b, b + size);
}

JobDevmode Defaults(LPCWSTR name = kPrinter) {
    JobDevmode record;
    BuildDefaultDevmode(&record, nullptr, name);
    // BuildDefaultDevmode is given no input; the signature marks the record as this driver's,
    // which the unsigned case below shows the merge requires.
    record.dmPrivate.signature = kDevmodeSignature;
    return record;
}

// Set and Get use memcpy, so a field can be written or read by its offset at any alignment, in
// records and in raw output buffers alike.
template <class T>
void Set(void* record, size_t offset, T value) {
    std::memcpy(static_cast<BYTE*>(record) + offset, &value, sizeof value);
}

template <class T>
T Get(const void* record, size_t offset) {
    T value;
    std::memcpy(&value, static_cast<const BYTE*>(record) + offset, sizeof value);
    return value;
}

// A sandbox with the printer installed and open with full access.
class Merge : public ::testing::Test {
  public:
    void SetUp() override { Reinstall(); }
    void TearDown() override { ClosePrinterHandle(printer_); }

    // A freshly installed printer without stored settings, open with full access.
    void Reinstall() {
        // Reinstall also runs between table cases while a handle is open, so the old handle is
        // closed first.
        if (printer_) ClosePrinterHandle(printer_);
        winplat::control::InstallPrinter({.name = kPrinter, .driver = {.name = kPrinter}});
        // Access level 1 is the full access that storing the printer-wide part needs; a level-2
        // handle is refused that write further down.
        ASSERT_EQ(OpenPrinterWithAccess(kPrinter, 1, &printer_), 1);
    }

    // Stores the record as the printer's default DEVMODE and its "Private DevMode".
    void Store(const JobDevmode& record, size_t printerDataSize = kPrinterDataSize) {
        // Only kTravellingDevmodeSize bytes go into the default DEVMODE; printerData is stored on
        // its own, and printerDataSize lets a case store a part of the wrong size.
        winplat::control::SetDefaultDevmode(kPrinter, BytesOf(&record, kTravellingDevmodeSize));
        winplat::control::SetPrinterValue(kPrinter, kPrivateDevmodeValueName, REG_BINARY,
                                          BytesOf(&record.printerData, printerDataSize));
    }

    JobDevmode Read() {
        JobDevmode record;
        // The 0xA5 fill makes any byte that ReadPrinterDevmode leaves unwritten show up in the
        // byte comparisons.
        std::memset(&record, 0xA5, sizeof record);
        EXPECT_EQ(ReadPrinterDevmode(&record, printer_, kPrinter, nullptr), 1);
        return record;
    }

    // The stored record that the tests start from: in range, but no field at its default.
    static JobDevmode Stored() {
        JobDevmode record = Defaults();
        // Zoom 150, trail edge 0 and copies 4 differ from the defaults of 100, 100 and 1 that
        // later tests expect back.
        record.dmPrivate.zoom = 150;
        record.dmPrivate.trailEdgeCorrection = 0;
        record.dmPrivate.density = 90;
        record.dmPrivate.copies = 4;
        record.printerData.nupHandlerIndex = 0;
        return record;
    }

    winplat::control::Sandbox box_;
    HANDLE printer_ = nullptr;
};

TEST_F(Merge, ThePrintersStoredSettingsAreUsedOnlyWhenBothPartsAreValid) {
    struct Case {
        const char* what;
        std::function<void(Merge&)> setUp;
        bool stored;  // else the defaults
    };
    const Case cases[] = {
        {"both parts", [](Merge& m) { m.Store(Stored()); }, true},
        {"printer-wide part of 100 bytes", [](Merge& m) { m.Store(Stored(), 100); }, false},
        {"printer-wide part of 200 bytes",
         [](Merge& m) {
             m.Store(Stored());
             // Overwrites a good printer-wide part with 200 bytes; together with the 100-byte
             // case, both wrong sizes make the stored settings unusable.
             winplat::control::SetPrinterValue(kPrinter, kPrivateDevmodeValueName, REG_BINARY,
                                               std::vector<BYTE>(200, 1));
         },
         false},
        {"no printer-wide part",
         [](Merge&) {
             JobDevmode stored = Stored();
             winplat::control::SetDefaultDevmode(kPrinter,
                                                 BytesOf(&stored, kTravellingDevmodeSize));
         },
         false},
        {"no default DEVMODE",
         [](Merge& m) {
             m.Store(Stored());
             winplat::control::SetDefaultDevmode(kPrinter, {});
         },
         false},
        {"unsigned default DEVMODE",
         [](Merge& m) {
             JobDevmode stored = Stored();
             // Without the signature, the stored DEVMODE is not taken as this driver's.
             stored.dmPrivate.signature = 0;
             m.Store(stored);
         },
         false},
        {"another driver's DEVMODE",
         [](Merge& m) {
             m.Store(Stored());
             JobDevmode foreign = Stored();
             foreign.dmPublic.dmDriverExtra = 0;
             // With dmDriverExtra 0 and only sizeof(DEVMODEW), 220 bytes, stored, the default
             // DEVMODE carries no private part.
             winplat::control::SetDefaultDevmode(kPrinter, BytesOf(&foreign, 220));
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a clean printer, or values stored by the previous case would remain.
        Reinstall();
        c.setUp(*this);
        // The whole record must match byte for byte: either all of Stored() or all of Defaults(),
        // never a mix.
        JobDevmode expected = c.stored ? Stored() : Defaults();
        JobDevmode record = Read();
        EXPECT_EQ(BytesOf(&record, sizeof record), BytesOf(&expected, sizeof expected));
    }
}

TEST_F(Merge, ADefaultDevmodeOfAnotherPrinterCountsFromWindowsVistaOn) {
    JobDevmode stored = Stored();
    // The 32 bytes copy all 15 characters and the terminator into the name.
    std::memcpy(stored.dmPublic.dmDeviceName, u"Another printer", 32);
    Store(stored);
    EXPECT_EQ(Read().dmPrivate.zoom, 150);
    OsVersionOverride xp(kWindowsXp);
    // From Vista on, the stored settings count despite the other name, giving zoom 150; under the
    // XP override the defaults come back, giving zoom 100.
    EXPECT_EQ(Read().dmPrivate.zoom, 100);
}

TEST_F(Merge, StoredFieldsOutsideTheirRangeGetTheirDefaultsBack) {
    JobDevmode stored = Stored();
    stored.dmPrivate.zoom = 1000;
    stored.dmPrivate.trailEdgeCorrection = 50;
    stored.dmPrivate.filterSettings.length = 0xFFFFFFFF;
    stored.dmPrivate.orientation = 3;
    stored.dmPrivate.copies = 0;
    stored.dmPublic.dmCopies = 0;
    stored.dmPublic.dmOrientation = 3;
    stored.dmPrivate.option916 = 1;
    Store(stored);
    JobDevmode record = Read();
    // Stored() already holds the default orientation, filter length and option916, so only zoom,
    // trail edge and both copies fields differ from it.
    JobDevmode expected = Stored();
    expected.dmPrivate.zoom = 100;
    expected.dmPrivate.trailEdgeCorrection = 100;
    expected.dmPrivate.copies = 1;
    expected.dmPublic.dmCopies = 1;
    EXPECT_EQ(BytesOf(&record, sizeof record), BytesOf(&expected, sizeof expected));
}

// A paper id has no merge range: one without a row in the paper table stays as stored, and so
// does the rest of the record.
TEST_F(Merge, AStoredPaperIdIsKept) {
    JobDevmode stored = Stored();
    stored.dmPrivate.paperId = 9;
    stored.dmPublic.dmPaperSize = 9;
    Store(stored);
    JobDevmode record = Read();
    // Nothing in the record is replaced, not even the unknown paper.
    EXPECT_EQ(BytesOf(&record, sizeof record), BytesOf(&stored, sizeof stored));
}

// This driver's DEVMODE over the printer's stored settings, with one private field changed.
struct PrivateCase {
    const char* what;
    size_t offset;
    LONG stored;
    LONG input;
    LONG merged;
};

TEST_F(Merge, PrivateFieldsAreTakenOnlyWithinTheirRanges) {
// Each row reads stored, input, merged. An input inside its range replaces the stored value; one
// outside it leaves the stored value. By the rows, zoom takes 25 to 400, the top offset -24 to 12,
// option904 1 to 255, and trail edge only 0 or 100; option916 takes 3 but not 2. The last three
// fields are never taken from the input.
#define AT(member) offsetof(JobDevmode, dmPrivate.member)
    const PrivateCase cases[] = {
        {"zoom below", AT(zoom), 150, 20, 150},
        {"zoom lowest", AT(zoom), 150, 25, 25},
        {"zoom highest", AT(zoom), 150, 400, 400},
        {"zoom above", AT(zoom), 150, 401, 150},
        {"trail edge on", AT(trailEdgeCorrection), 0, 100, 100},
        {"trail edge 1", AT(trailEdgeCorrection), 0, 1, 0},
        {"density below", AT(density), 90, 79, 90},
        {"density lowest", AT(density), 90, 80, 80},
        {"tone 0", AT(tone), 100, 0, 0},
        {"tone above", AT(tone), 100, 101, 100},
        {"top offset lowest", AT(printTopOffset), 0, -24, -24},
        {"top offset below", AT(printTopOffset), 0, -25, 0},
        {"top offset highest", AT(printTopOffset), 0, 12, 12},
        {"top offset above", AT(printTopOffset), 0, 13, 0},
        {"rotation on", AT(rotate180), 0, 1, 1},
        {"rotation negative", AT(rotate180), 0, -1, 0},
        {"paper cut off", AT(paperCut), 1, 0, 0},
        {"paper cut 2", AT(paperCut), 1, 2, 1},
        {"848 highest", AT(option848), 0, 2, 2},
        {"848 above", AT(option848), 0, 3, 0},
        {"896", AT(option896), 0, 1, 1},
        {"900 above", AT(option900), 0, 2, 0},
        {"904 lowest", AT(option904), 30, 1, 1},
        {"904 zero", AT(option904), 30, 0, 30},
        {"904 highest", AT(option904), 30, 255, 255},
        {"908", AT(option908), 0, 2, 2},
        {"912 highest", AT(option912), 0, 5, 5},
        {"912 above", AT(option912), 0, 6, 0},
        {"916 three", AT(option916), 0, 3, 3},
        {"916 two", AT(option916), 0, 2, 0},
        {"filter valid", AT(filterSettings.valid), 0, 1, 1},
        {"filter valid 2", AT(filterSettings.valid), 0, 2, 0},
        {"filter length", AT(filterSettings.length), 0, 3212, 3212},
        {"filter length above", AT(filterSettings.length), 0, 5121, 0},
        {"filter length negative", AT(filterSettings.length), 0, -1, 0},
        {"resolution index (not merged)", AT(resolutionIndex), 0, 1, 0},
        {"N-up (not merged)", AT(nup), 0, 2, 0},
        {"6048 (not merged)", AT(reserved6048), -1, 5, -1},
    };
#undef AT
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        JobDevmode stored = Stored();
        // Set writes a LONG, so every field in the table is treated as 4 bytes at its offset;
        // stored and input differ in each row, so a kept value is told apart from a taken one.
        Set(&stored, c.offset, c.stored);
        Store(stored);
        JobDevmode input = Defaults();
        Set(&input, c.offset, c.input);
        JobDevmode record;
        // The document sheet's request merges the input; 1 means success.
        ASSERT_EQ(ProcessDevmode(&record, &input, printer_, kPrinter, nullptr,
                                 kDocumentSheetRequest.flags, kDocumentSheetRequest.tag),
                  1u);
        EXPECT_EQ(Get<LONG>(&record, c.offset), c.merged);
    }
}

TEST_F(Merge, TheFilterAreaIsTakenWholeWhateverItsLength) {
    Store(Stored());
    JobDevmode input = Defaults();
    input.dmPrivate.filterSettings.valid = 7;
    // Valid 7 and length 6000 are out of range: both come back as 0, while the area's bytes still
    // arrive whole.
    input.dmPrivate.filterSettings.length = 6000;
    std::memset(input.dmPrivate.filterSettings.area, 0x3C, kFilterSettingsAreaSize);
    JobDevmode record;
    ProcessDevmode(&record, &input, printer_, kPrinter, nullptr, kRenderJobRequest.flags,
                   kRenderJobRequest.tag);
    EXPECT_EQ(BytesOf(record.dmPrivate.filterSettings.area, kFilterSettingsAreaSize),
              std::vector<BYTE>(kFilterSettingsAreaSize, 0x3C));
    EXPECT_EQ(record.dmPrivate.filterSettings.length, 0u);
    EXPECT_EQ(record.dmPrivate.filterSettings.valid, 0);
}

// A public DEVMODE of another driver (no driver extra) with the members given.
std::vector<BYTE> ForeignDevmode(DWORD fields, SHORT orientation, SHORT paper, SHORT width,
                                 SHORT length, SHORT copies) {
    // Zero-initialized, so dmDriverExtra is 0 and there is no private part; dmSize is
    // sizeof(DEVMODEW), 220 bytes.
    DEVMODEW dm = {};
    dm.dmSpecVersion = DM_SPECVERSION;
    dm.dmDriverVersion = 0x100;
    dm.dmSize = sizeof dm;
    dm.dmFields = fields;
    dm.dmOrientation = orientation;
    dm.dmPaperSize = paper;
    dm.dmPaperWidth = width;
    dm.dmPaperLength = length;
    dm.dmCopies = copies;
    return BytesOf(&dm, sizeof dm);
}

TEST_F(Merge, AnotherDriversDevmodeGivesOnlyItsValidPublicMembers) {
    struct Case {
        const char* what;
        std::vector<BYTE> input;
        int tag;
        LONG orientation, paperId, paperWidth, paperLength, copies;
    };
    constexpr DWORD all = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES;
    // Columns are orientation, paper id, width, length and copies; 2, 276, 890, 1422 and 4 are
    // Stored()'s own values, so they mean the input member was refused. A custom size on paper 276
    // is taken only as a pair: 1561 by 1561 is taken, while a length of 1560 or a width of 1562
    // loses both. Paper 9 with a size is refused. dmCopies without DM_COPIES comes through with
    // tag 1 but not with tag 15.
    const Case cases[] = {
        {"nothing valid", ForeignDevmode(all, 3, 9, 1000, 2000, 31), 15, 2, 276, 890, 1422, 4},
        {"orientation and copies", ForeignDevmode(all, 1, 9, 0, 0, 5), 15, 1, 276, 890, 1422, 5},
        {"copies without DM_COPIES", ForeignDevmode(0, 1, 276, 1000, 2000, 5), 15, 2, 276, 890,
         1422, 4},
        {"copies without DM_COPIES, tag 1", ForeignDevmode(0, 1, 276, 1000, 2000, 5), 1, 2, 276,
         890, 1422, 5},
        {"negative copies", ForeignDevmode(all, 1, 276, 0, 0, -32768), 1, 1, 276, 890, 1422, 4},
        {"custom size", ForeignDevmode(all, 1, 276, 1000, 2000, 5), 15, 1, 276, 1000, 2000, 5},
        {"custom size at the extents", ForeignDevmode(all, 1, 276, 1561, 1561, 5), 15, 1, 276, 1561,
         1561, 5},
        {"custom length below", ForeignDevmode(all, 1, 276, 1000, 1560, 5), 15, 1, 276, 890, 1422,
         5},
        {"custom width above", ForeignDevmode(all, 1, 276, 1562, 2000, 5), 15, 1, 276, 890, 1422,
         5},
        {"A4 with a custom size", ForeignDevmode(all, 1, 9, 1000, 2000, 5), 15, 1, 276, 890, 1422,
         5},
        {"paper without DM_PAPERSIZE", ForeignDevmode(DM_ORIENTATION, 1, 276, 1000, 2000, 5), 15, 1,
         276, 890, 1422, 4},
    };
    // Stored once, since no case writes to the printer.
    Store(Stored());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        JobDevmode record;
        // Every case uses the same flags, so only the tag changes how dmCopies is handled.
        ProcessDevmode(&record, c.input.data(), printer_, kPrinter, nullptr,
                       kMergeInput | kCopyWholeRecord, c.tag);
        EXPECT_EQ(record.dmPrivate.orientation, c.orientation);
        EXPECT_EQ(record.dmPrivate.paperId, c.paperId);
        EXPECT_EQ(record.dmPrivate.paperWidth, c.paperWidth);
        EXPECT_EQ(record.dmPrivate.paperLength, c.paperLength);
        EXPECT_EQ(record.dmPrivate.copies, c.copies);
        // The foreign input has no private part, so zoom keeps the stored 150.
        EXPECT_EQ(record.dmPrivate.zoom, 150);  // no private field of a foreign DEVMODE
        // dmFields comes out the same whatever fields the input set.
        EXPECT_EQ(record.dmPublic.dmFields, 0x2F0Fu);
        EXPECT_EQ(record.dmPublic.dmCopies, c.copies);
    }
}

TEST_F(Merge, MembersBeyondTheInputsOwnSizeAreAbsent) {
    Store(Stored());
    // In DEVMODEW dmOrientation lies at bytes 76 to 77 and dmCopies at 88 to 89, so sizes 72 and
    // 76 end before the orientation, and 86 covers the orientation but not the copies.
    for (WORD size : {WORD{72}, WORD{76}, WORD{86}}) {
        SCOPED_TRACE(size);
        std::vector<BYTE> input = ForeignDevmode(DM_ORIENTATION | DM_COPIES, 1, 276, 0, 0, 5);
        Set(input.data(), offsetof(DEVMODEW, dmSize), size);
        // Keeps at least 72 bytes; cutting the vector to the declared size and returning spare
        // capacity leaves members past dmSize outside the buffer.
        input.resize(size < 72 ? 72 : size);
        input.shrink_to_fit();
        JobDevmode record;
        ProcessDevmode(&record, input.data(), printer_, kPrinter, nullptr, kRenderJobRequest.flags,
                       kRenderJobRequest.tag);
        // Orientation 1 is taken only at size 86; 2 is the stored value.
        EXPECT_EQ(record.dmPrivate.orientation, size > 76 ? 1 : 2);
        // DM_COPIES is set, but no size reaches dmCopies, so the stored 4 stays.
        EXPECT_EQ(record.dmPrivate.copies, 4);
    }
}

TEST_F(Merge, AnotherPrintersDevmodeGivesItsPrivateFieldsFromWindowsVistaOn) {
    Store(Stored());
    // Another printer's name, but still this driver's signature and private part.
    JobDevmode input = Defaults(u"Another printer");
    input.dmPrivate.zoom = 200;
    JobDevmode record;
    ProcessDevmode(&record, &input, printer_, kPrinter, nullptr, kRenderJobRequest.flags,
                   kRenderJobRequest.tag);
    EXPECT_EQ(record.dmPrivate.zoom, 200);
    OsVersionOverride xp(kWindowsXp);
    ProcessDevmode(&record, &input, printer_, kPrinter, nullptr, kRenderJobRequest.flags,
                   kRenderJobRequest.tag);
    // Under the XP override the other printer's private fields are refused and the stored zoom 150
    // remains.
    EXPECT_EQ(record.dmPrivate.zoom, 150);
}

TEST_F(Merge, EveryCallerGetsTheRecordPartsItAsksFor) {
    struct Case {
        const char* caller;
        DevmodeRequest request;
        size_t copied;              // bytes written to the output
        bool merged;                // the input's zoom arrived
        bool copiesWithoutTheFlag;  // the input's dmCopies arrived without DM_COPIES
    };
    // Requests copy 6216 bytes, the whole record, or 6056, leaving the last 160 bytes of the
    // buffer untouched.
    const Case cases[] = {
        {"rendering driver", kRenderJobRequest, 6216, true, true},
        {"DrvConvertDevMode", kConvertRequest, 6056, true, false},
        {"driver default", kDriverDefaultRequest, 6056, false, false},
        {"DrvDeviceCapabilities", kDeviceCapabilitiesRequest, 6216, true, false},
        {"DrvSplDeviceCaps", kSplDeviceCapsRequest, 6216, true, false},
        {"DrvDocumentPropertySheets", kDocumentPropertiesRequest, 6056, true, false},
        {"DrvQueryJobAttributes", kQueryJobAttributesRequest, 6216, true, false},
        {"document sheet", kDocumentSheetRequest, 6216, true, false},
        {"document sheet without input", kDocumentSheetDefaultsRequest, 6216, false, false},
        {"device sheet", kDeviceSheetRequest, 6216, false, false},
    };
    JobDevmode stored = Stored();
    Store(stored);
    JobDevmode input = Defaults();
    input.dmPrivate.zoom = 300;
    input.dmPublic.dmFields &= ~DM_COPIES;
    // Zoom 300 against the stored 150, and dmCopies 9 without DM_COPIES against the stored 4, show
    // for each row whether the input was merged and whether copies came through without the flag.
    input.dmPublic.dmCopies = 9;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caller);
        // With a null output and no flags, the call returns the size needed, 6216 bytes, whatever
        // the tag.
        EXPECT_EQ(ProcessDevmode(nullptr, &input, printer_, kPrinter, nullptr, 0, c.request.tag),
                  6216u);
        // The 0xEE fill lets the bytes past what the request copies be checked as untouched.
        std::vector<BYTE> output(7000, 0xEE);
        ASSERT_EQ(ProcessDevmode(output.data(), &input, printer_, kPrinter, nullptr,
                                 c.request.flags, c.request.tag),
                  1u);
        EXPECT_EQ(std::vector<BYTE>(output.begin() + c.copied, output.end()),
                  std::vector<BYTE>(7000 - c.copied, 0xEE));
        EXPECT_EQ(Get<LONG>(output.data(), offsetof(JobDevmode, dmPrivate.zoom)),
                  c.merged ? 300 : 150);
        EXPECT_EQ(Get<LONG>(output.data(), offsetof(JobDevmode, dmPrivate.copies)),
                  c.copiesWithoutTheFlag ? 9 : 4);
        EXPECT_EQ(Get<DWORD>(output.data(), offsetof(JobDevmode, dmPrivate.signature)),
                  kDevmodeSignature);
        // When the whole record is copied without merging, the output is exactly the stored
        // settings.
        if (c.copied == 6216 && !c.merged) {
            EXPECT_EQ(std::vector<BYTE>(output.begin(), output.begin() + 6216),
                      BytesOf(&stored, sizeof stored));
        }
    }
}

TEST_F(Merge, AnInputSmallerThanAPublicDevmodeGoesBackInItsOwnSizes) {
    std::vector<BYTE> input(156 + 6000);
    // 251 is prime, so the pattern does not repeat with any power-of-two period, and a shifted or
    // dropped byte shows up.
    for (size_t i = 0; i < input.size(); ++i) input[i] = static_cast<BYTE>(i % 251);
    Set<WORD>(input.data(), offsetof(DEVMODEW, dmSize), 156);
    Set<WORD>(input.data(), offsetof(DEVMODEW, dmDriverExtra), 6000);
    std::vector<BYTE> output(7000, 0xEE);
    ASSERT_EQ(ProcessDevmode(output.data(), input.data(), printer_, kPrinter, nullptr,
                             kConvertRequest.flags, kConvertRequest.tag),
              1u);
    std::vector<BYTE> expected = input;
    expected.resize(156 + 5836);
    // The public part keeps its 156 bytes and the private part comes back cut from 6000 to 5836,
    // 5992 bytes in all, with dmDriverExtra set to match.
    Set<WORD>(expected.data(), offsetof(DEVMODEW, dmDriverExtra), 5836);
    EXPECT_EQ(std::vector<BYTE>(output.begin(), output.begin() + expected.size()), expected);
    EXPECT_EQ(std::vector<BYTE>(output.begin() + expected.size(), output.end()),
              std::vector<BYTE>(7000 - expected.size(), 0xEE));
}

TEST_F(Merge, WithoutMemoryNothingIsBuiltAndTheOutputStaysAsItWas) {
    std::vector<BYTE> output(7000, 0xEE);
    size_t live = winplat::control::LiveMemoryBlocks();
    {
        // An allocation fails in this scope; the call must return 0 and leave the output as it
        // was.
        winplat::control::AllocationFailure failure(1);
        EXPECT_EQ(ProcessDevmode(output.data(), nullptr, printer_, kPrinter, nullptr,
                                 kDeviceSheetRequest.flags, kDeviceSheetRequest.tag),
                  0u);
    }
    EXPECT_EQ(output, std::vector<BYTE>(7000, 0xEE));
    // A normal call after the failing one; the live-block count from before both calls shows that
    // neither leaves a block behind.
    ProcessDevmode(output.data(), nullptr, printer_, kPrinter, nullptr, kDeviceSheetRequest.flags,
                   kDeviceSheetRequest.tag);
    EXPECT_EQ(winplat::control::LiveMemoryBlocks(), live);  // every block is returned
}

TEST_F(Merge, AMergedRecordStoredThroughTheSpoolerReadsBackTheSame) {
    Store(Stored());
    JobDevmode input = Defaults();
    input.dmPrivate.zoom = 250;
    input.dmPrivate.filterSettings.valid = 1;
    input.dmPrivate.filterSettings.length = 3212;
    std::memset(input.dmPrivate.filterSettings.area, 0x42, 3212);
    JobDevmode record;
    ProcessDevmode(&record, &input, printer_, kPrinter, nullptr, kDocumentSheetRequest.flags,
                   kDocumentSheetRequest.tag);
    record.printerData.copiesHandlerIndex = 0;
    // Stores the printer-wide part through the driver; the default DEVMODE is then set directly.
    ASSERT_EQ(WriteDevmodePrinterData(&record, printer_, kPrinter, nullptr), 1);
    winplat::control::SetDefaultDevmode(kPrinter, BytesOf(&record, kTravellingDevmodeSize));

    EXPECT_EQ(winplat::control::PrinterValue(kPrinter, kPrivateDevmodeValueName),
              BytesOf(&record.printerData, kPrinterDataSize));
    JobDevmode back = Read();
    // A merged record, once stored, reads back unchanged, so the merge's output is itself accepted
    // as stored settings.
    EXPECT_EQ(BytesOf(&back, sizeof back), BytesOf(&record, sizeof record));
}

TEST_F(Merge, StoringThePrinterWidePartNeedsFullAccess) {
    Store(Stored());
    HANDLE user = nullptr;
    // Level 2 access, not the full access of the fixture's handle, so the write must fail.
    ASSERT_EQ(OpenPrinterWithAccess(kPrinter, 2, &user), 1);
    JobDevmode record = Defaults();
    EXPECT_EQ(WriteDevmodePrinterData(&record, user, kPrinter, nullptr), 0);
    ClosePrinterHandle(user);
    // The stored 0 reads back, showing the refused write changed nothing.
    EXPECT_EQ(Read().printerData.nupHandlerIndex, 0);
}

TEST_F(Merge, NullArgumentsOfTheMergeAreReported) {
    // Creating the log folder turns logging on, so the null checks are written and can be read
    // back.
    DebugLog log(box_);
    JobDevmode record = Defaults();
    JobDevmode before = record;
    MergeDevmode(&record, nullptr, printer_, kPrinter, 1, 0);
    MergeDevmode(nullptr, &record, printer_, kPrinter, 1, 0);
    // Each null argument writes one NULL ERROR 02 text, and neither call changes the record passed
    // in.
    EXPECT_EQ(log.Text(), DebugLog::NullError(2) + DebugLog::NullError(2));
    EXPECT_EQ(BytesOf(&record, sizeof record), BytesOf(&before, sizeof before));
}

}  // namespace

}  // namespace common
