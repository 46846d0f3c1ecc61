// Hand-made parameter blocks and a runner for the energy pipeline's tests.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "EnergyPipeline.h"
#include "ImageParam.h"

namespace ipxv20p::testing {

inline constexpr uint16_t kUntouched = 0xBEEF;

// A block whose every panel maps a value to the same energy, with no sharpening, no thermal
// model and no subtractions.
inline std::unique_ptr<ImageParam> IdentityBlock(uint16_t width, uint16_t height,
                                                 uint16_t lineLength, int16_t shift = 0) {
    auto param = std::make_unique<ImageParam>();
    param->imageWidth = width;
    param->imageHeight = height;
    param->lineLength = lineLength;
    param->imageShift = shift;
    for (int panel = 0; panel < 4; ++panel) {
        for (int v = 0; v < 256; ++v) param->energyTables[panel][v] = static_cast<uint16_t>(v);
        param->energyLimit[panel] = 1023;
    }
    return param;
}

// The sideways diffusion, layer exchanges, losses and look-ahead of a plausible head; the
// capacities and starting heat are the caller's.
inline void SetHeadExchanges(ThermalRecord& r) {
    r.lateral1 = 20;
    r.lateral2 = 40;
    r.lateral3 = 60;
    r.loss1 = 30;
    r.conductance12 = 50;
    r.conductance23 = 70;
    r.loss3 = 10;
    r.lookAheadGain = 3;
    r.lookAheadThreshold = 50;
}

// Three planes of W x H bytes, each filled with one value.
inline std::vector<uint8_t> FlatPlanes(const ImageParam& param, uint8_t v0, uint8_t v1,
                                       uint8_t v2) {
    const size_t size = static_cast<size_t>(param.imageWidth) * param.imageHeight;
    std::vector<uint8_t> planes(3 * size, v0);
    std::fill(planes.begin() + size, planes.begin() + 2 * size, v1);
    std::fill(planes.begin() + 2 * size, planes.end(), v2);
    return planes;
}

// The four panels' energies, or the untouched buffer when the pipeline refused the block.
struct Output {
    const ImageParam& param;
    std::vector<uint16_t> values;
    bool ran = false;

    uint16_t At(int panel, int line, int position) const {
        return values[(static_cast<size_t>(panel) * param.imageHeight + line) * param.lineLength +
                      position];
    }
    std::vector<uint16_t> Line(int panel, int line) const {
        const auto first =
            values.begin() +
            (static_cast<size_t>(panel) * param.imageHeight + line) * param.lineLength;
        return {first, first + param.lineLength};
    }
    // Position 0 of every line of a panel.
    std::vector<uint16_t> Column(int panel, int position = 0) const {
        std::vector<uint16_t> column;
        for (int line = 0; line < param.imageHeight; ++line)
            column.push_back(At(panel, line, position));
        return column;
    }
};

inline Output Run(const ImageParam& param, const std::vector<uint8_t>& planes, size_t outSize = 0) {
    if (outSize == 0) outSize = 4 * static_cast<size_t>(param.imageHeight) * param.lineLength;
    Output output{param, std::vector<uint16_t>(outSize, kUntouched)};
    auto pipeline = std::make_unique<EnergyPipeline>();
    output.ran = pipeline->Run(planes.data(), output.values.data(), param);
    return output;
}

}  // namespace ipxv20p::testing
