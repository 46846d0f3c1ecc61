/*
 * A fake resize library in which each bound function logs its name through Call and returns -1
 * when its name is FakeResize::failing. The type, flag and bytes-per-pixel arguments must be 5, 1
 * and 3, or the call returns -1 without a log entry. SetImageSize records the source size and
 * target width in file globals, and ResizeExecute copies the source pixels. GetImageSize and
 * GetImage then report and produce a nearest-pixel resize of them, so the calls must come in that
 * order.
 */
#include "fake_resize.h"

#include <cstring>

namespace filter_test {
namespace {

FakeResize fake;
std::vector<uint8_t> input;
int32_t sourceWidth = 0;
int32_t sourceHeight = 0;
int32_t target = 0;

int32_t Call(const char* name) {
    fake.calls.push_back(name);
    return fake.failing == name ? -1 : 0;
}

int32_t TargetHeight() {
    // Integer division keeps the aspect ratio: 120 by 90 at width 60 gives 45, and a zero source
    // width gives 0.
    return sourceWidth ? sourceHeight * target / sourceWidth : 0;
}

}  // namespace

FakeResize& Resize() {
    return fake;
}

std::vector<uint8_t> NearestResize(const std::vector<uint8_t>& rgb, int32_t width, int32_t height,
                                   int32_t targetWidth, int32_t& newHeight) {
    // For 120 by 90 resized to 60, newHeight is 45, and output pixel (1, 1) takes source pixel (2,
    // 2).
    newHeight = height * targetWidth / width;
    std::vector<uint8_t> out;
    for (int32_t y = 0; y < newHeight; ++y)
        for (int32_t x = 0; x < targetWidth; ++x) {
            const uint8_t* p =
                rgb.data() +
                3 * (static_cast<size_t>(y * height / newHeight) * width + x * width / targetWidth);
            out.insert(out.end(), p, p + 3);
        }
    return out;
}

filter::ResizeBinding FakeResizeBinding() {
    fake = {};
    filter::ResizeBinding b{};
    b.bound = 1;
    b.Initialize = [] { return Call("Initialize"); };
    b.SetResizeType = [](int32_t type) { return type == 5 ? Call("SetResizeType") : -1; };
    b.SetImageSize = [](int32_t w, int32_t h, int32_t t, int32_t flag) {
        sourceWidth = w;
        sourceHeight = h;
        target = t;
        return flag == 1 ? Call("SetImageSize") : -1;
    };
    b.ResizeExecute = [](uint8_t* image, int32_t bytesPerPixel) {
        // Width times height times three bytes are copied before bytesPerPixel is checked.
        input.assign(image, image + 3 * static_cast<size_t>(sourceWidth) * sourceHeight);
        return bytesPerPixel == 3 ? Call("ResizeExecute") : -1;
    };
    b.GetImageSize = [](int32_t* w, int32_t* h) {
        *w = fake.report ? fake.report->first : target;
        *h = fake.report ? fake.report->second : TargetHeight();
        // A report set in the fake changes only the reported size; GetImage still writes the
        // resize at the recorded target.
        return Call("GetImageSize");
    };
    b.GetImage = [](uint8_t* buffer) {
        int32_t height = 0;
        const auto out = NearestResize(input, sourceWidth, sourceHeight, target, height);
        // The buffer is filled even when this call is set to fail.
        std::memcpy(buffer, out.data(), out.size());
        return Call("GetImage");
    };
    b.DeleteInputBuffer = [] { return Call("DeleteInputBuffer"); };
    b.DeleteOutputBuffer = [] { return Call("DeleteOutputBuffer"); };
    b.Finish = [] { return Call("Finish"); };
    return b;
}

}  // namespace filter_test
