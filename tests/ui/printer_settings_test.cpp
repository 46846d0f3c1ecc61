// How the printer's answers enter the settings record, how confirmed settings reach the printer,
// and the texts that show what the printer told.
#include <winplat/control/spooler.h>

#include "status/PrinterSettings.h"
#include "status/StatusQuery.h"
#include "status/StatusTexts.h"
#include "simulated_printer.h"
#include "ui_driver.h"

namespace ui_test {
namespace {

using monitor::SimulatedPrinter;
using ui::SettingOrigin;

// One printer answer and what the record should hold after the merge. An empty `answer` means the
// printer gave no value, and an empty `taken` means the record must keep its earlier 55.
struct MergeCase {
    std::optional<LONG> answer;
    std::optional<LONG> taken;
};

// Each answer against the record's earlier value 55 (held when the answer is not taken).
void ExpectMerged(ui::SharedValue& value, LONG DevmodePrivate::*field,
                  const std::vector<MergeCase>& cases) {
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.answer.value_or(-99999));
        value.Set(c.answer);
        // A fresh zeroed record for each case, with the tested field seeded to 55, so a refused
        // answer shows as an unchanged value.
        JobDevmode record{};
        record.dmPrivate.*field = 55;
        // Runs the whole path: the value set above is read back through the global status values,
        // taken from them, then merged into the record.
        ui::MergePrinterAnswers(ui::TakePrinterAnswers(ui::GetStatusValues()), record);
        EXPECT_EQ(record.dmPrivate.*field, c.taken.value_or(55));
    }
}

// The cases pin these ranges: density 80 to 100, tone 0 to 100, top offset -24 to 12, each bound
// taken and the value one past it refused. The trail-edge answer enters as 0 only when it is 0;
// every other answer tried (1, 100, -1) enters as 100. A missing answer leaves the record alone.
TEST(PrinterAnswers, EnterTheRecordOnlyWithinTheirRanges) {
    ui::StatusValues& v = ui::GetStatusValues();
    ExpectMerged(v.density, &DevmodePrivate::density,
                 {{79, {}}, {80, 80}, {100, 100}, {101, {}}, {-1, {}}, {{}, {}}});
    ExpectMerged(v.tone, &DevmodePrivate::tone,
                 {{-1, {}}, {0, 0}, {100, 100}, {101, {}}, {{}, {}}});
    ExpectMerged(v.topOffset, &DevmodePrivate::printTopOffset,
                 {{-25, {}}, {-24, -24}, {-1, -1}, {12, 12}, {13, {}}, {{}, {}}});
    ExpectMerged(v.trailEdge, &DevmodePrivate::trailEdgeCorrection,
                 {{0, 0}, {1, 100}, {100, 100}, {-1, 100}, {{}, {}}});
}

class SendSettings : public SimulatedPrinterTest {
  protected:
    // Sends `edit` with the printer in `state` and returns the "Set" names it was asked.
    std::vector<std::u16string> Send(const ui::PrinterSettingsEdit& edit, JobDevmode& record,
                                     BYTE state = 0, bool* sent = nullptr) {
        // Sets the byte at index 7 of the simulated status to `state` before the send; the ready
        // test below varies it.
        Change([&](SimulatedPrinter& p) { p.status[7] = state; });
        // Drains queries from earlier steps so that only the ones this send makes are collected
        // below.
        TakeQueries();
        const bool result = ui::SendPrinterSettings(kMonitoredPrinter, edit, record);
        if (sent) *sent = result;
        std::vector<std::u16string> sets;
        // Keeps only the "Set" queries, in the order they were made, so queries of other names
        // don't count.
        for (const auto& q : TakeQueries())
            if (q.starts_with(u"Set")) sets.push_back(q);
        return sets;
    }
};

// Edited and FromPrinter values are both sent when in range, in the order density, tone, top
// offset, trail edge. The trail-edge flag false goes out as 0, and each value sent is also written
// into the record.
TEST_F(SendSettings, SendsWhatWasFilledOrEditedAndInRange) {
    const ui::PrinterSettingsEdit edit = {{90, SettingOrigin::Edited},
                                          {50, SettingOrigin::FromPrinter},
                                          {-3, SettingOrigin::Edited},
                                          false,
                                          SettingOrigin::Edited};
    JobDevmode record{};
    EXPECT_EQ(Send(edit, record),
              (std::vector<std::u16string>{u"SetUserDensityOfQ417_90", u"SetUserToneCoefOfQ417_50",
                                           u"SetTopOffsetOfQ417_-3", u"SetTrailEdgeCorrOfQ417_0"}));
    EXPECT_EQ(record.dmPrivate.density, 90);
    EXPECT_EQ(record.dmPrivate.tone, 50);
    EXPECT_EQ(record.dmPrivate.printTopOffset, -3);
    EXPECT_EQ(record.dmPrivate.trailEdgeCorrection, 0);
    // The printer holds them now, as a second process sees.
    const SimulatedPrinter after = State();
    EXPECT_EQ(after.values.at("UserDensity"), 90);
    EXPECT_EQ(after.values.at("TopOffset"), -3);
    EXPECT_EQ(after.values.at("TrailEdgeCorr"), 0);
}

// Density is in range but a Default, so it is not sent; tone 101 and top offset -25 lie outside
// 0..100 and -24..12. Only the trail-edge flag true goes out, as 100, and the record keeps 85, 40
// and 2 for the three fields not sent.
TEST_F(SendSettings, DefaultsAndValuesOutOfRangeAreNotSent) {
    const ui::PrinterSettingsEdit edit = {{100, SettingOrigin::Default},
                                          {101, SettingOrigin::Edited},
                                          {-25, SettingOrigin::FromPrinter},
                                          true,
                                          SettingOrigin::FromPrinter};
    JobDevmode record{};
    record.dmPrivate.density = 85;
    record.dmPrivate.tone = 40;
    record.dmPrivate.printTopOffset = 2;
    EXPECT_EQ(Send(edit, record), (std::vector<std::u16string>{u"SetTrailEdgeCorrOfQ417_100"}));
    EXPECT_EQ(record.dmPrivate.density, 85);
    EXPECT_EQ(record.dmPrivate.tone, 40);
    EXPECT_EQ(record.dmPrivate.printTopOffset, 2);
    EXPECT_EQ(record.dmPrivate.trailEdgeCorrection, 100);
    EXPECT_EQ(State().values.at("UserDensity"), 100);
}

TEST_F(SendSettings, OnlyAReadyPrinterTakesSettings) {
    const ui::PrinterSettingsEdit edit = {{90, SettingOrigin::Edited},
                                          {50, SettingOrigin::Edited},
                                          {-3, SettingOrigin::Edited},
                                          false,
                                          SettingOrigin::Edited};
    // With the status byte 0x00 or 0x11, all four settings go out and the send returns true. With
    // 0x05 none go out, it returns false, and the zeroed record keeps density 0.
    for (BYTE state : {BYTE{0x00}, BYTE{0x11}, BYTE{0x05}}) {
        SCOPED_TRACE(int{state});
        JobDevmode record{};
        bool sent = false;
        EXPECT_EQ(Send(edit, record, state, &sent).size(), state == 0x05 ? 0u : 4u);
        EXPECT_EQ(sent, state != 0x05);
        EXPECT_EQ(record.dmPrivate.density, state == 0x05 ? 0 : 90);
    }
    // A disconnected printer is refused the same way: the send returns false and the record is
    // left untouched.
    Change([](SimulatedPrinter& p) { p.connected = false; });
    JobDevmode record{};
    EXPECT_FALSE(ui::SendPrinterSettings(kMonitoredPrinter, edit, record));
    EXPECT_EQ(record.dmPrivate.density, 0);
}

// Firmware words print low byte then high byte, two lowercase hex digits each, so 0x0203 gives
// v03.02 and -1 gives ff.ff. A missing main word prints v00.00, but a missing table word empties
// the whole text. Error codes are empty when the first byte is 0. Ribbon and count print in
// decimal, -1 included, and are empty without a value.
TEST(StatusTexts, FirmwareErrorRibbonAndCount) {
    struct Case {
        std::u16string text, expected;
    } cases[] = {
        {ui::FirmwareText(0x0203, 0x0110), u"Firmware Version:v03.02 / Table Version:v10.01"},
        {ui::FirmwareText(0x0102, 0x0304), u"Firmware Version:v02.01 / Table Version:v04.03"},
        {ui::FirmwareText(std::nullopt, 0x0110), u"Firmware Version:v00.00 / Table Version:v10.01"},
        {ui::FirmwareText(0x0203, std::nullopt), u""},
        {ui::FirmwareText(-1, -1), u"Firmware Version:vff.ff / Table Version:vff.ff"},
        {ui::ErrorCodeText(0x12, 0x34), u"ErrorCode:E 12 34"},
        {ui::ErrorCodeText(0x0A, 0x00), u"ErrorCode:E 0a 00"},
        {ui::ErrorCodeText(0x00, 0x34), u""},
        {ui::RibbonText(150), u"150"},
        {ui::RibbonText(0), u"0"},
        {ui::RibbonText(ui::kNoStatusWord), u""},
        {ui::PrintCountText(1234), u"1234"},
        {ui::PrintCountText(-1), u"-1"},
        {ui::PrintCountText(std::nullopt), u""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

}  // namespace
}  // namespace ui_test
