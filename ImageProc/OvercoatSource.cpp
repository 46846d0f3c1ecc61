/*
 * Produces overcoat ring lines: a constant glossy fill over the image positions, or a matte line
 * drawn from the generator, four positions per result.
 */
#include "OvercoatSource.h"

#include <cstring>

#include "Limits.h"

namespace ipxv20p {

void OvercoatSource::FillLine(uint8_t* line, const ImageParam& param, int offset) {
    if (param.overcoatMatte == 0) {
        std::memset(line + offset, param.overcoatFill & 0xFF, param.imageWidth);
        return;
    }
    // Each result chooses four levels, from its bits 1-2, 5-6, 9-10 and 13-14.
    for (int position = 0; position < kMaxLineLength; position += 4) {
        const uint32_t r = random_.Next();
        line[position] = kOvercoatLevels[(r >> 1) & 3];
        line[position + 1] = kOvercoatLevels[(r >> 5) & 3];
        line[position + 2] = kOvercoatLevels[(r >> 9) & 3];
        line[position + 3] = kOvercoatLevels[(r >> 13) & 3];
    }
}

}  // namespace ipxv20p
