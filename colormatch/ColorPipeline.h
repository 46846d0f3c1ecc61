// The pipeline that a colour world's floating-point transform evaluates, held by the world so
// that it converts colours of 8-bit samples faster to the same bytes. Little CMS evaluates a
// floating-point pipeline stage by stage, each stage taking the 32-bit floats of the one before,
// so the pipeline may be evaluated in runs of its stages with the same result, and a batch of
// colours stage after stage. When the first stage is a set of curves, each curve depends on its
// own sample alone, and the world's samples are the 256 values k / 255: that stage's outputs are
// taken once for each value through the stage itself and looked up. A set of curves that hands
// back its inputs (parametric curves of gamma 1, as tables without curves of their own have) is
// passed over for the values that it is known to hand back, and evaluated for any other. The
// stages that Little CMS links profiles with (curves, matrices, tables, XYZ to Lab) are evaluated
// here with Little CMS's own arithmetic, operation for operation, without its pipeline's copies
// between stages; any other stage goes through Little CMS. A 16-bit table after which only such
// curves follow gives the output bytes straight from its 16-bit outputs.
#pragma once

#include <lcms2_plugin.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace colormatch {

class ColorPipeline {
  public:
    // The optimization plugin of the library's context through which a pipeline is taken: a
    // transform built without cmsFLAGS_NOOPTIMIZE while a Taker is alive keeps its pipeline as
    // Little CMS linked it, as cmsFLAGS_NOOPTIMIZE keeps it, and the taker gets a copy. Every
    // other transform is left to Little CMS's own optimizations.
    static cmsPluginOptimization* TakingPlugin();

    // Takes the pipeline of the transform that its thread builds while it is alive. One taker is
    // alive at a time in the process; a second one waits.
    class Taker {
      public:
        Taker();
        ~Taker();
        Taker(const Taker&) = delete;
        Taker& operator=(const Taker&) = delete;

        // Whether the plugin kept the transform's pipeline unoptimized: false without the
        // plugin (a library context that could not be made), when Little CMS may have
        // optimized it.
        bool Kept() const { return kept_; }
        // The taken pipeline of 3 inputs and `outputs` outputs, when it begins with curves;
        // otherwise null (the transform converts as it is).
        std::unique_ptr<ColorPipeline> Take(cmsUInt32Number outputs);

        // What the plugin does with the pipeline it keeps.
        void Keep(const cmsPipeline* lut);

      private:
        bool kept_ = false;
        cmsPipeline* taken_ = nullptr;
    };

    ~ColorPipeline();
    ColorPipeline(const ColorPipeline&) = delete;
    ColorPipeline& operator=(const ColorPipeline&) = delete;

    // The output bytes of `count` colours (sample k in bits 8k..8k+7, of both) into `packed`,
    // which may be `colours` itself: the first four output samples as the transform gives them
    // for the input floats sample / 255, each written as ToSample writes it.
    void Convert(const uint32_t* colours, size_t count, uint32_t* packed) const;

  private:
    using Curves = std::array<std::array<float, 256>, 3>;

    // How a step is evaluated: the kinds of stage evaluated here (kTable16: a 16-bit table of
    // three inputs, which the library's own interpolation takes a batch at a time), and stages
    // that Little CMS evaluates one after the other.
    enum class Kind { kPassOver, kCurves, kMatrix, kTable16, kTableFloat, kXyzToLab, kLittleCms };

    // A stage (any number of them for kLittleCms), in a pipeline of its own.
    struct Step {
        Kind kind;
        cmsPipeline* stages;
        const void* data;  // the stage's data, for the kinds evaluated here
        cmsUInt32Number inputs;
        cmsUInt32Number outputs;
        // For XYZ to Lab: the 16-bit table that it reaches over sets of curves that hand values
        // back, whose inputs are taken from XYZ where they are certain; 0 for none.
        size_t tableAfter = 0;
        // For a 16-bit table: whether only sets of curves that hand values back follow it, so
        // that its outputs become the output bytes.
        bool last = false;
    };
    struct Batch;

    ColorPipeline(const Curves& curves, std::vector<Step> steps)
        : curves_(curves), steps_(std::move(steps)) {}

    static Kind KindOf(const cmsStage* stage);
    // The batch's colours through the steps, and their bytes.
    void Run(Batch& batch) const;
    // Step `at` on the batch; the step after it that comes next.
    size_t RunStep(size_t at, Batch& batch) const;
    // From the XYZ-to-Lab step `at` straight to the 16-bit table that it reaches.
    void RunToTable(size_t at, Batch& batch) const;
    static void RunTable16(const Step& step, Batch& batch);

    Curves curves_;            // the first stage's output for each sample value
    std::vector<Step> steps_;  // the stages after it
};

}  // namespace colormatch
