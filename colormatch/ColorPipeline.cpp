#include "ColorPipeline.h"

#include <algorithm>
#include <mutex>

namespace colormatch {
namespace {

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
    // The stages after the first move, in order, into runs of their own.
    std::vector<Run> runs;
    auto release = [&runs] {
        for (const Run& run : runs) cmsPipelineFree(run.stages);
    };
    while (cmsPipelineStageCount(taken_) > 0) {
        cmsPipelineUnlinkStage(taken_, cmsAT_BEGIN, &stage);
        const bool passesOver = HandsBack(stage);
        if (passesOver || runs.empty() || runs.back().passesOver) {
            cmsPipeline* stages = cmsPipelineAlloc(context, cmsStageInputChannels(stage),
                                                   cmsStageOutputChannels(stage));
            if (!stages) {
                cmsStageFree(stage);
                release();
                return nullptr;
            }
            runs.push_back({stages, passesOver});
        }
        if (!cmsPipelineInsertStage(runs.back().stages, cmsAT_END, stage)) {
            cmsStageFree(stage);
            release();
            return nullptr;
        }
    }
    return std::unique_ptr<ColorPipeline>(new ColorPipeline(curves, std::move(runs)));
}

ColorPipeline::~ColorPipeline() {
    for (const Run& run : runs_) cmsPipelineFree(run.stages);
}

void ColorPipeline::Evaluate(uint32_t colour, float* out) const {
    // Little CMS's own bound of the samples between two stages.
    constexpr size_t kMostSamples = 128;
    float values[2][kMostSamples];
    int at = 0;
    values[0][0] = curves_[0][colour & 0xFF];
    values[0][1] = curves_[1][(colour >> 8) & 0xFF];
    values[0][2] = curves_[2][(colour >> 16) & 0xFF];
    cmsUInt32Number count = 3;
    for (const Run& run : runs_) {
        if (run.passesOver && PassesOver(values[at], count)) continue;
        cmsPipelineEvalFloat(values[at], values[at ^ 1], run.stages);
        at ^= 1;
        count = cmsPipelineOutputChannels(run.stages);
    }
    std::copy(values[at], values[at] + count, out);
}

}  // namespace colormatch
