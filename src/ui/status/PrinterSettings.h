// How the printer's resident settings (density, tone, print top offset, trail edge correction)
// and the job's settings record meet: the printer's answers enter the record only within their
// ranges, and confirmed settings reach the printer only where they are in range and were either
// filled from the printer in this sheet or edited by the user, so that defaults never overwrite
// what the printer holds.
#pragma once

#include <JobDevmode.h>

#include <optional>

#include "StatusValues.h"

namespace ui {

struct SettingRange {
    LONG low;
    LONG high;
};
inline constexpr SettingRange kDensityRange = {80, 100};
inline constexpr SettingRange kToneRange = {0, 100};
inline constexpr SettingRange kTopOffsetRange = {-24, 12};
inline constexpr LONG kTrailEdgeOn = 100;

// The printer's answers as the record takes them: a value outside its range counts as unknown;
// trail edge correction becomes 100 (on) or 0 (off).
struct PrinterAnswers {
    std::optional<LONG> density;
    std::optional<LONG> tone;
    std::optional<LONG> topOffset;
    std::optional<LONG> trailEdge;
};
PrinterAnswers TakePrinterAnswers(const StatusValues& values);
// Writes the known answers into the record.
void MergePrinterAnswers(const PrinterAnswers& answers, JobDevmode& record);

// Where a setting's shown value came from.
enum class SettingOrigin { Default, FromPrinter, Edited };

struct SettingEdit {
    LONG value = 0;
    SettingOrigin origin = SettingOrigin::Default;
};

struct PrinterSettingsEdit {
    SettingEdit density;
    SettingEdit tone;
    SettingEdit topOffset;
    bool trailEdgeOn = false;
    SettingOrigin trailEdgeOrigin = SettingOrigin::Default;
};

// On confirming the sheet: when the printer is ready, each setting that may be sent is stored in
// the record and sent as "Set...OfQ417_<n>", in the order density, tone, top offset, trail edge
// correction (each through a printer opened anew; one that cannot be opened neither stores nor
// sends). False when the printer is not ready: nothing is stored or sent.
bool SendPrinterSettings(LPCWSTR printerName, const PrinterSettingsEdit& edit, JobDevmode& record);

}  // namespace ui
