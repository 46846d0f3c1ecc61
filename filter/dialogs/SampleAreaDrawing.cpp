/*
 * Fills and draws the dialog's two sample areas. LoadPreviewBitmapFile reads a user BMP into the
 * context's picture buffer, crops it and resizes it. DrawPreviews copies that picture, or the
 * built-in sample, and adjusts the copy with the working values. It turns the adjusted and
 * unadjusted versions into area bitmaps. DrawArea stretches an area bitmap onto its anchor
 * control, and PaintSampleOriginals puts the built-in resources into both areas. The context's
 * picture and areas are shared, so later draws reuse what earlier calls built.
 */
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
namespace {

// An area's 120 x 90 pixels start at the top-left corner of its anchor control.
void DrawArea(HDC dc, HWND dialog, WORD anchor, const AreaPicture& area) {
    // An area that was never filled, or a missing device context, draws nothing.
    if (!dc || area.bits.empty()) return;
    RECT place{};
    GetWindowRect(GetDlgItem(dialog, anchor), &place);
    POINT origin{place.left, place.top};
    // The anchor's screen rectangle becomes a position in the dialog's client coordinates.
    ScreenToClient(dialog, &origin);
    BITMAPINFO info{};
    info.bmiHeader = area.header;
    SetStretchBltMode(dc, COLORONCOLOR);
    // The whole bitmap is stretched into the fixed 120 x 90 area, whatever its size. COLORONCOLOR
    // drops pixels rather than blending them.
    StretchDIBits(dc, origin.x, origin.y, kPreviewAreaWidth, kPreviewAreaHeight, 0, 0,
                  area.header.biWidth, area.header.biHeight, area.bits.data(), &info,
                  DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace

int32_t LoadPreviewBitmapFile(AdjustmentDialogContext& context) {
    if (!context.samplePath[0]) return 1;
    PreviewImage& picture = context.picture;
    // Without a buffer the load fails.
    if (!picture.pixels) return 0;
    uint32_t width = 0;
    uint32_t height = 0;
    if (!ReadPreviewBitmapFile(context.samplePath, picture.pixels, width, height)) return 0;
    CropToFourThree(picture.pixels, width, height);
    ResizePreviewImage(*context.resize, picture.pixels, width, height, kPreviewAreaWidth);
    // The picture's size is set only after every step has run, from the values those steps leave
    // in width and height.
    picture.width = width;
    picture.height = height;
    // loaded switches DrawPreviews from the built-in sample to this picture.
    picture.loaded = true;
    return 1;
}

void PaintSampleOriginals(AdjustmentDialogContext& context, HWND dialog, HDC dc) {
    // A resource that fails to load keeps the area's earlier bitmap.
    if (auto sample = BitmapResource(ModuleInstance(), kSampleBitmap))
        context.areas.upper = std::move(*sample);
    if (auto lower = BitmapResource(ModuleInstance(), kSampleWithoutTopRowsBitmap))
        context.areas.lower = std::move(*lower);
    DrawArea(dc, dialog, kUpperSampleArea, context.areas.upper);
    DrawArea(dc, dialog, kLowerSampleArea, context.areas.lower);
}

void DrawPreviews(AdjustmentDialogContext& context, HWND dialog, HDC dc) {
    const PreviewImage& picture = context.picture;
    if (!picture.pixels) return;
    std::vector<uint8_t> copy;
    int32_t width = 0;
    int32_t height = 0;
    if (picture.loaded) {
        width = static_cast<int32_t>(picture.width);
        height = static_cast<int32_t>(picture.height);
        // The adjustments work on a copy, so picture.pixels keeps the unadjusted picture for the
        // lower area and for later redraws.
        copy.assign(picture.pixels, picture.pixels + size_t{3} * picture.width * picture.height);
        context.areas.lower = AreaWithoutTopRows(picture.pixels, width, height);
    } else if (auto sample = SamplePicture(ModuleInstance())) {
        width = sample->width;
        height = sample->height;
        copy = std::move(sample->pixels);
    } else {
        // No picture at all leaves both areas unchanged.
        return;
    }
    AdjustPicture(*context.working, context.values, copy.data(), width, height);
    context.areas.upper = AreaWithoutTopRows(copy.data(), width, height);
    if (!dialog) return;
    // A context obtained here is released at the end. One that was passed in is left to the
    // caller.
    HDC own = dc ? nullptr : GetDC(dialog);
    DrawArea(dc ? dc : own, dialog, kUpperSampleArea, context.areas.upper);
    // Without a loaded picture, the lower area keeps what PaintSampleOriginals put there.
    if (picture.loaded) DrawArea(dc ? dc : own, dialog, kLowerSampleArea, context.areas.lower);
    if (own) ReleaseDC(dialog, own);
}

}  // namespace filter
