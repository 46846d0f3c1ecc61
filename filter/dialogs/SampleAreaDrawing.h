// The dialog's two sample areas of 120 x 90 pixels: the upper one shows the picture with the
// working adjustments, the lower one without them. The picture is the built-in sample until the
// user loads a BMP file, which is cropped to 4:3 and resized to a width of 120.
#pragma once

#include <windows.h>

#include "AdjustmentDialogContext.h"

namespace filter {

// Loads the file named by the context's sample path into its picture: 1 on success (also for
// an empty path, which loads nothing), 0 with the picture as it was when the file is refused.
int32_t LoadPreviewBitmapFile(AdjustmentDialogContext& context);

// The built-in pictures into both areas through `dc` (the dialog's paint): the sample above, the
// sample without its top two rows below.
void PaintSampleOriginals(AdjustmentDialogContext& context, HWND dialog, HDC dc);

// Both areas from the current picture and working values: the upper one adjusted, the lower one
// only when a picture of the user's is loaded (the built-in one stays as painted). Drawn through
// `dc`, or the dialog's own when it is null; with no dialog the pictures are only built.
// Nothing happens without a picture buffer.
void DrawPreviews(AdjustmentDialogContext& context, HWND dialog, HDC dc = nullptr);

}  // namespace filter
