// The colour balance of one channel: a power curve whose exponent comes from a fixed table of
// 32-bit values. The negative side is not the reciprocal of the positive side.
#include <cmath>

#include "RowPixels.h"
#include "ToneAdjustments.h"

namespace filter {
namespace {

constexpr float kBalanceExponent[41] = {
    0.30f, 0.34f, 0.37f, 0.41f, 0.44f, 0.48f, 0.51f, 0.55f, 0.58f, 0.62f, 0.65f,
    0.69f, 0.72f, 0.76f, 0.79f, 0.83f, 0.86f, 0.90f, 0.93f, 0.97f, 1.0f,  1.1f,
    1.2f,  1.35f, 1.4f,  1.5f,  1.6f,  1.7f,  1.8f,  1.9f,  2.0f,  2.1f,  2.2f,
    2.35f, 2.4f,  2.5f,  2.6f,  2.7f,  2.8f,  2.9f,  3.0f};

}  // namespace

void BuildBalanceLut(ByteLut& table, int32_t value) {
    const double p = 1.0 / static_cast<double>(kBalanceExponent[ClampToStep(value) + 20]);
    for (int i = 0; i < 256; ++i) {
        const double v = std::pow(i / 255.0, p) * 255.0;
        table[i] = static_cast<uint8_t>(std::clamp(v, 0.0, 255.0));
    }
}

void ApplyChannelLut(int32_t channel, int32_t rowBytes, uint8_t* row, const ByteLut& table) {
    if (channel < 1 || channel > 3) return;
    const int byte = channel - 1;
    ForEachPixel(rowBytes, row, [&](uint8_t* p) { p[byte] = table[p[byte]]; });
}

}  // namespace filter
