#include "ColorPipeline.h"

#include <algorithm>
#include <mutex>

namespace colormatch {
namespace {

// Only the transforms that takers build leave out cmsFLAGS_NOOPTIMIZE, so only they reach the
// plugin; one taker is alive at a time, and its transform leaves a copy of its pipeline here.
std::mutex takingMutex;
cmsPipeline** takenHere = nullptr;  // null when no taker is alive

// Little CMS has linked the profiles and removed what changes nothing; with a taker alive the
// pipeline stays as it is, which is all that cmsFLAGS_NOOPTIMIZE keeps too.
cmsBool KeepAndTake(cmsPipeline** lut, cmsUInt32Number, cmsUInt32Number*, cmsUInt32Number*,
                    cmsUInt32Number*) {
    if (!takenHere) return FALSE;
    if (!*takenHere) *takenHere = cmsPipelineDup(*lut);
    return TRUE;
}

cmsPluginOptimization plugin = {
    {cmsPluginMagicNumber, LCMS_VERSION, cmsPluginOptimizationSig, nullptr}, KeepAndTake};

// The first stage alone, evaluated as the whole pipeline evaluates it, for each sample value in
// every input at once.
bool TabulateFirstStage(cmsContext context, const cmsStage* first,
                        std::array<std::array<float, 256>, 3>& curves) {
    cmsPipeline* alone = cmsPipelineAlloc(context, 3, 3);
    cmsStage* copy = alone ? cmsStageDup(const_cast<cmsStage*>(first)) : nullptr;
    if (!copy || !cmsPipelineInsertStage(alone, cmsAT_END, copy)) {
        if (copy) cmsStageFree(copy);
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

}  // namespace

cmsPluginOptimization* ColorPipeline::TakingPlugin() {
    return &plugin;
}

ColorPipeline::Taker::Taker() {
    takingMutex.lock();
    takenHere = &taken_;
}

ColorPipeline::Taker::~Taker() {
    takenHere = nullptr;
    takingMutex.unlock();
    if (taken_) cmsPipelineFree(taken_);
}

std::unique_ptr<ColorPipeline> ColorPipeline::Taker::Take(cmsUInt32Number outputs) {
    if (!taken_ || cmsPipelineInputChannels(taken_) != 3 ||
        cmsPipelineOutputChannels(taken_) != outputs)
        return nullptr;
    const cmsStage* first = cmsPipelineGetPtrToFirstStage(taken_);
    if (!first || cmsStageType(first) != cmsSigCurveSetElemType ||
        cmsStageOutputChannels(first) != 3)
        return nullptr;
    Curves curves;
    if (!TabulateFirstStage(cmsGetPipelineContextID(taken_), first, curves)) return nullptr;
    cmsStage* removed = nullptr;
    cmsPipelineUnlinkStage(taken_, cmsAT_BEGIN, &removed);
    if (removed) cmsStageFree(removed);
    cmsPipeline* rest = nullptr;
    if (cmsPipelineStageCount(taken_) > 0) std::swap(rest, taken_);
    return std::unique_ptr<ColorPipeline>(new ColorPipeline(curves, rest));
}

ColorPipeline::~ColorPipeline() {
    if (rest_) cmsPipelineFree(rest_);
}

void ColorPipeline::Evaluate(uint32_t colour, float* out) const {
    const float mid[3] = {curves_[0][colour & 0xFF], curves_[1][(colour >> 8) & 0xFF],
                          curves_[2][(colour >> 16) & 0xFF]};
    if (rest_)
        cmsPipelineEvalFloat(mid, out, rest_);
    else
        std::copy(mid, mid + 3, out);
}

}  // namespace colormatch
