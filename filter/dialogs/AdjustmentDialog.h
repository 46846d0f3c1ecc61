// The colour adjustment dialog (template CORRECT_UI): edits the switches, the nine adjustment
// values and, through the profile dialog, the profiles of a FilterSettings record, on copies,
// with a preview of the adjustments on a sample picture and the adjustment settings file.
#pragma once

#include <windows.h>

#include "AdjustmentDialogContext.h"
#include "LibraryBinding.h"

namespace filter {

// Runs the dialog over `settings`; only OK copies the whole working record back, and only then
// is the result 1. `err` (may be null) receives 1000 when the working copies or the picture
// buffer cannot be allocated, else 0, also after Cancel and when the dialog cannot be created.
int32_t ShowAdjustmentDialog(HWND parent, FilterSettings& settings, const ResizeBinding& resize,
                             const ColorMatchBinding& colorMatch, int16_t* err);

// The running dialog's sample areas as they show now (both empty when none runs).
const SampleAreas& ShownSampleAreas();

}  // namespace filter
