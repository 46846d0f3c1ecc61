// Arbitrary parameter blocks through the energy pipeline: the input, repeated, fills the whole
// block. Its height is kept small so that each run stays short; its width, line length and
// energy limits are mostly brought into range so that the pipeline runs rather than refuses.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "EnergyPipeline.h"
#include "ImageParam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    auto param = std::make_unique<ImageParam>();
    auto* bytes = reinterpret_cast<uint8_t*>(param.get());
    for (size_t i = 0; i < sizeof(ImageParam); ++i) bytes[i] = data[i % size];

    const bool keepRaw = (data[0] & 0x80) != 0;  // leave the geometry as it came, often invalid
    param->imageHeight = static_cast<uint16_t>(param->imageHeight % 12);
    if (!keepRaw) {
        param->lineLength = static_cast<uint16_t>(1 + param->lineLength % 2048);
        param->imageWidth = static_cast<uint16_t>(1 + param->imageWidth % param->lineLength);
        param->imageHeight = static_cast<uint16_t>(1 + param->imageHeight);
        for (auto& limit : param->energyLimit) limit %= 1024;
    }

    const size_t planeSize = static_cast<size_t>(param->imageWidth) * param->imageHeight;
    std::vector<uint8_t> planes(3 * planeSize);
    for (size_t i = 0; i < planes.size(); ++i) planes[i] = data[(i * 7) % size];
    std::vector<uint16_t> out(4 * static_cast<size_t>(param->imageHeight) * param->lineLength + 1);
    static ipxv20p::EnergyPipeline pipeline;  // one working state, as in the module
    pipeline.Run(planes.data(), out.data(), *param);
    return 0;
}
