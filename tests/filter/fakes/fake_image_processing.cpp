// An image processing library that records what the filter module hands it.
#include <windows.h>

#include <ImageParam.h>

#include <vector>

namespace {

std::vector<uint8_t> planes;
int avrCalls = 0;
uint16_t avrWidth = 0;
uint16_t avrHeight = 0;

}  // namespace

// The planes of the last ImageProcessing call (three of imageWidth x imageHeight bytes).
WINPLAT_EXPORT const uint8_t* FakePlanes(size_t* bytes) {
    *bytes = planes.size();
    return planes.data();
}
WINPLAT_EXPORT int FakeAvrCalls(uint16_t* width, uint16_t* height) {
    *width = avrWidth;
    *height = avrHeight;
    return avrCalls;
}

WINPLAT_EXPORT int32_t ImageProcessing(const uint8_t* in, uint16_t* out, const ImageParam* p) {
    const size_t bytes = 3 * static_cast<size_t>(p->imageWidth) * p->imageHeight;
    planes.assign(in, in + bytes);
    out[0] = 0xBEEF;
    return 0;
}

WINPLAT_EXPORT int32_t ImageAvrCalc(const uint8_t* in, uint16_t width, uint16_t height,
                                    uint8_t* out) {
    ++avrCalls;
    avrWidth = width;
    avrHeight = height;
    out[0] = in[0];
    out[1] = out[2] = 0;
    return 0;
}
