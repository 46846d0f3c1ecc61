// The status link against the simulated printer: the status record byte by byte, the queries
// each status leads to, the values kept between runs, the message to the page, and a printer
// that is switched off, slow, blocked, or answers wrong sizes and errors.
#include <winplat/control/spooler.h>

#include <array>
#include <chrono>
#include <thread>

#include "status/PrinterQuery.h"
#include "status/PrinterStatus.h"
#include "status/StatusQuery.h"
#include "status/StatusValues.h"
#include "simulated_printer.h"

namespace ui_test {
namespace {

using monitor::SimulatedPrinter;
using StatusLink = SimulatedPrinterTest;

// A status record with its state byte, error bytes and the two offline bytes.
struct StatusCase {
    const char* name;
    // Raw bytes for the record's offsets 7, 2, 3, 45 and 53, in the order Record places them.
    BYTE state, error1, error2, offline45, offline53;
    // The available and ready flags the decoder is expected to give for these bytes.
    bool available, ready;
    // The error-code bytes expected to be kept: the input bytes in state 0x11, zero in every other
    // case here.
    BYTE keptError1, keptError2;
};

// Only states 0x00 and 0x11 read as ready; the printer is unavailable only when both offline bytes
// are non-zero, whatever their values (1 and 1, or 0x80 and 0x02), and an unavailable printer is
// never ready.
const StatusCase kStatusCases[] = {
    {"ready", 0x00, 0, 0, 0, 0, true, true, 0, 0},
    {"error state keeps its code", 0x11, 0x12, 0x34, 0, 0, true, true, 0x12, 0x34},
    {"error bytes outside the error state", 0x00, 0x12, 0x34, 0, 0, true, true, 0, 0},
    {"printing", 0x05, 0x12, 0x34, 0, 0, true, false, 0, 0},
    {"state 0x10", 0x10, 0, 0, 0, 0, true, false, 0, 0},
    {"state 0x12", 0x12, 0, 0, 0, 0, true, false, 0, 0},
    {"state 0xFF", 0xFF, 0, 0, 0, 0, true, false, 0, 0},
    {"offline", 0x00, 0, 0, 1, 1, false, false, 0, 0},
    {"offline in the error state", 0x11, 0x12, 0x34, 0x80, 0x02, false, false, 0x12, 0x34},
    {"only byte 45", 0x00, 0, 0, 1, 0, true, true, 0, 0},
    {"only byte 53", 0x00, 0, 0, 0, 1, true, true, 0, 0},
};

// Every offset other than the five tested ones stays 0.
std::array<BYTE, monitor::kStatusRecordSize> Record(const StatusCase& c) {
    std::array<BYTE, monitor::kStatusRecordSize> status{};
    status[7] = c.state;
    status[2] = c.error1;
    status[3] = c.error2;
    status[45] = c.offline45;
    status[53] = c.offline53;
    return status;
}

// What a not-ready printer is still asked after its status query, in this order.
const std::vector<std::u16string> kAlwaysAsked = {
    u"RemainingInkRibbonOfQ417", u"GetCounter1OfQ417",  u"GetUserDensityOfQ417",
    u"GetUserToneCoefOfQ417",    u"GetTopOffsetOfQ417", u"GetTrailEdgeCorrOfQ417"};
// A ready printer's full sequence; over kAlwaysAsked it adds the status query, the firmware pair,
// cut mode and nature mode, interleaved in this order.
const std::vector<std::u16string> kAskedWhenReady = {
    u"PrinterStatusOfQ417",      u"GetFirmMainOfQ417",     u"GetFirmTableOfQ417",
    u"RemainingInkRibbonOfQ417", u"PaperCutModeOfQ417",    u"GetNatureModeOfQ417",
    u"GetCounter1OfQ417",        u"GetUserDensityOfQ417",  u"GetUserToneCoefOfQ417",
    u"GetTopOffsetOfQ417",       u"GetTrailEdgeCorrOfQ417"};

TEST(PrinterStatusRecord, EveryStatusByteOfTheRecord) {
    for (const StatusCase& c : kStatusCases) {
        SCOPED_TRACE(c.name);
        const auto bytes = Record(c);
        BYTE record[ui::kStatusRecordSize];
        std::copy(bytes.begin(), bytes.end(), record);
        // The second argument is the answer's size; with 77 the bytes are decoded, while 0 or no
        // size reads as unavailable whatever the bytes say.
        const ui::PrinterStatus status = ui::DecodePrinterStatus(record, 77);
        EXPECT_EQ(status.available, c.available);
        EXPECT_EQ(status.ready, c.ready);
        EXPECT_EQ(status.errorCode[0], c.keptError1);
        EXPECT_EQ(status.errorCode[1], c.keptError2);
        EXPECT_FALSE(ui::DecodePrinterStatus(record, 0).available);
        EXPECT_FALSE(ui::DecodePrinterStatus(record, std::nullopt).available);
    }
}

TEST_F(StatusLink, EachStatusAsksWhatItAllows) {
    for (const StatusCase& c : kStatusCases) {
        SCOPED_TRACE(c.name);
        Change([&](SimulatedPrinter& p) { p.status = Record(c); });
        // Drains the queries left from the previous case, so only this run's queries are compared.
        TakeQueries();
        ui::RunStatusQuery(kMonitoredPrinter);
        std::vector<std::u16string> expected = kAskedWhenReady;
        // Not ready: only kAlwaysAsked follows the status query, so firmware, cut mode and nature
        // mode are never asked and firmwareMain stays empty.
        if (!c.ready) {
            expected = {u"PrinterStatusOfQ417"};
            expected.insert(expected.end(), kAlwaysAsked.begin(), kAlwaysAsked.end());
        }
        EXPECT_EQ(TakeQueries(), expected);
        const ui::StatusValues& values = ui::GetStatusValues();
        EXPECT_EQ(values.errorCode[0], c.keptError1);
        EXPECT_EQ(values.errorCode[1], c.keptError2);
        EXPECT_EQ(values.firmwareMain.Get().has_value(), c.ready);
    }
}

TEST_F(StatusLink, TheMessageCarriesRibbonAndCutMode) {
    struct Case {
        const char* name;
        BYTE state;
        bool connected;
        // The ribbon sits in the high 16 bits and the cut mode in the low 16: 0x70096 keeps 0x0096
        // = 150, so ready gives 150 << 16 | 1, not ready leaves the cut mode at 0xFFFF, and a
        // disconnected printer gives all ones.
        DWORD message;
    } cases[] = {{"ready", 0x00, true, 150u << 16 | 1},
                 {"not ready: no cut mode", 0x05, true, 150u << 16 | 0xFFFF},
                 {"switched off", 0x00, false, 0xFFFFFFFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Change([&](SimulatedPrinter& p) {
            p.status[7] = c.state;
            p.connected = c.connected;
            p.values["RemainingInkRibbon"] = 0x70096;  // only the low 16 bits count
            p.values["PaperCutMode"] = 1;
        });
        EXPECT_EQ(ui::RunStatusQuery(kMonitoredPrinter), c.message);
    }
}

TEST_F(StatusLink, ValuesAreForgottenEachRunOrKeptFromTheLastAnswer) {
    const ui::StatusValues& values = ui::GetStatusValues();
    Change([](SimulatedPrinter& p) { p.connected = false; });
    ui::RunStatusQuery(kMonitoredPrinter);
    // The printer was off from the start, so no value was ever learned.
    EXPECT_FALSE(values.printCount.Get());
    EXPECT_FALSE(values.firmwareTable.Get());

    Change([](SimulatedPrinter& p) {
        p.connected = true;
        p.values["TopOffset"] = -1;  // a value of its own, not "no value"
    });
    ui::RunStatusQuery(kMonitoredPrinter);
    // Connected, every value is read fresh, the -1 offset included.
    EXPECT_EQ(values.firmwareMain.Get(), 0x0102);
    EXPECT_EQ(values.firmwareTable.Get(), 0x0304);
    EXPECT_EQ(values.printCount.Get(), 1234);
    EXPECT_EQ(values.topOffset.Get(), -1);
    EXPECT_EQ(values.trailEdge.Get(), 100);

    Change([](SimulatedPrinter& p) { p.connected = false; });
    ui::RunStatusQuery(kMonitoredPrinter);
    // Off again: the firmware values are forgotten on every run, while the count, density and
    // offset keep the last answer.
    EXPECT_FALSE(values.firmwareMain.Get());
    EXPECT_FALSE(values.firmwareTable.Get());
    EXPECT_EQ(values.printCount.Get(), 1234);
    EXPECT_EQ(values.density.Get(), 100);
    EXPECT_EQ(values.topOffset.Get(), -1);
}

TEST_F(StatusLink, WrongSizesAndErrorsOfTheAnswers) {
    struct Case {
        const char* name;
        monitor::ForcedAnswer forced;
        std::optional<LONG> density;  // after the run; 90 was known before it
    } cases[] = {{"empty answer: no value", {0, 0}, std::nullopt},
                 {"two bytes: the low half of the value", {0, 2}, 0x50},
                 {"larger than the value", {0, 8}, 90},
                 {"an error", {ERROR_NOT_SUPPORTED, std::nullopt}, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset to 90 in each case so that a kept value can be told from a new one: an empty
        // answer clears it, two bytes keep the low half of 0x10050 (0x0050 = 80), and an oversized
        // answer or an error leaves the 90.
        ui::GetStatusValues().density.Set(90);
        Change([&](SimulatedPrinter& p) {
            p.values["UserDensity"] = 0x10050;  // 0x50 = 80 in its low bytes
            p.forced[u"GetUserDensityOfQ417"] = c.forced;
        });
        ui::RunStatusQuery(kMonitoredPrinter);
        EXPECT_EQ(ui::GetStatusValues().density.Get(), c.density);
    }
}

TEST_F(StatusLink, AStatusRecordOfAWrongSize) {
    for (DWORD size : {0u, 8u, 76u, 78u, 200u}) {
        SCOPED_TRACE(size);
        Change([&](SimulatedPrinter& p) { p.forced[u"PrinterStatusOfQ417"] = {0, size}; });
        // A non-empty record no longer than kStatusRecordSize is accepted; an empty or longer one
        // reads as unavailable.
        const bool expectAvailable = size > 0 && size <= ui::kStatusRecordSize;
        EXPECT_EQ(ui::ReadPrinterStatus(kMonitoredPrinter).available, expectAvailable);
    }
}

TEST_F(StatusLink, APrinterWithoutItsMonitorAnswersNothing) {
    winplat::control::PrinterSetup setup;
    setup.name = u"Plain";
    setup.driver.name = u"Plain";
    winplat::control::InstallPrinter(setup);
    // A printer without the monitor and an unknown printer both give the all-ones message and
    // learn no values.
    EXPECT_EQ(ui::RunStatusQuery(u"Plain"), 0xFFFFFFFF);
    EXPECT_EQ(ui::RunStatusQuery(u"No such printer"), 0xFFFFFFFF);
    EXPECT_FALSE(ui::GetStatusValues().printCount.Get());
}

// A page window for the worker's message.
class StatusWorker : public SimulatedPrinterTest {
  protected:
    StatusWorker() {
        // A Static window created without WS_VISIBLE serves as the page; it belongs to this
        // thread, so Message can peek for the worker's posts.
        page =
            CreateWindowExW(0, u"Static", u"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    }
    ~StatusWorker() override {
        // The worker has to finish within the limit before the page is destroyed.
        EXPECT_TRUE(ui::WaitStatusQuery(worker, kLimitMs));
        DestroyWindow(page);
    }
    // The worker's message, waiting at most the time limit.
    std::optional<LPARAM> Message() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLimitMs);
        MSG msg;
        // Polls every 2 ms until the deadline, removing only kStatusMessage for this page.
        while (std::chrono::steady_clock::now() < end) {
            if (PeekMessageW(&msg, page, ui::kStatusMessage, ui::kStatusMessage, PM_REMOVE))
                return msg.lParam;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return std::nullopt;
    }

    static constexpr DWORD kLimitMs = 5000;
    HWND page = nullptr;
    ui::StatusWorker worker;
};

TEST_F(StatusWorker, PostsItsMessageToThePage) {
    Change([](SimulatedPrinter& p) { p.delayMs = 20; });  // a slow printer
    ASSERT_TRUE(ui::StartStatusQuery(page, kMonitoredPrinter, worker));
    const auto message = Message();
    ASSERT_TRUE(message);
    // Ribbon 250 and cut mode 1 are the simulated printer's values, left unchanged by this test.
    EXPECT_EQ(ui::RibbonOf(*message), 250);
    EXPECT_EQ(ui::CutModeOf(*message), 1);
    EXPECT_TRUE(ui::WaitStatusQuery(worker, kLimitMs));
    // A completed wait leaves the worker's thread handle cleared.
    EXPECT_EQ(worker.thread, nullptr);
}

TEST_F(StatusWorker, ABlockedPrinterHoldsTheWorkerUntilItAnswers) {
    Change([](SimulatedPrinter& p) { p.blocked = true; });
    ASSERT_TRUE(ui::StartStatusQuery(page, kMonitoredPrinter, worker));
    const HANDLE first = worker.thread;
    // While the printer is blocked, the 100 ms wait times out and returns false.
    EXPECT_FALSE(ui::WaitStatusQuery(worker, 100));
    // While it runs, a new activation starts no second worker.
    ASSERT_TRUE(ui::StartStatusQuery(page, kMonitoredPrinter, worker));
    // The running worker's handle is kept rather than replaced.
    EXPECT_EQ(worker.thread, first);
    Change([](SimulatedPrinter& p) { p.blocked = false; });
    EXPECT_TRUE(ui::WaitStatusQuery(worker, kLimitMs));
    EXPECT_TRUE(Message());
}

TEST_F(StatusWorker, AWorkerWithoutAPageOnlyForgets) {
    ui::GetStatusValues().firmwareMain.Set(7);
    // Without a page the worker only clears the remembered values: firmwareMain empties and the
    // printer is asked nothing.
    ASSERT_TRUE(ui::StartStatusQuery(nullptr, kMonitoredPrinter, worker));
    EXPECT_TRUE(ui::WaitStatusQuery(worker, kLimitMs));
    EXPECT_FALSE(ui::GetStatusValues().firmwareMain.Get());
    EXPECT_TRUE(TakeQueries().empty());
}

}  // namespace
}  // namespace ui_test
