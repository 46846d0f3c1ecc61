// Job attributes: who performs N-up, page order and copies, level by level and by OS code.
#include <winplat/control/memory.h>
#include <winplat/control/os_version.h>

#include <cstring>
#include <optional>

#include "ui_driver.h"

namespace ui_test {
namespace {

using winplat::control::OsVersion;
using winplat::control::OsVersionOverride;

// The version that LevelCase entries with newSystem false install through OsVersionOverride; under
// it, level 4 is expected to leave the five extra fields at the sentinel.
const OsVersion kWindowsXp{5, 1, 2600, VER_PLATFORM_WIN32_NT, 3, 0, VER_NT_WORKSTATION};
// Four 0xA5 bytes, the pattern Filled writes, so a field still equal to this was not written by
// the query.
constexpr DWORD kSentinel = 0xA5A5A5A5;

// The printer's stored settings and the print processor's copy count of one case.
struct Job {
    LONG copies = 1;
    LONG collate = 0;
    LONG nup = 1;
    LONG nupBorder = 0;
    LONG pageOrder = 0;
    LONG booklet = 0;
    LONG nupIndex = 1;  // handler indexes of the printer-wide part
    LONG pageOrderIndex = 1;
    LONG copiesIndex = 1;
    // Prepare writes this to the print processor's dwNumberOfCopies; cases lower it to 10, 5 or 3
    // to compare it with the requested copies.
    DWORD processorCopies = 9999;
};

// Fixture shared by the job-attribute tests: Prepare installs a case's printer, Query calls the
// API under test on that printer, and Filled gives the output buffer that lets untouched fields be
// recognised.
class JobAttributes : public UiDriver {
  protected:
    // Installs the printer with the job's stored settings and returns the application's DEVMODE.
    JobDevmode Prepare(const Job& job) {
        // The stored DEVMODE carries both the job's private settings and the handler indexes in
        // printerData; Install below makes it the printer's record.
        JobDevmode stored = Devmode([&](JobDevmode& r) {
            r.dmPrivate.copies = job.copies;
            r.dmPrivate.collate = job.collate;
            r.dmPrivate.nup = job.nup;
            r.dmPrivate.nupBorder = job.nupBorder;
            r.dmPrivate.pageOrder = job.pageOrder;
            r.dmPrivate.booklet = job.booklet;
            r.printerData.nupHandlerIndex = job.nupIndex;
            r.printerData.pageOrderHandlerIndex = job.pageOrderIndex;
            r.printerData.copiesHandlerIndex = job.copiesIndex;
        });
        // Only the print processor's copy capability is changed here; every other part of the
        // setup is left as Install builds it.
        Install(
            [&](winplat::control::PrinterSetup& s) {
                s.printProcCaps->dwNumberOfCopies = job.processorCopies;
            },
            &stored);
        // Only the private copy count is carried into the returned DEVMODE, so N-up, collate, page
        // order and booklet reach the query only through the record installed above.
        return Devmode([&](JobDevmode& r) { r.dmPrivate.copies = job.copies; });
    }

    // The output buffer is always a whole ATTRIBUTE_INFO_4, whatever the level, so the tests can
    // see how far a lower level writes. A null devmode is passed on as nullptr.
    BOOL Query(JobDevmode* devmode, DWORD level, ATTRIBUTE_INFO_4& info) {
        return api.queryJobAttributes(Printer(), devmode ? &devmode->dmPublic : nullptr, level,
                                      reinterpret_cast<LPBYTE>(&info));
    }

    // Every byte is 0xA5, so any DWORD field the query leaves alone reads back as kSentinel, and
    // the level test can find the first byte that was not written.
    static ATTRIBUTE_INFO_4 Filled() {
        ATTRIBUTE_INFO_4 info;
        std::memset(&info, 0xA5, sizeof info);
        return info;
    }
};

// result is the expected return value; jobCopies and driverCopies are the expected
// dwJobNumberOfCopies and dwDrvNumberOfCopies.
struct CopiesCase {
    const char* name;
    Job job;
    BOOL result;
    DWORD jobCopies, driverCopies;
    SHORT collateAfter;  // the application's dmCollate afterwards
};

TEST_F(JobAttributes, CopiesGoToThePrintProcessorThePrinterOrNobody) {
    // No case produces this value, so a collateAfter equal to kLeft shows that the query left
    // dmCollate unwritten.
    constexpr SHORT kLeft = 77;  // dmCollate as the application set it
    // Traced from the table: 5 uncollated copies with a processor limit of 10 give 5 and 30;
    // collated they give 5 and 1 and set dmCollate to 1. A handler index of 9 succeeds but writes
    // nothing. All three indexes at 0 answer FALSE and also write nothing.
    const CopiesCase cases[] = {
        {"uncollated, the driver makes up to 30",
         {.copies = 5, .processorCopies = 10},
         TRUE,
         5,
         30,
         0},
        {"collated, the processor repeats the job",
         {.copies = 5, .collate = 1, .processorCopies = 10},
         TRUE,
         5,
         1,
         1},
        {"the processor makes as many", {.copies = 5, .processorCopies = 5}, TRUE, 5, 5, 0},
        {"the processor makes fewer", {.copies = 5, .processorCopies = 3}, TRUE, 5, 5, 0},
        {"one copy", {.copies = 1, .collate = 1}, TRUE, 1, 1, 1},
        {"the printer makes them", {.copies = 4, .collate = 1, .copiesIndex = 0}, TRUE, 4, 4, 1},
        {"an unknown handler leaves them",
         {.copies = 4, .copiesIndex = 9},
         TRUE,
         kSentinel,
         kSentinel,
         kLeft},
        {"nobody but the driver",
         {.copies = 4, .nupIndex = 0, .pageOrderIndex = 0, .copiesIndex = 0},
         FALSE,
         kSentinel,
         kSentinel,
         kLeft},
    };
    for (const CopiesCase& c : cases) {
        SCOPED_TRACE(c.name);
        JobDevmode devmode = Prepare(c.job);
        // Set after Prepare, so any other value seen afterwards was written by the query.
        devmode.dmPublic.dmCollate = kLeft;
        // A fresh sentinel buffer for each case, so a value left by the previous case cannot
        // satisfy the checks.
        ATTRIBUTE_INFO_4 info = Filled();
        EXPECT_EQ(Query(&devmode, 1, info), c.result);
        EXPECT_EQ(info.dwJobNumberOfCopies, c.jobCopies);
        EXPECT_EQ(info.dwDrvNumberOfCopies, c.driverCopies);
        EXPECT_EQ(devmode.dmPublic.dmCollate, c.collateAfter);
    }
}

struct LayoutCase {
    const char* name;
    Job job;
    DWORD appNup;  // the application's dmNup
    // Expected dwJobNumberOfPagesPerSide, dwNupBorderFlags and dwJobPageOrderFlags.
    DWORD jobPages, border, jobOrder;
};

TEST_F(JobAttributes, NupAndPageOrderFollowTheRecordAndTheProcessorsOffer) {
    // From the table: a record N-up of 4 with nupBorder 1 gives border flags 0, and 1 without
    // borders. N-up 3 or 0, an application dmNup of 2, and handler indexes of 0 all fall back to
    // one page. pageOrder 1 gives REVERSE_PRINT.
    const LayoutCase cases[] = {
        {"one page per side", {}, 1, 1, 1, 0},
        {"four, offered, with borders", {.nup = 4, .nupBorder = 1}, 1, 4, 0, 0},
        {"four, offered, no borders", {.nup = 4}, 1, 4, 1, 0},
        {"three is not offered", {.nup = 3, .nupBorder = 1}, 1, 1, 1, 0},
        {"zero", {.nup = 0}, 1, 1, 1, 0},
        {"the application asks one up", {.nup = 4}, 2, 1, 1, 0},
        {"reverse order, offered", {.pageOrder = 1}, 1, 1, 1, REVERSE_PRINT},
        {"booklet without duplex", {.booklet = 1}, 1, 1, 1, 0},
        {"not performed",
         {.nup = 4, .pageOrder = 1, .nupIndex = 0, .pageOrderIndex = 0},
         1,
         1,
         1,
         0},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        JobDevmode devmode = Prepare(c.job);
        devmode.dmPublic.dmNup = c.appNup;
        ATTRIBUTE_INFO_4 info = Filled();
        EXPECT_TRUE(Query(&devmode, 1, info));
        EXPECT_EQ(info.dwJobNumberOfPagesPerSide, c.jobPages);
        // Across every layout case, the driver side is expected to do no N-up and no page
        // reordering.
        EXPECT_EQ(info.dwDrvNumberOfPagesPerSide, 1u);
        EXPECT_EQ(info.dwNupBorderFlags, c.border);
        EXPECT_EQ(info.dwJobPageOrderFlags, c.jobOrder);
        EXPECT_EQ(info.dwDrvPageOrderFlags, 0u);
    }
}

struct LevelCase {
    DWORD level;
    bool newSystem;
    // Offset from which every byte must still be 0xA5: 28 for level 1, 32 for level 2, 36 for
    // level 3, 56 for level 4.
    size_t bytesWritten;
    bool extras;  // the level-4 values set by the rules
};

TEST_F(JobAttributes, EachLevelWritesItsOwnFieldsAndNoMore) {
    // Levels 5 and 0 still succeed and write as far as level 1. On the old system, level 4 may
    // change bytes up to 56, but the five extras are checked to keep the sentinel.
    const LevelCase cases[] = {
        {1, true, 28, false},  {2, true, 32, false}, {3, true, 36, false}, {4, true, 56, true},
        {4, false, 56, false}, {5, true, 28, false}, {0, true, 28, false},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " new " << c.newSystem);
        std::optional<OsVersionOverride> xp;
        // The override lives in the optional until the end of the loop body, so it covers this
        // case's Prepare and Query only.
        if (!c.newSystem) xp.emplace(kWindowsXp);
        JobDevmode devmode = Prepare({.copies = 2});
        // Distinct values, so the level-3 fields can be seen to come from the application's
        // DEVMODE.
        devmode.dmPublic.dmPrintQuality = 123;
        devmode.dmPublic.dmYResolution = 456;
        ATTRIBUTE_INFO_4 info = Filled();
        ASSERT_TRUE(Query(&devmode, c.level, info));
        std::vector<BYTE> bytes = Bytes(&info, sizeof info);
        // Streams the failing byte index, so an overrun shows how far it went.
        for (size_t i = c.bytesWritten; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], 0xA5) << i;
        if (c.bytesWritten >= 32) {
            EXPECT_EQ(info.dwColorOptimization, 0u);
        }
        if (c.bytesWritten >= 36) {
            EXPECT_EQ(info.dmPrintQuality, 123);
            EXPECT_EQ(info.dmYResolution, 456);
        }
        if (c.level != 4) continue;
        const DWORD extras[] = {info.dwDuplexFlags, info.dwNupDirection, info.dwBookletFlags,
                                info.dwScalingPercentX, info.dwScalingPercentY};
        // The expected values come from the rules on the new system; on the old one all five stay
        // kSentinel.
        const std::vector<DWORD> expected =
            c.extras ? std::vector<DWORD>{2, 1, 0, 100, 100} : std::vector<DWORD>(5, kSentinel);
        EXPECT_EQ(std::vector<DWORD>(std::begin(extras), std::end(extras)), expected);
    }
}

TEST_F(JobAttributes, WithoutADevmodeThePublicValuesComeFromTheRecord) {
    // Same settings as the collated copies case, so without a DEVMODE the copies are expected to
    // split the same way, 5 and 1.
    Prepare({.copies = 5, .collate = 1, .processorCopies = 10});
    ATTRIBUTE_INFO_4 info = Filled();
    ASSERT_TRUE(Query(nullptr, 3, info));
    const JobDevmode defaults = Devmode();
    EXPECT_EQ(info.dmPrintQuality, defaults.dmPublic.dmPrintQuality);
    EXPECT_EQ(info.dmYResolution, defaults.dmPublic.dmYResolution);
    EXPECT_EQ(info.dwJobNumberOfCopies, 5u);
    EXPECT_EQ(info.dwDrvNumberOfCopies, 1u);
}

TEST_F(JobAttributes, AShortDevmodeIsReadAndWrittenOnlyWithinItsSize) {
    Prepare({.copies = 5, .collate = 1, .nup = 4, .processorCopies = 10});
    // A DEVMODE of an older version ends before dmNup: its N-up value is the record's.
    constexpr WORD kOldSize = offsetof(DEVMODEW, dmNup);
    JobDevmode whole = Devmode([](JobDevmode& r) { r.dmPrivate.copies = 5; });
    // The vector holds only the first kOldSize bytes, so the query is given a buffer exactly as
    // long as dmSize says.
    std::vector<BYTE> old = Bytes(&whole, kOldSize);
    auto* devmode = reinterpret_cast<PDEVMODEW>(old.data());
    devmode->dmSize = kOldSize;
    devmode->dmDriverExtra = 0;
    ATTRIBUTE_INFO_4 info = Filled();
    ASSERT_TRUE(api.queryJobAttributes(Printer(), devmode, 1, reinterpret_cast<LPBYTE>(&info)));
    EXPECT_EQ(info.dwJobNumberOfPagesPerSide, 4u);
    // dmCollate lies inside the short size, so the query is still expected to write the record's
    // collate into it.
    EXPECT_EQ(devmode->dmCollate, 1);
}

TEST_F(JobAttributes, FailuresAnswerFalse) {
    JobDevmode devmode = Prepare({});
    ATTRIBUTE_INFO_4 info = Filled();
    // A null output buffer fails with ERROR_INVALID_PARAMETER. The null printer handle below only
    // has to answer FALSE.
    EXPECT_FALSE(api.queryJobAttributes(Printer(), &devmode.dmPublic, 1, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(
        api.queryJobAttributes(nullptr, &devmode.dmPublic, 1, reinterpret_cast<LPBYTE>(&info)));
    {
        // The first allocation reads the printer's name, the second is the work record.
        winplat::control::AllocationFailure fail(2);
        EXPECT_FALSE(Query(&devmode, 1, info));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    }
    // A raw-only printer answers FALSE, and so does a printer reinstalled without print processor
    // capabilities.
    winplat::control::SetPrinterAttributes(kPrinter, PRINTER_ATTRIBUTE_RAW_ONLY);
    EXPECT_FALSE(Query(&devmode, 1, info));
    Install([](winplat::control::PrinterSetup& s) { s.printProcCaps.reset(); });
    EXPECT_FALSE(Query(&devmode, 1, info));
}

}  // namespace
}  // namespace ui_test
