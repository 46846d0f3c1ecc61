/*
 * StartPanel turns the panel's warm-up step, floor and limit into line thresholds and resets the
 * warm-up count; Apply then subtracts the warm-up, side and bottom amounts from each counted pixel
 * and feeds the line's energy sums into the accumulator. The floor persists from panel to panel
 * and only StartCall resets it, so StartCall must come before a call's first StartPanel.
 */
#include "LineCorrections.h"

#include "Limits.h"
#include "Wrap32.h"

namespace ipxv20p {

namespace {

constexpr int kSideFactorCount = 128;
constexpr int kBottomFactorCount = 32;

// (scale x value), taken as an unsigned 32-bit number, shifted right by 15, times the width.
uint32_t LineThreshold(uint16_t scale, int32_t value, uint16_t width) {
    // With scale 32768, value 2 and width 100: 65536 >> 15 = 2, times 100 gives 200.
    return (static_cast<uint32_t>(Mul32(scale, value)) >> 15) * width;
}

// e - ((table x factor) >> 10), 0 when negative.
int32_t Subtract(int32_t e, uint32_t table, uint32_t factor) {
    const int32_t amount = static_cast<int32_t>((table * factor) >> 10);
    return e > amount ? e - amount : 0;
}

}  // namespace

void LineCorrections::StartPanel(const ImageParam& param, int panel) {
    warmupTable_ = param.warmupTables[panel];
    const bool inkPanel = panel != kOvercoatPanel;
    sideFactors_ = inkPanel ? param.sideFactors : nullptr;
    sideTable_ = inkPanel ? param.sideTable : nullptr;
    bottomFactors_ = param.bottomFactors[panel];
    bottomTable_ = param.bottomTables[panel];

    const int32_t step = param.warmupStep[panel];
    // A zero step leaves the largest 32-bit value, which the accumulator can never exceed, so the
    // count never rises.
    step_ = step != 0 ? LineThreshold(param.warmupStepScale[panel], step, param.imageWidth)
                      : 0xFFFFFFFFu;
    const int32_t floor = param.warmupFloor[panel];
    if (floor != 0) floor_ = LineThreshold(param.warmupFloorScale[panel], floor, param.imageWidth);
    const int32_t limit = param.warmupLimit[panel];
    // Scale 2048 and limit 5 give 10240 >> 10 = 10.
    limit_ = limit != 0 ? Mul32(param.warmupLimitScale[panel], limit) >> 10 : 1023;
    warmupCount_ = 0;
    accumulator_ = 0;
}

void LineCorrections::Apply(uint16_t* energy, const uint8_t* centre, int count, int bottomIndex) {
    // Only the last 32 lines, with bottom index 31 down to 0, take a bottom factor and the bottom
    // subtraction.
    const bool bottomActive = bottomIndex < kBottomFactorCount;
    const uint32_t bottomFactor = bottomActive ? bottomFactors_[bottomIndex] : 0;
    const uint32_t warmup = static_cast<uint32_t>(warmupCount_);
    // Four quarters of q pixels; the last count - 4q pixels are neither corrected nor counted.
    const int q = count / 4;
    uint32_t sums[4] = {};
    // With count 10, q = 2: the quarters cover places 0-1, 2-3, 4-5 and 6-7, and places 8 and 9
    // pass through unchanged.
    for (int quarter = 0; quarter < 4; ++quarter) {
        for (int place = 0; place < q; ++place) {
            const int j = quarter * q + place;
            const uint8_t d = centre[j];
            int32_t e = energy[j];
            // The sums take each energy before any subtraction.
            sums[quarter] += static_cast<uint32_t>(e);
            e = Subtract(e, warmupTable_[d], warmup);
            // The first quarter measures distance from the window's left end and the fourth from
            // the last corrected place; the middle quarters get -1 and no side subtraction.
            const int distance = quarter == 0 ? place : quarter == 3 ? q - 1 - place : -1;
            if (sideFactors_ != nullptr && distance >= 0 && distance < kSideFactorCount) {
                e = Subtract(e, sideFactors_[distance], sideTable_[d]);
            }
            if (bottomActive) e = Subtract(e, bottomTable_[d], bottomFactor);
            energy[j] = static_cast<uint16_t>(e);
        }
    }
    // The count this line earns applies from the next line on.
    const uint32_t quarterFloor = floor_ / 4;
    // With floor_ 4000 the quarter floor is 1000; one quarter summing 1000 or more lets the whole
    // line's sum count.
    if (sums[0] >= quarterFloor || sums[1] >= quarterFloor || sums[2] >= quarterFloor ||
        sums[3] >= quarterFloor) {
        accumulator_ += sums[0] + sums[1] + sums[2] + sums[3];
    }
    // At most one count step per line; any excess stays in the accumulator for later lines.
    if (accumulator_ > step_) {
        accumulator_ -= step_;
        if (warmupCount_ < limit_) ++warmupCount_;
    }
}

}  // namespace ipxv20p
