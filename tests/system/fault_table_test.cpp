// Real jobs through the real driver, filter module and libraries, with one fault injected in
// each: what the job gives (the card, its header alone, no device context, a failed job), that
// every global block, surface and palette made for it is released, and that the next job prints
// whole.
#include <winplat/control/gdi.h>
#include <winplat/control/memory.h>

#include <functional>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "card_printer.h"

namespace system_test {
namespace {

using winplat::control::EngineCall;
using winplat::control::JobState;

enum class Outcome { Card, HeaderAlone, NoDeviceContext, JobFailed };

const Block kRedBlock{{300, 400, 320, 420}, RGB(200, 30, 60)};

Outcome OutcomeOf(const JobResult& r) {
    if (!r.dcCreated) return Outcome::NoDeviceContext;
    if (r.state == JobState::Failed) return Outcome::JobFailed;
    return r.output.size() == kPage ? Outcome::Card : Outcome::HeaderAlone;
}

std::string Name(Outcome o) {
    switch (o) {
        case Outcome::Card:
            return "card";
        case Outcome::HeaderAlone:
            return "header alone";
        case Outcome::NoDeviceContext:
            return "no device context";
        case Outcome::JobFailed:
            return "job failed";
    }
    return "";
}

class Faults : public PrintCard {
  protected:
    struct Live {
        size_t blocks, surfaces, palettes;
        bool operator==(const Live&) const = default;
    };
    static Live Now() {
        return {winplat::control::LiveMemoryBlocks(), winplat::control::LiveSurfaces(),
                winplat::control::LivePalettes()};
    }

    // Prints one job with the fault set by `inject`, clears every fault, checks what is live
    // (besides what the fault itself keeps) and that the next job prints whole; returns the
    // faulty job's result.
    JobResult WithFault(const JobDevmode& devmode, const std::function<void()>& inject,
                        Live kept = {}) {
        Live before = Now();
        before.surfaces += kept.surfaces;
        before.palettes += kept.palettes;
        inject();
        JobResult result = PrintJob(devmode, {kRedBlock});
        winplat::control::FailAllocation(0);
        winplat::control::ClearEngineFaults();
        winplat::control::SetWriteFaults(kPrinter, {});
        EXPECT_EQ(Now(), before) << "live blocks, surfaces or palettes left by the job";
        ExpectWholeCard(Print(devmode, {kRedBlock}));
        return result;
    }

    void ExpectWholeCard(const std::vector<BYTE>& out) {
        ASSERT_EQ(out.size(), kPage);
        EXPECT_EQ(out[0], 0x01);
        if (surfaceWidth == 1051) {
            EXPECT_EQ(PagePixel(out, 0, 305, 405), (std::vector<BYTE>{200, 30, 60}));
        }
    }
};

struct FaultCase {
    const char* name;
    LONG zoom;  // 200 bands the page
    std::function<void()> inject;
    Outcome outcome;
    std::optional<size_t> written;  // the bytes that reach the job, when not a whole card
    // A delete that fails leaves its object with the engine: the one surface or palette kept.
    size_t keptSurfaces = 0, keptPalettes = 0;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

void Engine(EngineCall call, unsigned skip = 0, unsigned count = 1) {
    winplat::control::FailEngineCall(call, skip, count);
}

void Writes(const winplat::control::WriteFaults& faults) {
    winplat::control::SetWriteFaults(kPrinter, faults);
}

winplat::control::WriteFaults FailAt(uint64_t byte) {
    winplat::control::WriteFaults f;
    f.failAtByte = byte;
    return f;
}

winplat::control::WriteFaults Partial(DWORD bytes) {
    winplat::control::WriteFaults f;
    f.maxBytesPerCall = bytes;
    return f;
}

const FaultCase kCases[] = {
    {"BandBitmapRetried", 100, [] { Engine(EngineCall::CreateBitmap); }, Outcome::Card, {}},
    {"NoBandBitmapAtAll",
     100,
     [] { Engine(EngineCall::CreateBitmap, 0, 1000); },
     Outcome::NoDeviceContext,
     {}},
    {"BitmapAssociationRetried",
     100,
     [] { Engine(EngineCall::AssociateSurface); },
     Outcome::Card,
     {}},
    {"DeviceSurfaceAssociation",
     100,
     [] { Engine(EngineCall::AssociateSurface, 1); },
     Outcome::NoDeviceContext,
     {}},
    {"LockSurfaceRetried", 100, [] { Engine(EngineCall::LockSurface); }, Outcome::Card, {}},
    {"DeviceSurfaceRetried",
     100,
     [] { Engine(EngineCall::CreateDeviceSurface); },
     Outcome::Card,
     {}},
    {"MarkBandingSurface",
     200,
     [] { Engine(EngineCall::MarkBandingSurface); },
     Outcome::NoDeviceContext,
     {}},
    {"EraseSurface", 100, [] { Engine(EngineCall::EraseSurface); }, Outcome::Card, {}},
    {"DeleteSurface", 100, [] { Engine(EngineCall::DeleteSurface); }, Outcome::Card, {}, 1},
    {"DeletePalette", 100, [] { Engine(EngineCall::DeletePalette); }, Outcome::Card, {}, 0, 1},
    {"Palette", 100, [] { Engine(EngineCall::CreatePalette); }, Outcome::NoDeviceContext, {}},
    {"PartialWrites", 100, [] { Writes(Partial(1000)); }, Outcome::Card, {}},
    {"WriteFailsInTheHeader", 100, [] { Writes(FailAt(10)); }, Outcome::JobFailed, 10},
    {"WriteFailsInTheRaster", 100, [] { Writes(FailAt(100000)); }, Outcome::JobFailed, 100000},
};

class FaultTable : public Faults, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultTable, GivesItsResultReleasesEverythingAndTheNextJobPrints) {
    const FaultCase& c = GetParam();
    const JobResult r = WithFault(Devmode(DMORIENT_PORTRAIT, c.zoom), c.inject,
                                  {0, c.keptSurfaces, c.keptPalettes});
    EXPECT_EQ(Name(OutcomeOf(r)), Name(c.outcome));
    if (c.outcome == Outcome::Card) ExpectWholeCard(r.output);
    if (c.written) {
        EXPECT_EQ(r.output.size(), *c.written);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FaultTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A job that brings no DEVMODE prints with the printer's stored settings: its default DEVMODE
// and its "Private DevMode" printer data, both read. When they cannot be read, the job prints
// with the built-in defaults and leaves nothing behind. The defaults print in landscape, so the
// stored settings are portrait ones.
class StoredSettings : public Faults {
  protected:
    // Stores `record` as the printer's settings: its default DEVMODE cut to `devmodeSize` and
    // its printer data cut or grown to `dataSize`.
    static void Store(const JobDevmode& record, size_t devmodeSize = kTravellingDevmodeSize,
                      size_t dataSize = kPrinterDataSize) {
        const auto* bytes = reinterpret_cast<const BYTE*>(&record);
        winplat::control::SetDefaultDevmode(kPrinter, {bytes, bytes + devmodeSize});
        std::vector<BYTE> data(bytes + kTravellingDevmodeSize, bytes + kJobDevmodeSize);
        data.resize(dataSize);
        winplat::control::SetPrinterValue(kPrinter, u"Private DevMode", REG_BINARY, data);
    }
};

TEST_F(StoredSettings, TurnTheCardOfAJobWithoutDevmode) {
    const std::vector<BYTE> defaults = PrintJob(nullptr, {kRedBlock}).output;
    const int defaultWidth = surfaceWidth;
    Store(Devmode(DMORIENT_PORTRAIT, 100));
    const JobResult stored = PrintJob(nullptr, {kRedBlock});
    EXPECT_EQ(stored.state, JobState::Done);
    EXPECT_LT(surfaceWidth, surfaceHeight);
    EXPECT_NE(surfaceWidth, defaultWidth);
    EXPECT_NE(stored.output, defaults);
}

struct UnreadableCase {
    const char* name;
    size_t devmodeSize, dataSize;
};

void PrintTo(const UnreadableCase& c, std::ostream* os) {
    *os << c.name;
}

// Printer data larger than the record's part cannot be read whole (more data than the buffer
// holds); shorter data is not a whole part; a default DEVMODE shorter than its own sizes is
// none at all.
const UnreadableCase kUnreadable[] = {
    {"PrinterDataTooLarge", kTravellingDevmodeSize, kPrinterDataSize + 1},
    {"PrinterDataShort", kTravellingDevmodeSize, kPrinterDataSize - 1},
    {"NoPrinterData", kTravellingDevmodeSize, 0},
    {"DefaultDevmodeCut", kTravellingDevmodeSize - 1, kPrinterDataSize},
};

class UnreadableStoredSettings : public StoredSettings,
                                 public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableStoredSettings, LeaveTheJobTheBuiltInDefaults) {
    const std::vector<BYTE> defaults = PrintJob(nullptr, {kRedBlock}).output;
    const int defaultWidth = surfaceWidth;
    Store(Devmode(DMORIENT_PORTRAIT, 100), GetParam().devmodeSize, GetParam().dataSize);
    const Live before = Now();
    const JobResult r = PrintJob(nullptr, {kRedBlock});
    EXPECT_EQ(Now(), before) << "live blocks, surfaces or palettes left by the job";
    EXPECT_EQ(r.state, JobState::Done);
    EXPECT_EQ(surfaceWidth, defaultWidth);
    EXPECT_EQ(r.output, defaults);
    ExpectWholeCard(r.output);
}

INSTANTIATE_TEST_SUITE_P(Stored, UnreadableStoredSettings, ::testing::ValuesIn(kUnreadable),
                         [](const auto& info) { return std::string(info.param.name); });

// Every global allocation of a job with stored settings fails in turn. A job that prints gives
// the stored settings' card, or the built-in defaults' card when the failed allocation was the
// stored record's read; at least one does the latter.
TEST_F(StoredSettings, AFailedAllocationInTheirReadLeavesTheBuiltInDefaults) {
    const std::vector<BYTE> defaults = PrintJob(nullptr, {kRedBlock}).output;
    Store(Devmode(DMORIENT_PORTRAIT, 100));
    const size_t first = winplat::control::AllocationCalls();
    const std::vector<BYTE> stored = PrintJob(nullptr, {kRedBlock}).output;
    const size_t calls = winplat::control::AllocationCalls() - first;
    size_t printedWithDefaults = 0;
    for (size_t n = 1; n <= calls; ++n) {
        SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(calls));
        const Live before = Now();
        JobResult r;
        {
            winplat::control::AllocationFailure fault(static_cast<int>(n));
            r = PrintJob(nullptr, {kRedBlock});
        }
        EXPECT_EQ(Now(), before) << "live blocks, surfaces or palettes left by the job";
        EXPECT_NE(OutcomeOf(r), Outcome::JobFailed);
        if (OutcomeOf(r) != Outcome::Card) continue;
        EXPECT_TRUE(r.output == stored || r.output == defaults);
        if (r.output == defaults) ++printedWithDefaults;
    }
    EXPECT_GE(printedWithDefaults, 1u);
}

// Every global allocation of a job fails in turn: the device record, the DEVMODE merge, the
// surface buffers, the filter module's open and its region band. Whatever fails, the job ends
// in one of the results a failure can give and leaves nothing behind.
class EveryAllocation : public Faults, public ::testing::WithParamInterface<LONG> {};

TEST_P(EveryAllocation, FailsInTurnAndLeavesNothingBehind) {
    const JobDevmode devmode = Devmode(DMORIENT_PORTRAIT, GetParam());
    const size_t first = winplat::control::AllocationCalls();
    PrintJob(devmode, {kRedBlock});
    const size_t calls = winplat::control::AllocationCalls() - first;
    ASSERT_GT(calls, 0u);
    for (size_t n = 1; n <= calls; ++n) {
        SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(calls));
        const JobResult r =
            WithFault(devmode, [n] { winplat::control::FailAllocation(static_cast<int>(n)); });
        EXPECT_NE(OutcomeOf(r), Outcome::JobFailed);
    }
}

// Zoom 100 prints the page whole, 80 through a region of it, 200 in bands.
INSTANTIATE_TEST_SUITE_P(Zoom, EveryAllocation, ::testing::Values(100, 80, 200));

}  // namespace
}  // namespace system_test
