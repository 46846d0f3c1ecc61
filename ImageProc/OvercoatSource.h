// The overcoat panel's plane, generated line by line: one constant value for a glossy overcoat,
// a random pattern of four levels for a matte one.
#pragma once

#include <cstdint>

#include "BsdRandom.h"
#include "ImageParam.h"

namespace ipxv20p {

inline constexpr uint8_t kOvercoatLevels[4] = {160, 165, 170, 175};

class OvercoatSource {
  public:
    // Every call of the pipeline starts the pattern afresh, so equal calls give equal output.
    void Restart() { random_.Reset(); }

    // Writes the next overcoat line into a ring line of kMaxLineLength positions: glossy fills
    // the image's positions offset..offset+W-1, matte fills the whole line.
    void FillLine(uint8_t* line, const ImageParam& param, int offset);

  private:
    BsdRandom random_;
};

}  // namespace ipxv20p
