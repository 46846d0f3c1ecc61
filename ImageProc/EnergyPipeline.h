// The print-head energy pipeline: three ink planes and the generated overcoat become four
// panels of print-head energies. Each panel runs line by line over an eleven-line window of its
// plane: sharpening with coring, the panel's energy table, the thermal head model and the
// warm-up, side and bottom subtractions.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ImageParam.h"
#include "LineCorrections.h"
#include "LineWindow.h"
#include "Limits.h"
#include "OvercoatSource.h"
#include "Sharpening.h"
#include "ThermalModel.h"

namespace ipxv20p {

// The pipeline's working state: fixed buffers, all reset at the start of every call. It must
// not run on two threads at once.
class EnergyPipeline {
  public:
    // planes: three planes of W x H bytes; out: room for 4 x H x L energies, panel p, line y,
    // position x at (p x H + y) x L + x. Returns false, having written nothing, when the
    // block's geometry lies outside the pipeline's limits.
    bool Run(const uint8_t* planes, uint16_t* out, const ImageParam& param);

  private:
    static constexpr int kRingLines = 11;
    static constexpr int kGuard = 1;  // a zero byte on each side of every ring line

    void StartPanel(int panel);
    void PrimeRing();
    void ReadLine(uint8_t* line);
    void StepLine();
    void SharpenAndLookUp();
    void LookAheadLine();
    void WriteLine();

    uint8_t ringStorage_[kRingLines][kMaxLineLength + 2 * kGuard];
    uint8_t* ring_[kRingLines];  // rotated by exchanging these references
    uint16_t energy_[kMaxLineLength];
    uint16_t lookAhead_[kMaxLineLength];
    CoringTable coring_;
    ThermalModel thermal_;
    LineCorrections corrections_;
    OvercoatSource overcoat_;

    const ImageParam* param_ = nullptr;
    const uint8_t* planes_ = nullptr;
    uint16_t* out_ = nullptr;
    LineWindow window_;
    int panel_ = 0;
    SharpenWeights weights_;
    bool thermalOn_ = false;
    size_t sourcePosition_ = 0;  // runs on from panel to panel, so panel p reads plane p
    size_t outputPosition_ = 0;  // runs on from panel to panel
    int linesToRead_ = 0;
    int bottomIndex_ = 0;
    int linesToOutput_ = 0;
};

}  // namespace ipxv20p
