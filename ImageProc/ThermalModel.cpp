/*
 * StartPanel loads a panel's record, derives the exchange ratios, the energy limit's bit length
 * and the heat scale, and fills the three layers with their starting heat. Each line then runs
 * ApplyHeatHistory, ExchangeLayers, DiffuseLaterally and, for ink panels, CorrectLookAhead, in
 * that order. The first corrects energies against layer 3 and adds them to it, the next two move
 * heat between layers, out of the head and sideways, and the last reads the layer 3 those steps
 * left.
 */
#include "ThermalModel.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "Wrap32.h"

namespace ipxv20p {

int32_t HeatRatio(int32_t coefficient, int32_t capacity) {
    if (capacity == 0) return 0;
    // The 64-bit quotient is exact: coefficient x 65536 needs at most 48 bits.
    const int64_t ratio = static_cast<int64_t>(coefficient) * 65536 / capacity;
    return static_cast<int32_t>(std::clamp<int64_t>(ratio, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

ThermalRatios ComputeThermalRatios(const ThermalRecord& record) {
    return {HeatRatio(record.loss1, record.capacity1),
            HeatRatio(record.conductance12, record.capacity1),
            HeatRatio(record.conductance12, record.capacity2),
            HeatRatio(record.conductance23, record.capacity2),
            HeatRatio(record.conductance23, record.capacity3),
            HeatRatio(record.loss3, record.capacity3)};
}

int BitLength(uint16_t value) {
    int bits = 0;
    for (; value != 0; value >>= 1) ++bits;
    return bits;
}

void ThermalModel::StartPanel(const ThermalRecord& record, uint16_t energyLimit, int width) {
    record_ = record;
    ratios_ = ComputeThermalRatios(record);
    energyLimit_ = energyLimit;
    bits_ = BitLength(energyLimit);
    // Energy limit 1023 gives b = 10, and with capacity3 1024, g = 2^30 / 1024 = 2^20; since the
    // limit is at most 1023, the shift stays at 30 or below.
    scale_ = record.capacity3 == 0 ? 0 : (int32_t{1} << (bits_ + 20)) / record.capacity3;
    width_ = width;
    const int32_t initial[3] = {record.initial1, record.initial2, record.initial3};
    for (int k = 0; k < 3; ++k) std::fill(std::begin(layers_[k]), std::end(layers_[k]), initial[k]);
}

int32_t ThermalModel::Deviation(int32_t energy, int32_t heat) const {
    // The energy minus (heat + energy) x g >> 20; its sign picks which gain table applies.
    return Sub32(energy, Mul32(Add32(heat, energy), scale_) >> 20);
}

int32_t ThermalModel::Clamp(int32_t energy) const {
    return std::clamp(energy, int32_t{0}, energyLimit_);
}

void ThermalModel::ApplyHeatHistory(uint16_t* energy, const uint8_t* centre, int count,
                                    const int16_t* gainUp, const int16_t* gainDown) {
    // Layer 3 is indexed by window place, so window place j reads and heats column j.
    int32_t* heat = Layer(3);
    for (int j = 0; j < count; ++j) {
        const int32_t e = energy[j];
        const int32_t deviation = Deviation(e, heat[j]);
        const int32_t gain = deviation >= 0 ? gainUp[centre[j]] : gainDown[centre[j]];
        // Gain 64, deviation 32 and b = 10 add 2048 >> 10 = 2, and the sum is held to 0..Emax.
        const int32_t corrected = Clamp(Add32(e, Mul32(gain, deviation) >> bits_));
        energy[j] = static_cast<uint16_t>(corrected);
        // Layer 3 stores the corrected energy, so later lines see this line's heat.
        heat[j] = Add32(heat[j], corrected);
    }
}

void ThermalModel::ExchangeLayers() {
    int32_t* outer = Layer(1);
    int32_t* middle = Layer(2);
    int32_t* inner = Layer(3);
    // Covers all W columns, including any past the window's count that receive no energy.
    for (int col = 0; col < width_; ++col) {
        const int32_t x = outer[col];
        const int32_t y = middle[col];
        const int32_t z = inner[col];
        // a is the flow from layer 2 into layer 3 and c the flow from layer 1 into layer 2; each
        // uses the column's old x, y and z, so writing inner first changes nothing.
        const int32_t a = Sub32(Mul32(y, ratios_.r4), Mul32(z, ratios_.r5)) >> 17;
        // Layer 3 gains a and loses z x r6 >> 17 to its surroundings.
        inner[col] = Sub32(Add32(z, a), Mul32(z, ratios_.r6) >> 17);
        const int32_t c = Sub32(Mul32(x, ratios_.r2), Mul32(y, ratios_.r3)) >> 17;
        middle[col] = Sub32(Add32(y, c), a);
        outer[col] = Sub32(Sub32(x, Mul32(x, ratios_.r1) >> 17), c);
    }
}

void ThermalModel::DiffuseLaterally() {
    Diffuse(Layer(3), record_.lateral3);
    Diffuse(Layer(2), record_.lateral2);
    Diffuse(Layer(1), record_.lateral1);
}

void ThermalModel::Diffuse(int32_t* a, int32_t coefficient) {
    // The image continues beyond its ends with the values of its outermost columns.
    a[-2] = a[-1] = a[0];
    a[width_] = a[width_ + 1] = a[width_ - 1];
    // Every second difference is formed from the values before this pass.
    int32_t* d = curvature_ + 1;  // d[-1]..d[width]
    // The W + 2 differences from column -1 to W exactly fill curvature_ when W is 2048.
    for (int col = -1; col <= width_; ++col) {
        d[col] = Add32(Sub32(a[col - 1], Mul32(2, a[col])), a[col + 1]);
    }
    // Each column gains hd >> 6 and loses (2d[col] - d[col+1] - d[col-1]) scaled by h twice, each
    // scaling followed by a shift of 7.
    const int32_t h = coefficient >> 1;
    for (int col = 0; col < width_; ++col) {
        const int32_t hd = Mul32(h, d[col]);
        const int32_t spread =
            Sub32(Sub32(Mul32(2, hd), Mul32(h, d[col + 1])), Mul32(h, d[col - 1])) >> 7;
        const int32_t value = Sub32(Add32(a[col], hd >> 6), Mul32(spread, h) >> 7);
        // Diffusion never leaves a layer below 0.
        a[col] = std::max(value, int32_t{0});
    }
}

void ThermalModel::CorrectLookAhead(uint16_t* energy, const uint16_t* lookAhead, int count) {
    const int32_t* heat = Layer(3);
    for (int j = 0; j < count; ++j) {
        const int32_t deviation = Deviation(lookAhead[j], heat[j]);
        int32_t correction = 0;
        // Deviation -32, gain 4 and b = 10 give -(1024 x 4) >> 10 = -4; deviations at or above the
        // threshold leave the energy as it is.
        if (deviation < record_.lookAheadThreshold) {
            correction = Neg32(Mul32(Mul32(deviation, deviation), record_.lookAheadGain)) >> bits_;
        }
        // The reduced energy is held to 0..Emax.
        energy[j] = static_cast<uint16_t>(Clamp(Add32(energy[j], correction)));
    }
}

}  // namespace ipxv20p
