#include "ColorPipeline.h"

#include "LabCodes.h"
#include "QuickWord.h"

#include <algorithm>
#include <mutex>

namespace colormatch {
namespace {

// Little CMS's own bound of the samples between two stages.
constexpr cmsUInt32Number kMostSamples = 128;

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

// Each output the sum of the inputs times its row, in double precision, plus its offset.
void EvaluateMatrix(const _cmsStageMatrixData* data, cmsUInt32Number inputs,
                    cmsUInt32Number outputs, const float* in, float* out) {
    if (inputs == 3 && outputs == 3) {  // the same sums, unrolled
        const double* m = data->Double;
        for (cmsUInt32Number i = 0; i < 3; ++i) {
            double sum = 0;
            sum += in[0] * m[3 * i];
            sum += in[1] * m[3 * i + 1];
            sum += in[2] * m[3 * i + 2];
            if (data->Offset) sum += data->Offset[i];
            out[i] = static_cast<float>(sum);
        }
        return;
    }
    for (cmsUInt32Number i = 0; i < outputs; ++i) {
        double sum = 0;
        for (cmsUInt32Number j = 0; j < inputs; ++j) sum += in[j] * data->Double[i * inputs + j];
        if (data->Offset) sum += data->Offset[i];
        out[i] = static_cast<float>(sum);
    }
}

void EvaluateTable16(const _cmsStageCLutData* data, cmsUInt32Number inputs, cmsUInt32Number outputs,
                     const float* in, float* out) {
    cmsUInt16Number in16[kMostSamples], out16[kMostSamples];
    for (cmsUInt32Number k = 0; k < inputs; ++k) in16[k] = QuickSaturateWord(in[k] * 65535.0);
    data->Params->Interpolation.Lerp16(in16, out16, data->Params);
    for (cmsUInt32Number k = 0; k < outputs; ++k) out[k] = FromWord(out16[k]);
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

}  // namespace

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
        if (next < steps.size() && steps[next].kind == Kind::kTable16 && steps[next].inputs == 3)
            steps[i].tableAfter = next;
    }
    return std::unique_ptr<ColorPipeline>(new ColorPipeline(curves, std::move(steps)));
}

// How a stage is evaluated: the kinds of stage that Little CMS links profiles with by their data,
// as Little CMS evaluates them, and any other stage through Little CMS.
ColorPipeline::Kind ColorPipeline::KindOf(const cmsStage* stage) {
    const void* data = cmsStageData(stage);
    if (cmsStageInputChannels(stage) > kMostSamples || cmsStageOutputChannels(stage) > kMostSamples)
        return Kind::kLittleCms;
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
            return table->Params->Interpolation.Lerp16 ? Kind::kTable16 : Kind::kLittleCms;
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

void ColorPipeline::EvaluateStep(const Step& step, const float* in, float* out) {
    switch (step.kind) {
        case Kind::kPassOver:
        case Kind::kCurves:
            EvaluateCurves(static_cast<const _cmsStageToneCurvesData*>(step.data), in, out);
            return;
        case Kind::kMatrix:
            EvaluateMatrix(static_cast<const _cmsStageMatrixData*>(step.data), step.inputs,
                           step.outputs, in, out);
            return;
        case Kind::kTable16:
            EvaluateTable16(static_cast<const _cmsStageCLutData*>(step.data), step.inputs,
                            step.outputs, in, out);
            return;
        case Kind::kTableFloat: {
            const auto* table = static_cast<const _cmsStageCLutData*>(step.data);
            table->Params->Interpolation.LerpFloat(in, out, table->Params);
            return;
        }
        case Kind::kXyzToLab:
            EvaluateXyzToLab(in, out);
            return;
        case Kind::kLittleCms:
            cmsPipelineEvalFloat(in, out, step.stages);
            return;
    }
}

bool ColorPipeline::LabTable(const Step& table, const float* xyz, float* out) {
    cmsUInt16Number codes[3], out16[kMostSamples];
    if (!LabCodes(xyz, codes)) return false;
    const auto* data = static_cast<const _cmsStageCLutData*>(table.data);
    data->Params->Interpolation.Lerp16(codes, out16, data->Params);
    for (cmsUInt32Number k = 0; k < table.outputs; ++k) out[k] = FromWord(out16[k]);
    return true;
}

void ColorPipeline::Evaluate(uint32_t colour, float* out) const {
    float values[2][kMostSamples];
    int at = 0;
    values[0][0] = curves_[0][colour & 0xFF];
    values[0][1] = curves_[1][(colour >> 8) & 0xFF];
    values[0][2] = curves_[2][(colour >> 16) & 0xFF];
    cmsUInt32Number count = 3;
    for (size_t i = 0; i < steps_.size(); ++i) {
        const Step& step = steps_[i];
        if (step.kind == Kind::kPassOver && PassesOver(values[at], count)) continue;
        if (step.tableAfter != 0 && LabTable(steps_[step.tableAfter], values[at], values[at ^ 1])) {
            i = step.tableAfter;
        } else {
            EvaluateStep(step, values[at], values[at ^ 1]);
        }
        at ^= 1;
        count = steps_[i].outputs;
    }
    std::copy(values[at], values[at] + count, out);
}

}  // namespace colormatch
