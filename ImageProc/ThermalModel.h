// The thermal head model: three heat-storing layers per pixel column that correct each line's
// energies for the heat that earlier lines left in the head, and, for the ink panels, reduce a
// line's energies ahead of coming lines that need much less heat. All arithmetic is signed
// 32-bit with wrap-around and arithmetic right shifts.
#pragma once

#include <cstdint>

#include "ImageParam.h"
#include "Limits.h"

namespace ipxv20p {

// The exchange ratios of one panel, each (coefficient x 65536 / capacity) truncated toward zero.
struct ThermalRatios {
    int32_t r1 = 0;  // loss1 / capacity1
    int32_t r2 = 0;  // conductance12 / capacity1
    int32_t r3 = 0;  // conductance12 / capacity2
    int32_t r4 = 0;  // conductance23 / capacity2
    int32_t r5 = 0;  // conductance23 / capacity3
    int32_t r6 = 0;  // loss3 / capacity3
};

// A zero capacity gives the ratio 0; a ratio beyond the 32-bit range is held to its ends.
int32_t HeatRatio(int32_t coefficient, int32_t capacity);
ThermalRatios ComputeThermalRatios(const ThermalRecord& record);
// The number of binary digits of the energy limit up to its highest set bit.
int BitLength(uint16_t value);

class ThermalModel {
  public:
    // Takes the panel's constants and sets every column of each layer to its starting heat.
    // The energy limit is at most 1023 and the width at most 2048, as the pipeline checks.
    void StartPanel(const ThermalRecord& record, uint16_t energyLimit, int width);

    // The four line steps, in the order the pipeline calls them. `energy`, `centre` and
    // `lookAhead` point at the window's first place; window place j is column j.
    void ApplyHeatHistory(uint16_t* energy, const uint8_t* centre, int count, const int16_t* gainUp,
                          const int16_t* gainDown);
    void ExchangeLayers();
    void DiffuseLaterally();  // layer 3, then 2, then 1
    void CorrectLookAhead(uint16_t* energy, const uint16_t* lookAhead, int count);

    // Layer 1, 2 or 3, column 0 first; two guard entries lie on each side.
    int32_t* Layer(int layer) { return layers_[layer - 1] + kGuard; }

  private:
    static constexpr int kGuard = 2;

    void Diffuse(int32_t* layer, int32_t coefficient);
    int32_t Deviation(int32_t energy, int32_t heat) const;
    int32_t Clamp(int32_t energy) const;

    int32_t layers_[3][kMaxLineLength + 2 * kGuard];
    int32_t curvature_[kMaxLineLength + 2];  // second differences of the layer being diffused
    ThermalRecord record_{};
    ThermalRatios ratios_;
    int32_t energyLimit_ = 0;  // Emax
    int bits_ = 0;             // b, the bit length of Emax
    int32_t scale_ = 0;        // g = 2^(b + 20) / capacity3, 0 for a zero capacity
    int width_ = 0;
};

}  // namespace ipxv20p
