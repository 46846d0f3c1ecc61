// The two exports of IPXV20P.dll, bound by name by the colour filter module.
#include <windows.h>

#include <type_traits>

#include "EnergyPipeline.h"
#include "ImageParam.h"
#include "PlaneAverages.h"

namespace ipxv20p {
namespace {

// One set of working state per process, like the fixed buffers it stands for.
EnergyPipeline pipeline;

}  // namespace
}  // namespace ipxv20p

// Turns three ink planes into print-head energies for four panels. A block whose geometry lies
// outside the limits, or a missing buffer, leaves `out` untouched. The result is always 0.
WINPLAT_EXPORT int32_t ImageProcessing(const uint8_t* planes, uint16_t* out,
                                       const ImageParam* param) {
    if (planes != nullptr && out != nullptr && param != nullptr)
        ipxv20p::pipeline.Run(planes, out, *param);
    return 0;
}

// Writes the means of three planes to out[0..2]. The result is always 0.
WINPLAT_EXPORT int32_t ImageAvrCalc(const uint8_t* planes, uint16_t width, uint16_t height,
                                    uint8_t* out) {
    if (out == nullptr) return 0;
    if (planes == nullptr) width = height = 0;
    ipxv20p::AveragePlanes(planes, width, height, out);
    return 0;
}

static_assert(std::is_same_v<decltype(&ImageProcessing), ImageProcessingProc>);
static_assert(std::is_same_v<decltype(&ImageAvrCalc), ImageAvrCalcProc>);
