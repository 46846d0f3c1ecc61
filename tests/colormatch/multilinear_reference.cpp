/*
 * Supplies a Little CMS interpolation plugin whose 16-bit and float routines blend a table one
 * input at a time. They recurse down the inputs to the node below and the node above, reading a
 * table value only once every input is fixed. Factory hands these routines out for tables of three
 * to seven inputs and returns an empty function for any other count.
 * CreateMultilinearReferenceContext registers the plugin in a new context.
 */
#include "multilinear_reference.h"

#include <lcms2_plugin.h>

#include <cmath>

namespace colormatch::testing {
namespace {

// Each blended input multiplies the numerator by 65535. With seven inputs, a 16-bit value times
// 65535^7 stays below 2^128.
__extension__ typedef unsigned __int128 Exact;

constexpr unsigned kFull = 65535;

// The value of output `o` at the inputs, blending inputs `from` onwards between the nodes
// below and above; `base` is the table position fixed by the inputs before `from`. The result
// is a numerator over 65535 to the power of the inputs blended.
Exact Blend16(const cmsInterpParams* p, const cmsUInt16Number in[], unsigned from, unsigned base,
              unsigned o) {
    const auto* table = static_cast<const cmsUInt16Number*>(p->Table);
    if (from == p->nInputs) return table[base + o];
    const unsigned long long position = static_cast<unsigned long long>(in[from]) * p->Domain[from];
    const unsigned node = static_cast<unsigned>(position / kFull);
    // The position is in node units times 65535. For example, input 32768 on a domain of 16 gives
    // 524288, which is node 8 with t = 8, a weight of 8/65535 toward node 9.
    const unsigned t = static_cast<unsigned>(position % kFull);
    // opta is read from its far end, so input 0 takes the last stride.
    const unsigned stride = p->opta[p->nInputs - 1 - from];
    const Exact below = Blend16(p, in, from + 1, base + node * stride, o);
    // With t = 0 the node above is never read. At input 65535 the node equals Domain, and the node
    // above would lie past the table. Multiplying by kFull keeps the scale of the branch that
    // blends.
    if (t == 0) return below * kFull;
    const Exact above = Blend16(p, in, from + 1, base + (node + 1) * stride, o);
    return below * (kFull - t) + above * t;
}

void Reference16(const cmsUInt16Number in[], cmsUInt16Number out[], const cmsInterpParams* p) {
    Exact scale = 1;
    for (unsigned i = 0; i < p->nInputs; ++i) scale *= kFull;
    for (unsigned o = 0; o < p->nOutputs; ++o) {
        const Exact numerator = Blend16(p, in, 0, 0, o);
        // (2n + s) / (2s) is n / s rounded half up, done once in exact integers.
        out[o] = static_cast<cmsUInt16Number>((2 * numerator + scale) / (2 * scale));
    }
}

double BlendFloat(const cmsInterpParams* p, const cmsFloat32Number in[], unsigned from,
                  unsigned base, unsigned o) {
    const auto* table = static_cast<const cmsFloat32Number*>(p->Table);
    if (from == p->nInputs) return table[base + o];
    // NaN counts as 0, and every input is clamped to 0..1 before it picks a node.
    const double v = std::isnan(in[from]) ? 0.0 : std::fmin(std::fmax(in[from], 0.0f), 1.0f);
    const double position = v * p->Domain[from];
    // At v = 1 the node is Domain and t is 0, so the early return below keeps the read inside the
    // table.
    const double node = std::fmin(std::floor(position), p->Domain[from]);
    const double t = position - node;
    const unsigned stride = p->opta[p->nInputs - 1 - from];
    const unsigned at = base + static_cast<unsigned>(node) * stride;
    const double below = BlendFloat(p, in, from + 1, at, o);
    if (t == 0) return below;
    return below * (1 - t) + BlendFloat(p, in, from + 1, at + stride, o) * t;
}

void ReferenceFloat(const cmsFloat32Number in[], cmsFloat32Number out[], const cmsInterpParams* p) {
    for (unsigned o = 0; o < p->nOutputs; ++o)
        out[o] = static_cast<cmsFloat32Number>(BlendFloat(p, in, 0, 0, o));
}

cmsInterpFunction Factory(cmsUInt32Number inputs, cmsUInt32Number, cmsUInt32Number flags) {
    cmsInterpFunction f{};
    if (inputs >= 3 && inputs <= 7) {
        if (flags & CMS_LERP_FLAGS_FLOAT)
            f.LerpFloat = ReferenceFloat;
        else
            f.Lerp16 = Reference16;
    }
    return f;
}

cmsPluginInterpolation referencePlugin = {
    {cmsPluginMagicNumber, 2000, cmsPluginInterpolationSig, nullptr}, Factory};

}  // namespace

// Each call makes a new context that the caller owns.
cmsContext CreateMultilinearReferenceContext() {
    return cmsCreateContext(&referencePlugin, nullptr);
}

}  // namespace colormatch::testing
