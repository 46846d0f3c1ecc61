// Printer and document events, driver upgrades, print queries and the colour profile.
#include <DevmodeMerge.h>

#include "ui_driver.h"

namespace ui_test {
namespace {

using SpoolerEvents = UiDriver;

// The printer-wide part of the default job DEVMODE as raw bytes, to compare with what
// initialisation stores under the private value.
std::vector<BYTE> DefaultPrinterWideSettings() {
    const JobDevmode defaults = Devmode();
    return Bytes(&defaults.printerData, kPrinterDataSize);
}

TEST_F(SpoolerEvents, EventsOneToEightSucceedAndOthersAreInvalid) {
    // Covers -1 and 0 below and 9 and 10 above the valid range 1..8, so both edges are checked.
    for (INT event = -1; event <= 10; ++event) {
        SCOPED_TRACE(event);
        // Cleared first so that a stale ERROR_INVALID_PARAMETER cannot pass the check for an
        // invalid event.
        SetLastError(0);
        const bool valid = event >= 1 && event <= 8;
        EXPECT_EQ(api.printerEvent(const_cast<LPWSTR>(kPrinter), event, 0, 0),
                  valid ? TRUE : FALSE);
        if (!valid) {
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        }
    }
}

TEST_F(SpoolerEvents, InitialisingStoresTheDefaultPrinterWideSettingsOverAStoredOne) {
    // The stored record has its copies-handler index set to 0; after initialisation the stored
    // bytes must equal the defaults', not this record's.
    JobDevmode stored = Devmode([](JobDevmode& r) { r.printerData.copiesHandlerIndex = 0; });
    Install({}, &stored);
    ASSERT_TRUE(api.printerEvent(const_cast<LPWSTR>(kPrinter), PRINTER_EVENT_INITIALIZE, 0, 0));
    EXPECT_EQ(winplat::control::PrinterValue(kPrinter, common::kPrivateDevmodeValueName),
              DefaultPrinterWideSettings());
}

TEST_F(SpoolerEvents, OnlyInitialisingWritesAnything) {
    Install();
    // A one-byte marker: it is still there afterwards only if none of the events wrote the value.
    winplat::control::SetPrinterValue(kPrinter, common::kPrivateDevmodeValueName, REG_BINARY, {1});
    // Every valid event except PRINTER_EVENT_INITIALIZE (3).
    for (INT event : {1, 2, 4, 5, 6, 7, 8})
        EXPECT_TRUE(api.printerEvent(const_cast<LPWSTR>(kPrinter), event, 0, 0));
    EXPECT_EQ(winplat::control::PrinterValue(kPrinter, common::kPrivateDevmodeValueName),
              std::vector<BYTE>{1});
}

TEST_F(SpoolerEvents, InitialisingSucceedsWhenThePrinterCannotBeOpened) {
    // With administer access withheld the event cannot open the printer; it must still return TRUE
    // and leave the marker untouched.
    Install([](winplat::control::PrinterSetup& s) { s.grantsAdminister = false; });
    winplat::control::SetPrinterValue(kPrinter, common::kPrivateDevmodeValueName, REG_BINARY, {1});
    // The installed name, an unknown name and a null name all end the same way: success, nothing
    // written.
    for (LPCWSTR name : {kPrinter, u"No such printer", static_cast<LPCWSTR>(nullptr)})
        EXPECT_TRUE(api.printerEvent(const_cast<LPWSTR>(name), PRINTER_EVENT_INITIALIZE, 0, 0));
    EXPECT_EQ(winplat::control::PrinterValue(kPrinter, common::kPrivateDevmodeValueName),
              std::vector<BYTE>{1});
}

// Without a name there is no printer to initialise, even where the printer could be opened: the
// event tries to open nothing (the last error stays as it was) and writes nothing.
TEST_F(SpoolerEvents, InitialisingWithoutANameOpensNothing) {
    Install();
    winplat::control::SetPrinterValue(kPrinter, common::kPrivateDevmodeValueName, REG_BINARY, {1});
    SetLastError(ERROR_SUCCESS);
    EXPECT_TRUE(api.printerEvent(nullptr, PRINTER_EVENT_INITIALIZE, 0, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(winplat::control::PrinterValue(kPrinter, common::kPrivateDevmodeValueName),
              std::vector<BYTE>{1});
}

TEST_F(SpoolerEvents, DocumentEventsAreUnsupported) {
    // From 0 up to 4000, no escape is handled.
    for (INT escape : {0, 1, 2, 5, 14, 4000})
        EXPECT_EQ(api.documentEvent(Printer(), nullptr, escape, 0, nullptr, 0, nullptr),
                  DOCUMENTEVENT_UNSUPPORTED);
}

TEST_F(SpoolerEvents, UpgradesNeedTheirRecordAtLevelOneOrTwo) {
    DRIVER_UPGRADE_INFO_1 upgrade{const_cast<LPWSTR>(kPrinter), nullptr};
    // A level outside 1..2 or a missing record fails with ERROR_INVALID_PARAMETER; the record's
    // content is the same in every case.
    struct Case {
        DWORD level;
        bool record;
        BOOL result;
    } cases[] = {{1, true, TRUE},  {2, true, TRUE},   {0, true, FALSE},
                 {3, true, FALSE}, {1, false, FALSE}, {2, false, FALSE}};
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_EQ(
            api.upgradePrinter(c.level, c.record ? reinterpret_cast<LPBYTE>(&upgrade) : nullptr),
            c.result);
        if (!c.result) {
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        }
    }
}

TEST_F(SpoolerEvents, EveryJobIsPrintable) {
    // A non-zero start value, so the check below shows that the call writes 0 rather than leaving
    // it.
    DWORD resource = 99;
    EXPECT_TRUE(api.devQueryPrint(Printer(), nullptr, &resource));
    EXPECT_EQ(resource, 0u);
    // A null resource pointer is accepted as well.
    EXPECT_TRUE(api.devQueryPrint(Printer(), nullptr, nullptr));
    DEVQUERYPRINT_INFO query{};
    query.cbSize = sizeof query;
    // Preset so the check below can tell that the extended query leaves cchNeeded untouched.
    query.cchNeeded = 77;
    EXPECT_TRUE(api.devQueryPrintEx(&query));
    EXPECT_EQ(query.cchNeeded, 77u);
}

TEST_F(SpoolerEvents, NoColourProfileIsOffered) {
    SetLastError(0);
    // Every pointer is null and the size is 0; the call fails with ERROR_NOT_SUPPORTED all the
    // same.
    EXPECT_FALSE(
        api.queryColorProfile(Printer(), nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
}

}  // namespace
}  // namespace ui_test
