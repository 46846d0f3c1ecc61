// A page's way to the printer with a fake colour filter module: what each failing filter call
// leaves behind (traces, error-code log, the message, the header without its raster), the
// region the filter works on, and the printer writer's failures.
#include <gtest/gtest.h>
#include <winplat/control/debug_output.h>
#include <winplat/control/messages.h>
#include <winplat/control/spooler.h>
#include <winplat/control/sync.h>

#include <DriverProcess.h>

#include <fstream>
#include <optional>

#include "driver_harness.h"
#include "fake_filter.h"
#include "Hooks.h"

namespace render {

namespace {

// kHeader is the header's byte count, and kPage is that header plus one 1050 by 1680 page at three
// bytes a pixel: 22 + 1050 × 1680 × 3 = 5292022.
constexpr size_t kHeader = 22;
constexpr size_t kPage = 5292022;
constexpr char16_t kErrorLog[] = u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\Q417ERR.log";

// The code in the error-code log, or nothing when there is no log.
std::optional<int> LoggedCode(const winplat::control::Sandbox& box) {
    // A missing log file gives nullopt, which is what the cases without a logged code expect.
    std::ifstream in(box.HostPath(kErrorLog), std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    // A log of any other size yields -1, which no case expects, so it fails the comparison instead
    // of being parsed.
    if (bytes.size() != 256) return -1;
    std::string text;  // the record's 26 characters, as ASCII
    // Takes the first byte of each of the first 26 two-byte units, then reads the code with
    // std::stoi from the 21st character on; text there that is not a number makes stoi throw.
    for (size_t i = 0; i < 26; ++i) text += bytes[2 * i];
    return std::stoi(text.substr(20));
}

// settingsValid goes into the job's filter settings; traces are the debug output expected in
// order; logged is the expected log code; rasterWritten chooses between a full page with no
// message and the header alone with the error message; calls are the filter entry points expected
// in order.
struct FailureCase {
    const char* name;
    FakeFilterScript script;
    bool settingsValid;
    std::vector<std::u16string> traces;
    std::optional<int> logged;
    bool rasterWritten;
    std::vector<std::string> calls;
};

// The calls when the failure comes at do or endpage: the pass runs to its end, and without valid
// settings there is no preference call.
const std::vector<std::string> kWholePass = {"open",    "initpage", "startpage", "do",
                                             "endpage", "close",    "disposPtr"};

// The member pointer picks which call's answer is scripted; every other answer keeps the script's
// default.
FakeFilterScript Failing(FilterAnswer FakeFilterScript::*call, int32_t result, int16_t code) {
    FakeFilterScript s;
    s.*call = {result, code};
    return s;
}

// An open failure stops at once with no log; failures at preference, initpage or startpage go
// straight to close and disposPtr; later failures finish the pass. When two calls fail, both
// traces appear and the log holds the later code.
const FailureCase kFailures[] = {
    {"AllSucceed",
     {},
     true,
     {},
     std::nullopt,
     true,
     {"open", "preference", "initpage", "startpage", "do", "endpage", "close", "disposPtr"}},
    {"OpenFails",
     {false, 1007},
     false,
     {u"....Error Open DLL", u"\r\n"},
     std::nullopt,
     false,
     {"open"}},
    {"PreferenceFails",
     Failing(&FakeFilterScript::preference, 0, 1106),
     true,
     {u"....Error Set Parameter", u"\r\n"},
     1106,
     false,
     {"open", "preference", "close", "disposPtr"}},
    {"InitpageFails",
     Failing(&FakeFilterScript::initpage, 0, 1005),
     false,
     {u"....Error Init Page", u"\r\n"},
     1005,
     false,
     {"open", "initpage", "close", "disposPtr"}},
    {"StartpageFails",
     Failing(&FakeFilterScript::startpage, 0, 1006),
     false,
     {u"....Error Start Page", u"\r\n"},
     1006,
     false,
     {"open", "initpage", "startpage", "close", "disposPtr"}},
    {"DoFails",
     Failing(&FakeFilterScript::filterDo, 0, 1000),
     false,
     {u"....Error Do Filter", u"\r\n"},
     1000,
     false,
     kWholePass},
    {"EndpageFails",
     Failing(&FakeFilterScript::endpage, 0, 1006),
     false,
     {u"....Error End Page", u"\r\n"},
     1006,
     false,
     kWholePass},
    {"DoAndEndpageFailEndpageCodeWins",
     {true, 0, {}, {}, {}, {0, 1000}, {0, 1006}},
     false,
     {u"....Error Do Filter", u"\r\n", u"....Error End Page", u"\r\n"},
     1006,
     false,
     kWholePass},
    // A failing call that leaves its code at 0 counts as success.
    {"FailureWithoutCodeCounts AsSuccess",
     Failing(&FakeFilterScript::initpage, 0, 0),
     false,
     {u"....Error Init Page", u"\r\n"},
     std::nullopt,
     true,
     {"open", "initpage", "close", "disposPtr"}},
};

class FilterFailures : public ::testing::TestWithParam<FailureCase> {};

}  // namespace

TEST_P(FilterFailures, LeaveTheirTracesLogAndMessage) {
    const FailureCase& c = GetParam();
    const JobDevmode devmode = MakeDevmode([&](JobDevmode& r) {
        r.dmPrivate.filterSettings.valid = c.settingsValid ? 1 : 0;
        r.dmPrivate.filterSettings.length = 3212;
    });
    DriverHarness driver(&devmode);
    ASSERT_TRUE(driver.Enabled());
    FakeFilter filter(c.script);
    // Starts true so that a missing message is caught by the assertion on messages rather than by
    // this flag; the script records whether the driver lock is held while the message is up and
    // answers with the box's default button.
    bool lockHeldAtMessage = true;
    winplat::control::SetMessageScript([&](const winplat::control::ShownMessage& m) {
        lockHeldAtMessage = winplat::control::HoldsCriticalSection(common::GetDriverLock());
        return winplat::control::DefaultButton(m.style);
    });
    // Drains the output and messages left by enabling the driver, so only this page's are
    // compared.
    winplat::control::TakeDebugOutput();
    winplat::control::TakeShownMessages();

    driver.PrintPage();
    const std::vector<BYTE> out = driver.EndDocument();
    // Cleared before the checks so the script, which captures a local, cannot run after the test
    // returns.
    winplat::control::SetMessageScript(nullptr);

    EXPECT_EQ(filter.CallNames(), c.calls);
    // Each filter call is made under the driver lock, and none starts inside another.
    for (const FilterCall& call : filter.calls) EXPECT_TRUE(call.lockHeld) << call.name;
    EXPECT_FALSE(filter.reentered);
    EXPECT_EQ(winplat::control::TakeDebugOutput(), c.traces);
    EXPECT_EQ(LoggedCode(driver.box), c.logged);
    const auto messages = winplat::control::TakeShownMessages();
    if (c.rasterWritten) {
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(out.size(), kPage);
    } else {
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.front().text, u"Printer driver : File error");
        EXPECT_EQ(messages.front().caption, u"Printer Driver Error");
        // The message comes up only after the lock is released.
        EXPECT_FALSE(lockHeldAtMessage);
        EXPECT_EQ(out.size(), kHeader);  // the queued header still reaches the printer
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FilterFailures, ::testing::ValuesIn(kFailures),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // Parameter names may hold only letters, digits and underscores, so
                             // the space in one case name is removed.
                             std::erase(name, ' ');
                             return name;
                         });

TEST(PageOutput, TheFilterWorksOnThePlacedPictureBelow100Percent) {
    struct Case {
        LONG zoom, orientation;
        std::vector<int64_t> region;
    };
    // Below 100 % the region is the placed picture's width and height, then the offsets that
    // centre it: at 80 %, 1050 × 0.8 = 840 and (1050 − 840) / 2 = 105; at 50 %, (1050 − 525) / 2
    // truncates to 262. At 100 % and above it is all zeros.
    const Case cases[] = {
        {100, DMORIENT_PORTRAIT, {0, 0, 0, 0}},
        {80, DMORIENT_PORTRAIT, {840, 1344, 105, 168}},
        {80, DMORIENT_LANDSCAPE, {840, 1344, 105, 168}},
        {50, DMORIENT_PORTRAIT, {525, 840, 262, 420}},
        {200, DMORIENT_PORTRAIT, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const JobDevmode devmode = ZoomedDevmode(c.zoom, c.orientation);
        DriverHarness driver(&devmode);
        ASSERT_TRUE(driver.Enabled());
        FakeFilter filter;
        driver.PrintPage();
        // Seven calls follow kWholePass's order, so index 1 is initpage and index 3 is do; the
        // page size reaches initpage unchanged at every zoom.
        ASSERT_EQ(filter.calls.size(), 7u) << c.zoom;
        EXPECT_EQ(filter.calls[1].args, (std::vector<int64_t>{1050, 1680, 0}));
        EXPECT_EQ(filter.calls[3].args, c.region) << "zoom " << c.zoom;
    }
}

TEST(PageOutput, TheSettingsAreaAndItsLengthReachTheFilter) {
    const JobDevmode devmode = MakeDevmode([](JobDevmode& r) {
        r.dmPrivate.filterSettings.valid = 1;
        r.dmPrivate.filterSettings.length = 3212;
        // The area is filled with i × 7 truncated to a byte, so the check of byte 5119 shows that
        // the filter saw the area to its end.
        for (size_t i = 0; i < sizeof r.dmPrivate.filterSettings.area; ++i)
            r.dmPrivate.filterSettings.area[i] = static_cast<BYTE>(i * 7);
    });
    DriverHarness driver(&devmode);
    FakeFilter filter;
    driver.PrintPage();
    driver.PrintPage();  // the callee wrote through the length; the next page still says 3212
    EXPECT_EQ(filter.lengthSeen, 3212);
    ASSERT_EQ(filter.settingsSeen.size(), 5120u);
    EXPECT_EQ(filter.settingsSeen[5119], static_cast<BYTE>(5119 * 7));
    // With valid settings the second call is preference, as in the AllSucceed order.
    EXPECT_EQ(filter.calls[1].args, (std::vector<int64_t>{1, 0}));
}

// A paper id without a row in the paper table, stored with the printer's settings, stays the
// job's: the page has the first row's size, the header that paper's values, and the raster the
// rows of the page as they are.
TEST(PageOutput, AStoredPaperWithoutARowKeepsItsHeaderOnTheFirstRowsPage) {
    const JobDevmode stored = MakeDevmode([](JobDevmode& r) { r.dmPrivate.paperId = 9; });
    // The stored settings go in as the printer's, with no job devmode, and the device keeps paper
    // id 9.
    DriverHarness driver(nullptr, &stored);
    ASSERT_TRUE(driver.Enabled());
    EXPECT_EQ(driver.Pdev().settings.dmPrivate.paperId, 9);
    FakeFilter filter;
    driver.PrintPage([&](SURFOBJ* band, POINTL) {
        static_cast<BYTE*>(band->pvScan0)[20 * band->lDelta + 3 * 10] = 0x42;  // page (10, 20)
    });
    const std::vector<BYTE> out = driver.EndDocument();
    ASSERT_EQ(out.size(), kPage);
    // Line length 1844, line count 1240, size code 0; byte 19 marks the paper without a row.
    EXPECT_EQ(std::vector<BYTE>(out.begin() + 7, out.begin() + 12),
              (std::vector<BYTE>{0x34, 0x07, 0xD8, 0x04, 0x00}));
    EXPECT_EQ(out[19], 2);
    EXPECT_EQ(out[kHeader + (20 * 1050 + 10) * 3], 0x42);
}

TEST(PageOutput, APageStartedButNeverSentLeavesItsHeader) {
    DriverHarness driver;
    FakeFilter filter;
    DrvStartPage(driver.Surface());
    // DrvStartPage alone queues the header; the filter is never called because the page is never
    // sent.
    EXPECT_EQ(driver.EndDocument().size(), kHeader);
    EXPECT_TRUE(filter.calls.empty());
}

TEST(PageOutput, AFailedWriteLosesTheRestOfTheDocumentUntilItsEnd) {
    // A refused write in the middle of the first page, and a write that reports success with no
    // byte taken, both stop the output; the next document is written again.
    for (bool zeroByteWrite : {false, true}) {
        DriverHarness driver;
        FakeFilter filter;
        winplat::control::WriteFaults faults;
        if (zeroByteWrite) {
            faults.zeroByteFromCall = 1;
            faults.zeroByteCalls = 1;
        } else {
            // A write refused from byte 100000 on leaves exactly those first bytes in the job.
            faults.failAtByte = 100000;
        }
        winplat::control::SetWriteFaults(kPrinterName, faults);
        EndDocPrinter(driver.printer);
        DOC_INFO_1W doc{const_cast<LPWSTR>(u"card"), nullptr, const_cast<LPWSTR>(u"RAW")};
        driver.jobId = StartDocPrinterW(driver.printer, 1, reinterpret_cast<LPBYTE>(&doc));
        driver.PrintPage();
        driver.PrintPage();
        EXPECT_TRUE(driver.Pdev().writer.writeFailed);
        // writeFailed stays set across the second page, and EndDocument clears it; 60502 bytes is
        // what the job holds when the zero-byte write stops the output.
        EXPECT_EQ(driver.EndDocument().size(), zeroByteWrite ? 60502u : 100000u);
        EXPECT_FALSE(driver.Pdev().writer.writeFailed);

        winplat::control::SetWriteFaults(kPrinterName, {});
        EndDocPrinter(driver.printer);
        driver.jobId = StartDocPrinterW(driver.printer, 1, reinterpret_cast<LPBYTE>(&doc));
        // The second document gets a new job with the faults cleared, and it must come out as one
        // whole page.
        DrvStartDoc(driver.Surface(), nullptr, driver.jobId);
        driver.PrintPage();
        EXPECT_EQ(driver.EndDocument().size(), kPage);
    }
}

TEST(PageOutput, ResetWithAnOpenPageSendsWhatWasDrawn) {
    const JobDevmode devmode = MakeDevmode();
    DriverHarness driver(&devmode);
    FakeFilter filter;
    DrvStartPage(driver.Surface());
    auto* band = static_cast<BYTE*>(driver.Pdev().bandSurface->pvScan0);
    band[0] = 0x12;  // page pixel (0, 0): raster line 0, last pixel
    // A second record for the same printer, as ResetDC makes one.
    DHPDEV other = DrvEnablePDEV(nullptr, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, nullptr,
                                 const_cast<LPWSTR>(kPrinterName), driver.printer);
    ASSERT_NE(other, nullptr);
    // Resetting away from a device with an open page sends that page: the page is closed and the
    // job already holds a full page without EndDocument.
    EXPECT_TRUE(DrvResetPDEV(driver.dhpdev, other));
    DrvDisablePDEV(other);
    EXPECT_FALSE(driver.Pdev().pageOpen);
    const std::vector<BYTE> out = driver.Output();
    ASSERT_EQ(out.size(), kPage);
    // Here a raster line holds 1680 pixels, unlike the 1050 of the stored-paper test, so the
    // band's first byte lands 1679 pixels into the raster.
    EXPECT_EQ(out[kHeader + 3 * 1679], 0x12);
}

}  // namespace render
