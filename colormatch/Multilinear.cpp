#include "Multilinear.h"

#include <cstdint>

namespace colormatch {
namespace {

// Up to this many inputs a 16-bit table's weighted sum is exact in 128 bits: each weight is a
// product of one factor below 65536 per input, times a node value below 65536.
constexpr cmsUInt32Number kMaxInputs = 7;
constexpr cmsUInt32Number kMaxOutputs = cmsMAXCHANNELS;
constexpr uint32_t kOne16 = 65535;

__extension__ using Wide = unsigned __int128;

// Where an input lies along one input of the table: the table offset of the lower node, the
// step to the upper node and the weight of the upper node (of `one`). An input on a node
// gives the upper node no weight and no step, so the last node has no neighbour read.
template <typename Weight>
struct Axis {
    uint32_t offset;
    uint32_t step;
    Weight upper;
};

Axis<uint32_t> Locate16(cmsUInt16Number input, uint32_t domain, uint32_t stride) {
    const uint64_t scaled = uint64_t{input} * domain;
    const uint32_t node = static_cast<uint32_t>(scaled / kOne16);
    const uint32_t upper = static_cast<uint32_t>(scaled % kOne16);
    return {node * stride, upper == 0 ? 0 : stride, upper};
}

Axis<double> LocateFloat(cmsFloat32Number input, uint32_t domain, uint32_t stride) {
    // Little CMS's own clamp: below 0 (NaN included) is 0, above 1 is 1.
    const double v = !(input > 0.0f) ? 0.0 : input > 1.0f ? 1.0 : input;
    const double scaled = v * domain;
    uint32_t node = static_cast<uint32_t>(scaled);
    if (node >= domain) return {domain * stride, 0, 0.0};
    const double upper = scaled - node;
    return {node * stride, upper == 0.0 ? 0 : stride, upper};
}

// Sums every corner of the input's cell, weighted by the product of its inputs' weights, into
// `sums`; `one` is the whole weight of one input.
template <typename Sample, typename Weight, typename Sum>
void WeighCorners(const Axis<Weight>* axes, const cmsInterpParams* p, Weight one, Sum* sums) {
    const auto* table = static_cast<const Sample*>(p->Table);
    for (uint32_t corner = 0; corner < (1u << p->nInputs); ++corner) {
        Sum weight = 1;
        uint32_t at = 0;
        for (uint32_t i = 0; i < p->nInputs && weight != 0; ++i) {
            const bool up = (corner >> i) & 1;
            weight *= up ? axes[i].upper : one - axes[i].upper;
            at += axes[i].offset + (up ? axes[i].step : 0);
        }
        if (weight == 0) continue;
        for (uint32_t o = 0; o < p->nOutputs; ++o) sums[o] += weight * table[at + o];
    }
}

// A table's first input varies slowest: its stride is the last one Little CMS keeps.
uint32_t Stride(const cmsInterpParams* p, uint32_t input) {
    return p->opta[p->nInputs - 1 - input];
}

// With three inputs, as every RGB table has, the weighted sum fits in 64 bits (65535^4 < 2^64)
// when it is summed one input at a time: the same sum as the corners', in narrower operations.
// Output o goes to output[o * step].
void Trilinear16(const cmsUInt16Number input[3], const cmsInterpParams* p, cmsUInt16Number output[],
                 size_t step) {
    const auto* table = static_cast<const cmsUInt16Number*>(p->Table);
    const Axis<uint32_t> x = Locate16(input[0], p->Domain[0], Stride(p, 0));
    const Axis<uint32_t> y = Locate16(input[1], p->Domain[1], Stride(p, 1));
    const Axis<uint32_t> z = Locate16(input[2], p->Domain[2], Stride(p, 2));
    constexpr uint64_t kWhole = uint64_t{kOne16} * kOne16 * kOne16;
    const uint32_t base = x.offset + y.offset + z.offset;
    for (uint32_t o = 0; o < p->nOutputs; ++o) {
        auto alongX = [&](uint32_t at) {
            return uint64_t{kOne16 - x.upper} * table[at + o] +
                   uint64_t{x.upper} * table[at + x.step + o];
        };
        auto alongY = [&](uint32_t at) {
            return (kOne16 - y.upper) * alongX(at) + y.upper * alongX(at + y.step);
        };
        const uint64_t sum = (kOne16 - z.upper) * alongY(base) + z.upper * alongY(base + z.step);
        // kWhole is odd, so no sum lies half-way between two values.
        output[o * step] = static_cast<cmsUInt16Number>((sum + kWhole / 2) / kWhole);
    }
}

void Multilinear16(const cmsUInt16Number input[], cmsUInt16Number output[],
                   const cmsInterpParams* p) {
    if (p->nInputs == 3) {
        Trilinear16(input, p, output, 1);
        return;
    }
    Axis<uint32_t> axes[kMaxInputs];
    Wide whole = 1;
    for (uint32_t i = 0; i < p->nInputs; ++i) {
        axes[i] = Locate16(input[i], p->Domain[i], Stride(p, i));
        whole *= kOne16;
    }
    Wide sums[kMaxOutputs] = {};
    WeighCorners<cmsUInt16Number>(axes, p, kOne16, sums);
    // `whole` is odd, so no sum lies half-way between two values.
    for (uint32_t o = 0; o < p->nOutputs; ++o)
        output[o] = static_cast<cmsUInt16Number>((sums[o] + whole / 2) / whole);
}

void MultilinearFloat(const cmsFloat32Number input[], cmsFloat32Number output[],
                      const cmsInterpParams* p) {
    Axis<double> axes[kMaxInputs];
    for (uint32_t i = 0; i < p->nInputs; ++i)
        axes[i] = LocateFloat(input[i], p->Domain[i], Stride(p, i));
    double sums[kMaxOutputs] = {};
    WeighCorners<cmsFloat32Number>(axes, p, 1.0, sums);
    for (uint32_t o = 0; o < p->nOutputs; ++o) output[o] = static_cast<cmsFloat32Number>(sums[o]);
}

cmsInterpFunction Interpolator(cmsUInt32Number inputs, cmsUInt32Number outputs,
                               cmsUInt32Number flags) {
    cmsInterpFunction chosen{};
    if (inputs < 3 || inputs > kMaxInputs || outputs > kMaxOutputs) return chosen;
    if (flags & CMS_LERP_FLAGS_FLOAT)
        chosen.LerpFloat = MultilinearFloat;
    else
        chosen.Lerp16 = Multilinear16;
    return chosen;
}

cmsPluginInterpolation plugin = {
    {cmsPluginMagicNumber, LCMS_VERSION, cmsPluginInterpolationSig, nullptr}, Interpolator};

}  // namespace

cmsPluginInterpolation* MultilinearPlugin() {
    return &plugin;
}

bool IsTrilinear16(const cmsInterpParams* p) {
    return p->Interpolation.Lerp16 == Multilinear16 && p->nInputs == 3;
}

void Trilinear16Planes(const cmsInterpParams* p, const uint16_t* const (&in)[3], size_t count,
                       uint16_t* out, size_t outputStride) {
    for (size_t i = 0; i < count; ++i) {
        const cmsUInt16Number input[3] = {in[0][i], in[1][i], in[2][i]};
        Trilinear16(input, p, out + i, outputStride);
    }
}

}  // namespace colormatch
