// The subtractions that end every line step: the head's warm-up, which grows with the energy
// printed so far, the card's side edges (ink panels only) and its bottom edge; and the warm-up
// accounting that raises the warm-up count from line to line.
#pragma once

#include <cstdint>

#include "ImageParam.h"

namespace ipxv20p {

class LineCorrections {
  public:
    // A new call: the warm-up floor starts at 0.
    void StartCall() { floor_ = 0; }
    // Takes the panel's tables and thresholds. A panel whose warm-up floor is 0 keeps the
    // previous panel's floor.
    void StartPanel(const ImageParam& param, int panel);

    // Corrects the `count` energies of the window in place; `centre` holds the centre line's
    // source values from the window's first place on. `bottomIndex` is the line's distance
    // from the last line.
    void Apply(uint16_t* energy, const uint8_t* centre, int count, int bottomIndex);

  private:
    const uint16_t* warmupTable_ = nullptr;
    const uint16_t* sideFactors_ = nullptr;  // null: no side-edge subtraction
    const uint16_t* sideTable_ = nullptr;
    const uint16_t* bottomFactors_ = nullptr;
    const uint16_t* bottomTable_ = nullptr;
    uint32_t step_ = 0;   // S1: accumulated energy per warm-up count step
    uint32_t floor_ = 0;  // S2: a line counts when one of its quarters reaches a quarter of it
    int32_t limit_ = 0;   // Mx: the largest warm-up count
    int32_t warmupCount_ = 0;
    uint32_t accumulator_ = 0;
};

}  // namespace ipxv20p
