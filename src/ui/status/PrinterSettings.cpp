/*
 * Moves the printer's resident settings between the shared status values, the job's settings
 * record and the printer. TakePrinterAnswers screens the last run's values through their ranges,
 * and MergePrinterAnswers copies only the known ones into the record. SendPrinterSettings reads
 * the status anew, then sends each allowed edit as its own command and stores it in the record
 * only once that command could be sent.
 */
#include "PrinterSettings.h"

#include <Diagnostics.h>

#include "PrinterQuery.h"
#include "PrinterStatus.h"

namespace ui {
namespace {

// Bounds are inclusive: with the density range 80 to 100, 80 and 100 pass unchanged while 79 and
// 101 both give none.
std::optional<LONG> Within(std::optional<LONG> value, SettingRange range) {
    if (!value || *value < range.low || *value > range.high) return std::nullopt;
    return value;
}

// A setting still at its default is never sent, even when it lies inside its range.
bool MaySend(const SettingEdit& edit, SettingRange range) {
    return edit.origin != SettingOrigin::Default && edit.value >= range.low &&
           edit.value <= range.high;
}

// Sends "<base>_<n>"; true when the printer could be asked (its answer is not read).
bool Send(LPCWSTR printerName, const WCHAR* base, LONG value) {
    WCHAR name[MAX_PATH];
    // The value is formatted signed, so a top offset of -24 gives a name ending in "_-24".
    common::FormatText(name, u"%s_%d", base, value);
    return SendPrinterCommand(printerName, name);
}

}  // namespace

PrinterAnswers TakePrinterAnswers(const StatusValues& values) {
    PrinterAnswers answers;
    answers.density = Within(values.density.Get(), kDensityRange);
    answers.tone = Within(values.tone.Get(), kToneRange);
    answers.topOffset = Within(values.topOffset.Get(), kTopOffsetRange);
    // Any nonzero trail edge answer becomes kTrailEdgeOn and 0 stays 0, with no range check here;
    // no answer leaves the field unknown.
    if (auto trail = values.trailEdge.Get()) answers.trailEdge = *trail != 0 ? kTrailEdgeOn : 0;
    return answers;
}

void MergePrinterAnswers(const PrinterAnswers& answers, JobDevmode& record) {
    DevmodePrivate& p = record.dmPrivate;
    if (answers.density) p.density = *answers.density;
    if (answers.tone) p.tone = *answers.tone;
    if (answers.topOffset) p.printTopOffset = *answers.topOffset;
    if (answers.trailEdge) p.trailEdgeCorrection = *answers.trailEdge;
}

bool SendPrinterSettings(LPCWSTR printerName, const PrinterSettingsEdit& edit, JobDevmode& record) {
    if (!ReadPrinterStatus(printerName).ready) return false;
    DevmodePrivate& p = record.dmPrivate;
    struct Setting {
        const SettingEdit& edit;
        SettingRange range;
        const WCHAR* base;
        LONG& field;
    };
    // The switch becomes an edit of 0 or 100, so it passes the same MaySend check against the
    // range 0 to 100 as the other settings.
    const SettingEdit trail = {edit.trailEdgeOn ? kTrailEdgeOn : 0, edit.trailEdgeOrigin};
    const Setting settings[] = {
        {edit.density, kDensityRange, u"SetUserDensityOfQ417", p.density},
        {edit.tone, kToneRange, u"SetUserToneCoefOfQ417", p.tone},
        {edit.topOffset, kTopOffsetRange, u"SetTopOffsetOfQ417", p.printTopOffset},
        {trail, {0, kTrailEdgeOn}, u"SetTrailEdgeCorrOfQ417", p.trailEdgeCorrection},
    };
    // A failed send skips only its own record field; the loop still goes on to the next setting.
    for (const Setting& s : settings)
        if (MaySend(s.edit, s.range) && Send(printerName, s.base, s.edit.value))
            s.field = s.edit.value;
    return true;
}

}  // namespace ui
