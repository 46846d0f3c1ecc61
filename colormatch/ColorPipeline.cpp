#include "ColorPipeline.h"

#include "LabCodes.h"
#include "Multilinear.h"
#include "QuickWord.h"
#include "SampleBytes.h"
#include "VectorClones.h"

#include <algorithm>
#include <mutex>

namespace colormatch {
namespace {

// The most samples between two stages of a pipeline that is taken: as many as a colour space of
// Little CMS has. A pipeline with a wider stage is not taken (the transform converts).
constexpr cmsUInt32Number kMostSamples = cmsMAXCHANNELS;
// Colours converted stage after stage at once: few enough that their samples stay in the
// processor's first cache, enough that a stage's work on one overlaps its work on the next.
constexpr size_t kBatch = 64;

// Only the transforms that takers build leave out cmsFLAGS_NOOPTIMIZE, so only they reach the
// plugin; one taker is alive at a time.
std::mutex takingMutex;
ColorPipeline::Taker* takerHere = nullptr;  // null when no taker is alive

// Little CMS has linked the profiles and removed what changes nothing; with a taker alive the
// pipeline stays as it is, which is all that cmsFLAGS_NOOPTIMIZE keeps too.
cmsBool KeepAndTake(cmsPipeline** lut, cmsUInt32Number, cmsUInt32Number*, cmsUInt32Number*,
                    cmsUInt32Number*) {
    if (!takerHere) return FALSE;
    takerHere->Keep(*lut);
    return TRUE;
}

cmsPluginOptimization plugin = {
    {cmsPluginMagicNumber, LCMS_VERSION, cmsPluginOptimizationSig, nullptr}, KeepAndTake};

// The first stage (moved into a pipeline of its own) evaluated as the whole pipeline evaluates
// it, for each sample value in every input at once.
bool TabulateFirstStage(cmsContext context, cmsStage* first,
                        std::array<std::array<float, 256>, 3>& curves) {
    cmsPipeline* alone = cmsPipelineAlloc(context, 3, 3);
    if (!alone || !cmsPipelineInsertStage(alone, cmsAT_END, first)) {
        cmsStageFree(first);
        if (alone) cmsPipelineFree(alone);
        return false;
    }
    for (int value = 0; value < 256; ++value) {
        const float sample = static_cast<float>(value) / 255.0f;
        const float in[3] = {sample, sample, sample};
        float out[3];
        cmsPipelineEvalFloat(in, out, alone);
        for (int k = 0; k < 3; ++k) curves[k][value] = out[k];
    }
    cmsPipelineFree(alone);
    return true;
}

// The largest magnitude of a value passed over a set of curves that hands values back: inside
// the one segment of Little CMS's parametric curves, which spans +-1e22.
constexpr float kPassedOver = 1e21f;

// Whether each curve of the stage is Little CMS's parametric curve of gamma 1, which gives X for
// X below 0 and pow(X, 1), X itself, from 0 on, and hands back the outermost values passed over,
// so that its one segment spans them all.
bool HandsBack(const cmsStage* stage) {
    if (cmsStageType(stage) != cmsSigCurveSetElemType) return false;
    const auto* data = static_cast<const _cmsStageToneCurvesData*>(cmsStageData(stage));
    for (cmsUInt32Number k = 0; k < data->nCurves; ++k) {
        const cmsToneCurve* curve = data->TheCurves[k];
        if (cmsGetToneCurveParametricType(curve) != 1 || cmsGetToneCurveParams(curve)[0] != 1.0)
            return false;
        for (float edge : {-kPassedOver, kPassedOver})
            if (cmsEvalToneCurveFloat(curve, edge) != edge) return false;
    }
    return true;
}

bool PassesOver(const float* values, cmsUInt32Number count) {
    for (cmsUInt32Number k = 0; k < count; ++k)
        if (!(values[k] >= -kPassedOver && values[k] <= kPassedOver)) return false;
    return true;
}

void EvaluateCurves(const _cmsStageToneCurvesData* data, const float* in, float* out) {
    for (cmsUInt32Number k = 0; k < data->nCurves; ++k)
        out[k] = cmsEvalToneCurveFloat(data->TheCurves[k], in[k]);
}

// A set of curves that hands values back, on the samples of one colour in place.
void PassOver(const _cmsStageToneCurvesData* data, float* values) {
    if (PassesOver(values, data->nCurves)) return;
    float out[kMostSamples];
    EvaluateCurves(data, values, out);
    std::copy(out, out + data->nCurves, values);
}

// XYZ of 0..1 for 0..1 + 32767/32768 to Lab of 0..1 for L 0..100 and a, b -128..127.
void EvaluateXyzToLab(const float* in, float* out) {
    constexpr double kMostXyz = 1.0 + 32767.0 / 32768.0;
    const cmsCIEXYZ xyz = {in[0] * kMostXyz, in[1] * kMostXyz, in[2] * kMostXyz};
    cmsCIELab lab;
    cmsXYZ2Lab(nullptr, &lab, &xyz);
    out[0] = static_cast<float>(lab.L / 100.0);
    out[1] = static_cast<float>((lab.a + 128.0) / 255.0);
    out[2] = static_cast<float>((lab.b + 128.0) / 255.0);
}

// Each output of a matrix stage the sum of the inputs times its row, in double precision, plus its
// offset, for `count` colours in planes, summed input by input over them.
XV20P_VECTOR_CLONES void MultiplyPlanes(const _cmsStageMatrixData* data, cmsUInt32Number inputs,
                                        cmsUInt32Number outputs, const float (*in)[kBatch],
                                        float (*out)[kBatch], size_t count) {
    for (cmsUInt32Number o = 0; o < outputs; ++o) {
        double sums[kBatch];
        std::fill(sums, sums + count, 0.0);
        for (cmsUInt32Number j = 0; j < inputs; ++j) {
            const double factor = data->Double[o * inputs + j];
            for (size_t i = 0; i < count; ++i) sums[i] += in[j][i] * factor;
        }
        if (data->Offset)
            for (size_t i = 0; i < count; ++i) sums[i] += data->Offset[o];
        for (size_t i = 0; i < count; ++i) out[o][i] = static_cast<float>(sums[i]);
    }
}

}  // namespace

// The colours of a batch between two steps: their samples, sample by sample, in one of two sets
// of planes (a step reads one set and writes the other), or the 16-bit inputs and outputs of a
// table; and their output bytes once a last table has given them.
struct ColorPipeline::Batch {
    size_t count;
    float values[2][kMostSamples][kBatch];
    int at;  // the set of planes that holds the samples
    cmsUInt32Number samples;
    uint16_t words[kMostSamples][kBatch];
    uint16_t tableOut[kMostSamples][kBatch];
    bool packedDone;
    uint32_t packed[kBatch];

    const float* Plane(cmsUInt32Number k) const { return values[at][k]; }
    void Gather(size_t i, float* out) const {
        for (cmsUInt32Number k = 0; k < samples; ++k) out[k] = values[at][k][i];
    }
    void Scatter(size_t i, const float* in, int set, cmsUInt32Number count) {
        for (cmsUInt32Number k = 0; k < count; ++k) values[set][k][i] = in[k];
    }
};

cmsPluginOptimization* ColorPipeline::TakingPlugin() {
    return &plugin;
}

ColorPipeline::Taker::Taker() {
    takingMutex.lock();
    takerHere = this;
}

ColorPipeline::Taker::~Taker() {
    takerHere = nullptr;
    takingMutex.unlock();
    if (taken_) cmsPipelineFree(taken_);
}

void ColorPipeline::Taker::Keep(const cmsPipeline* lut) {
    kept_ = true;
    if (!taken_) taken_ = cmsPipelineDup(lut);
}

std::unique_ptr<ColorPipeline> ColorPipeline::Taker::Take(cmsUInt32Number outputs) {
    if (!taken_ || cmsPipelineInputChannels(taken_) != 3 ||
        cmsPipelineOutputChannels(taken_) != outputs)
        return nullptr;
    const cmsStage* first = cmsPipelineGetPtrToFirstStage(taken_);
    if (!first || cmsStageType(first) != cmsSigCurveSetElemType ||
        cmsStageOutputChannels(first) != 3)
        return nullptr;
    const cmsContext context = cmsGetPipelineContextID(taken_);
    cmsStage* stage = nullptr;
    cmsPipelineUnlinkStage(taken_, cmsAT_BEGIN, &stage);
    Curves curves;
    if (!TabulateFirstStage(context, stage, curves)) return nullptr;
    // The stages after the first move, in order, into steps of their own; stages that Little
    // CMS evaluates share one step while they follow each other.
    std::vector<Step> steps;
    auto release = [&steps] {
        for (const Step& step : steps) cmsPipelineFree(step.stages);
    };
    while (cmsPipelineStageCount(taken_) > 0) {
        cmsPipelineUnlinkStage(taken_, cmsAT_BEGIN, &stage);
        if (cmsStageInputChannels(stage) > kMostSamples ||
            cmsStageOutputChannels(stage) > kMostSamples) {
            cmsStageFree(stage);
            release();
            return nullptr;
        }
        const Kind kind = KindOf(stage);
        if (kind != Kind::kLittleCms || steps.empty() || steps.back().kind != Kind::kLittleCms) {
            cmsPipeline* stages = cmsPipelineAlloc(context, cmsStageInputChannels(stage),
                                                   cmsStageOutputChannels(stage));
            if (!stages) {
                cmsStageFree(stage);
                release();
                return nullptr;
            }
            steps.push_back({kind, stages, cmsStageData(stage), cmsStageInputChannels(stage),
                             cmsStageOutputChannels(stage)});
        }
        if (!cmsPipelineInsertStage(steps.back().stages, cmsAT_END, stage)) {
            cmsStageFree(stage);
            release();
            return nullptr;
        }
        steps.back().outputs = cmsStageOutputChannels(stage);
    }
    // An XYZ-to-Lab stage that reaches a 16-bit table of three inputs over nothing but sets of
    // curves that hand their values back, which its bounded values are, may go straight to it.
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].kind != Kind::kXyzToLab) continue;
        size_t next = i + 1;
        while (next < steps.size() && steps[next].kind == Kind::kPassOver) ++next;
        if (next < steps.size() && steps[next].kind == Kind::kTable16) steps[i].tableAfter = next;
    }
    // A 16-bit table that only sets of curves handing values back follow is the last.
    for (size_t i = steps.size(); i-- > 0;) {
        if (steps[i].kind == Kind::kTable16) {
            steps[i].last = true;
            break;
        }
        if (steps[i].kind != Kind::kPassOver) break;
    }
    return std::unique_ptr<ColorPipeline>(new ColorPipeline(curves, std::move(steps)));
}

// How a stage is evaluated: the kinds of stage that Little CMS links profiles with by their data,
// as Little CMS evaluates them, and any other stage through Little CMS.
ColorPipeline::Kind ColorPipeline::KindOf(const cmsStage* stage) {
    const void* data = cmsStageData(stage);
    switch (cmsStageType(stage)) {
        case cmsSigCurveSetElemType: {
            const auto* curves = static_cast<const _cmsStageToneCurvesData*>(data);
            if (!curves || !curves->TheCurves) return Kind::kLittleCms;
            return HandsBack(stage) ? Kind::kPassOver : Kind::kCurves;
        }
        case cmsSigMatrixElemType:
            return data ? Kind::kMatrix : Kind::kLittleCms;
        case cmsSigCLutElemType: {
            const auto* table = static_cast<const _cmsStageCLutData*>(data);
            if (!table || !table->Params) return Kind::kLittleCms;
            if (table->HasFloatValues)
                return table->Params->Interpolation.LerpFloat ? Kind::kTableFloat
                                                              : Kind::kLittleCms;
            return IsTrilinear16(table->Params) ? Kind::kTable16 : Kind::kLittleCms;
        }
        case cmsSigXYZ2LabElemType:
            return cmsStageInputChannels(stage) == 3 && cmsStageOutputChannels(stage) == 3
                       ? Kind::kXyzToLab
                       : Kind::kLittleCms;
        default:
            return Kind::kLittleCms;
    }
}

ColorPipeline::~ColorPipeline() {
    for (const Step& step : steps_) cmsPipelineFree(step.stages);
}

void ColorPipeline::Convert(const uint32_t* colours, size_t count, uint32_t* packed) const {
    Batch batch;
    for (size_t first = 0; first < count; first += kBatch) {
        batch.count = std::min(kBatch, count - first);
        for (size_t i = 0; i < batch.count; ++i) {
            const uint32_t colour = colours[first + i];
            for (cmsUInt32Number k = 0; k < 3; ++k)
                batch.values[0][k][i] = curves_[k][(colour >> 8 * k) & 0xFF];
        }
        batch.at = 0;
        batch.samples = 3;
        batch.packedDone = false;
        Run(batch);
        std::copy(batch.packed, batch.packed + batch.count, packed + first);
    }
}

void ColorPipeline::Run(Batch& batch) const {
    for (size_t at = 0; at < steps_.size() && !batch.packedDone;) at = RunStep(at, batch);
    if (batch.packedDone) return;
    for (size_t i = 0; i < batch.count; ++i) {
        float samples[kMostSamples];
        batch.Gather(i, samples);
        batch.packed[i] = PackedSamples(samples, batch.samples);
    }
}

size_t ColorPipeline::RunStep(size_t at, Batch& batch) const {
    const Step& step = steps_[at];
    const int to = batch.at ^ 1;
    switch (step.kind) {
        case Kind::kPassOver:
        case Kind::kCurves: {
            // Curves keep their samples' places: they change them in place.
            const auto* data = static_cast<const _cmsStageToneCurvesData*>(step.data);
            for (size_t i = 0; i < batch.count; ++i) {
                float samples[kMostSamples], out[kMostSamples];
                batch.Gather(i, samples);
                if (step.kind == Kind::kPassOver && PassesOver(samples, step.outputs)) continue;
                EvaluateCurves(data, samples, out);
                batch.Scatter(i, out, batch.at, step.outputs);
            }
            return at + 1;
        }
        case Kind::kMatrix:
            MultiplyPlanes(static_cast<const _cmsStageMatrixData*>(step.data), step.inputs,
                           step.outputs, batch.values[batch.at], batch.values[to], batch.count);
            break;
        case Kind::kTable16:
            for (cmsUInt32Number k = 0; k < step.inputs; ++k)
                for (size_t i = 0; i < batch.count; ++i)
                    batch.words[k][i] = QuickSaturateWord(batch.values[batch.at][k][i] * 65535.0);
            RunTable16(step, batch);
            return at + 1;
        case Kind::kXyzToLab:
            if (step.tableAfter != 0) {
                RunToTable(at, batch);
                return step.tableAfter + 1;
            }
            for (size_t i = 0; i < batch.count; ++i) {
                float xyz[3], lab[3];
                batch.Gather(i, xyz);
                EvaluateXyzToLab(xyz, lab);
                batch.Scatter(i, lab, to, 3);
            }
            break;
        case Kind::kTableFloat:
        case Kind::kLittleCms:
            for (size_t i = 0; i < batch.count; ++i) {
                float in[kMostSamples], out[kMostSamples];
                batch.Gather(i, in);
                if (step.kind == Kind::kLittleCms) {
                    cmsPipelineEvalFloat(in, out, step.stages);
                } else {
                    const auto* table = static_cast<const _cmsStageCLutData*>(step.data);
                    table->Params->Interpolation.LerpFloat(in, out, table->Params);
                }
                batch.Scatter(i, out, to, step.outputs);
            }
            break;
    }
    batch.at = to;
    batch.samples = step.outputs;
    return at + 1;
}

// The table inputs are taken from XYZ where they are certain; a colour whose inputs are not goes
// through the XYZ-to-Lab stage and the curves between.
void ColorPipeline::RunToTable(size_t at, Batch& batch) const {
    const float* const xyz[3] = {batch.Plane(0), batch.Plane(1), batch.Plane(2)};
    uint16_t* const codes[3] = {batch.words[0], batch.words[1], batch.words[2]};
    bool certain[kBatch];
    LabCodes(xyz, batch.count, codes, certain);
    for (size_t i = 0; i < batch.count; ++i) {
        if (certain[i]) continue;
        float in[3], lab[3];
        batch.Gather(i, in);
        EvaluateXyzToLab(in, lab);
        for (size_t next = at + 1; next < steps_[at].tableAfter; ++next)
            PassOver(static_cast<const _cmsStageToneCurvesData*>(steps_[next].data), lab);
        for (int k = 0; k < 3; ++k) codes[k][i] = QuickSaturateWord(lab[k] * 65535.0);
    }
    RunTable16(steps_[steps_[at].tableAfter], batch);
}

// The table on the batch's 16-bit inputs: its outputs become floats, or the output bytes when
// only curves that hand them back follow (the floats of 16-bit values lie in 0..1).
void ColorPipeline::RunTable16(const Step& step, Batch& batch) {
    const cmsInterpParams* params = static_cast<const _cmsStageCLutData*>(step.data)->Params;
    const size_t count = batch.count;
    uint16_t(&out)[kMostSamples][kBatch] = batch.tableOut;
    const uint16_t* const in[3] = {batch.words[0], batch.words[1], batch.words[2]};
    Trilinear16Planes(params, in, count, &out[0][0], kBatch);
    const int to = batch.at ^ 1;
    if (step.last) {
        std::fill(batch.packed, batch.packed + count, 0u);
        for (cmsUInt32Number k = 0; k < std::min<cmsUInt32Number>(step.outputs, 4); ++k)
            for (size_t i = 0; i < count; ++i)
                batch.packed[i] |= uint32_t{SampleOfWord(out[k][i])} << 8 * k;
    } else {
        for (cmsUInt32Number k = 0; k < step.outputs; ++k)
            for (size_t i = 0; i < count; ++i) batch.values[to][k][i] = FromWord(out[k][i]);
    }
    batch.packedDone = step.last;
    batch.at = to;
    batch.samples = step.outputs;
}

}  // namespace colormatch
