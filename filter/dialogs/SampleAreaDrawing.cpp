#include "SampleAreaDrawing.h"

#include <vector>

#include "AdjustedPicture.h"
#include "ModuleDirectory.h"
#include "PreviewBitmapReader.h"
#include "PreviewCrop.h"
#include "PreviewResize.h"
#include "ResourceIds.h"
#include "SampleBitmaps.h"

namespace filter {

int32_t LoadPreviewBitmapFile(AdjustmentDialogContext& context) {
    if (!context.samplePath[0]) return 1;
    PreviewImage& picture = context.picture;
    if (!picture.pixels) return 0;
    uint32_t width = 0;
    uint32_t height = 0;
    if (!ReadPreviewBitmapFile(context.samplePath, picture.pixels, width, height)) return 0;
    CropToFourThree(picture.pixels, width, height);
    ResizePreviewImage(*context.resize, picture.pixels, width, height, kPreviewAreaWidth);
    picture.width = width;
    picture.height = height;
    picture.loaded = true;
    return 1;
}

void PaintSampleOriginals(AdjustmentDialogContext& context, HWND) {
    if (auto sample = BitmapResource(ModuleInstance(), kSampleBitmap))
        context.areas.upper = std::move(*sample);
    if (auto lower = BitmapResource(ModuleInstance(), kSampleWithoutTopRowsBitmap))
        context.areas.lower = std::move(*lower);
}

void DrawPreviews(AdjustmentDialogContext& context, HWND) {
    const PreviewImage& picture = context.picture;
    if (!picture.pixels) return;
    std::vector<uint8_t> copy;
    int32_t width = 0;
    int32_t height = 0;
    if (picture.loaded) {
        width = static_cast<int32_t>(picture.width);
        height = static_cast<int32_t>(picture.height);
        copy.assign(picture.pixels, picture.pixels + size_t{3} * picture.width * picture.height);
        context.areas.lower = AreaWithoutTopRows(picture.pixels, width, height);
    } else if (auto sample = SamplePicture(ModuleInstance())) {
        width = sample->width;
        height = sample->height;
        copy = std::move(sample->pixels);
    } else {
        return;
    }
    AdjustPicture(*context.working, context.values, copy.data(), width, height);
    context.areas.upper = AreaWithoutTopRows(copy.data(), width, height);
}

}  // namespace filter
