// The nine entry points of the resize library. A job runs Initialize, SetResizeType,
// SetImageSize, ResizeExecute, GetImageSize, GetImage, DeleteInputBuffer, DeleteOutputBuffer
// and Finish; every call returns 0 for success and -1 when it comes out of turn or with bad
// values.
#include <windows.h>

#include <ResizeEntryPoints.h>

#include <cstring>
#include <type_traits>
#include <vector>

#include "Resize.h"

using namespace resize;

namespace resize {
namespace {

constexpr int32_t kAreaAveraging = 5;  // the only resize method this library offers
constexpr int32_t kKeepAspectRatio = 1;
// These limits are checked by SizeOk: each side from 1 to 65535, and at most 67,108,864 pixels.
constexpr int32_t kMaxSide = 65535;
constexpr int64_t kMaxPixels = 64 * 1024 * 1024;

// Initialize sets started and Finish clears it. A zero sourceWidth means no source size is set.
// hasOutput says whether output holds the last ResizeExecute result.
struct ResizeJob {
    bool started = false;
    bool methodSet = false;
    int32_t sourceWidth = 0;
    int32_t sourceHeight = 0;
    int32_t targetWidth = 0;
    int32_t targetHeight = 0;
    bool hasOutput = false;
    std::vector<uint8_t> output;
};

// There is one job for the whole process; every entry point reads or resets this one object.
ResizeJob job;

constexpr int32_t kOk = 0;
constexpr int32_t kFailed = -1;

bool SizeOk(int32_t width, int32_t height) {
    // The product is taken in 64 bits, because 65535 by 65535 overflows 32.
    return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide &&
           static_cast<int64_t>(width) * height <= kMaxPixels;
}

}  // namespace
}  // namespace resize

WINPLAT_EXPORT BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
#ifdef QMXV20P_REFUSE_LOAD
    // Returning FALSE on process attach makes LoadLibrary fail in this build.
    if (reason == DLL_PROCESS_ATTACH) return FALSE;
#endif
    return TRUE;
}

// Starts a fresh job; a job that its caller left unfinished is dropped.
WINPLAT_EXPORT int32_t Initialize(void) {
    job = ResizeJob{};
    job.started = true;
    return kOk;
}

WINPLAT_EXPORT int32_t SetResizeType(int32_t type) {
    if (!job.started || type != kAreaAveraging) return kFailed;
    job.methodSet = true;
    return kOk;
}

// With `flag` 1 the height follows the width in the source's proportions; otherwise the source
// height is kept.
WINPLAT_EXPORT int32_t SetImageSize(int32_t sourceWidth, int32_t sourceHeight, int32_t target,
                                    int32_t flag) {
    if (!job.started || !SizeOk(sourceWidth, sourceHeight) || target < 1) return kFailed;
    // The height is rounded to nearest: a 3 by 2 source at width 4 gives (2*4 + 3/2)/3 = 9/3 = 3.
    const int64_t height =
        flag == kKeepAspectRatio
            ? (static_cast<int64_t>(sourceHeight) * target + sourceWidth / 2) / sourceWidth
            : sourceHeight;
    // Testing against kMaxSide before the narrowing cast stops a 64-bit height beyond int32 range
    // from wrapping into a value SizeOk accepts. A height that rounds to 0 fails SizeOk.
    if (height > kMaxSide || !SizeOk(target, static_cast<int32_t>(height))) return kFailed;
    job.sourceWidth = sourceWidth;
    job.sourceHeight = sourceHeight;
    job.targetWidth = target;
    job.targetHeight = static_cast<int32_t>(height);
    return kOk;
}

WINPLAT_EXPORT int32_t ResizeExecute(uint8_t* image, int32_t bytesPerPixel) {
    // The image must hold sourceWidth*sourceHeight*bytesPerPixel bytes. A zero sourceWidth means
    // SetImageSize has not succeeded or DeleteInputBuffer cleared it.
    if (!job.started || !job.methodSet || job.sourceWidth == 0 || !image || bytesPerPixel < 1 ||
        bytesPerPixel > 4)
        return kFailed;
    job.output = resize::AreaResize(image, job.sourceWidth, job.sourceHeight, bytesPerPixel,
                                    job.targetWidth, job.targetHeight);
    job.hasOutput = true;
    return kOk;
}

WINPLAT_EXPORT int32_t GetImageSize(int32_t* width, int32_t* height) {
    if (!job.hasOutput || !width || !height) return kFailed;
    *width = job.targetWidth;
    *height = job.targetHeight;
    return kOk;
}

WINPLAT_EXPORT int32_t GetImage(uint8_t* buffer) {
    if (!job.hasOutput || !buffer) return kFailed;
    // The caller's buffer must take output.size() bytes, which is
    // targetWidth*targetHeight*bytesPerPixel. GetImageSize reports only the two dimensions.
    std::memcpy(buffer, job.output.data(), job.output.size());
    return kOk;
}

WINPLAT_EXPORT int32_t DeleteInputBuffer(void) {
    if (!job.started) return kFailed;
    // Only the sizes are held, not the image, so clearing them makes ResizeExecute fail until
    // SetImageSize runs again; the output stays readable.
    job.sourceWidth = job.sourceHeight = 0;
    return kOk;
}

WINPLAT_EXPORT int32_t DeleteOutputBuffer(void) {
    if (!job.started) return kFailed;
    // GetImageSize and GetImage fail from here until the next ResizeExecute.
    job.output = {};
    job.hasOutput = false;
    return kOk;
}

#ifndef QMXV20P_WITHOUT_FINISH
WINPLAT_EXPORT int32_t Finish(void) {
    if (!job.started) return kFailed;
    // Clearing started makes every entry point except Initialize fail afterwards.
    job = ResizeJob{};
    return kOk;
}

static_assert(std::is_same_v<decltype(&Finish), filter::FinishProc>);
#endif

// These checks tie each export's signature to the typedefs of ResizeEntryPoints.h at compile time;
// both delete calls share one type.
static_assert(std::is_same_v<decltype(&Initialize), filter::InitializeProc>);
static_assert(std::is_same_v<decltype(&SetResizeType), filter::SetResizeTypeProc>);
static_assert(std::is_same_v<decltype(&SetImageSize), filter::SetImageSizeProc>);
static_assert(std::is_same_v<decltype(&ResizeExecute), filter::ResizeExecuteProc>);
static_assert(std::is_same_v<decltype(&GetImageSize), filter::GetImageSizeProc>);
static_assert(std::is_same_v<decltype(&GetImage), filter::GetImageProc>);
static_assert(std::is_same_v<decltype(&DeleteInputBuffer), filter::DeleteBufferProc>);
static_assert(std::is_same_v<decltype(&DeleteOutputBuffer), filter::DeleteBufferProc>);
