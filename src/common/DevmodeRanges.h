// The private fields that a merge takes from a DEVMODE of this driver, each with the values it
// accepts (inclusive ranges; "unsigned" ranges start at 0, so negative values fall outside).
#pragma once

#include <windows.h>

#include "JobDevmode.h"

namespace common {

struct RangedField {
    size_t offset;  // in the record
    LONG low;
    LONG high;
    bool onlyEnds;  // only `low` or `high` itself is accepted
};

#define XV20P_FIELD(member) offsetof(JobDevmode, dmPrivate.member)
inline constexpr RangedField kMergedPrivateFields[] = {
    {XV20P_FIELD(option848), 0, 2, false},
    {XV20P_FIELD(zoom), 25, 400, false},
    {XV20P_FIELD(option904), 1, 255, false},
    {XV20P_FIELD(density), 80, 100, false},
    {XV20P_FIELD(tone), 0, 100, false},
    {XV20P_FIELD(printTopOffset), -24, 12, false},
    {XV20P_FIELD(rotate180), 0, 1, false},
    {XV20P_FIELD(paperCut), 0, 1, false},
    {XV20P_FIELD(trailEdgeCorrection), 0, 100, true},
    {XV20P_FIELD(option896), 0, 1, false},
    {XV20P_FIELD(option900), 0, 1, false},
    {XV20P_FIELD(option908), 0, 2, false},
    {XV20P_FIELD(option912), 0, 5, false},
    {XV20P_FIELD(option916), 0, 3, true},
    {XV20P_FIELD(filterSettings.valid), 0, 1, false},
    {XV20P_FIELD(filterSettings.length), 0, static_cast<LONG>(kFilterSettingsAreaSize), false},
};

// The private fields that the merge takes from the public part, with the same rules.
inline constexpr RangedField kOrientationField = {XV20P_FIELD(orientation), DMORIENT_PORTRAIT,
                                                  DMORIENT_LANDSCAPE, false};
inline constexpr RangedField kCopiesField = {XV20P_FIELD(copies), 1, 30, false};
#undef XV20P_FIELD

inline bool Accepts(const RangedField& field, LONG value) {
    return field.onlyEnds ? value == field.low || value == field.high
                          : value >= field.low && value <= field.high;
}

}  // namespace common
