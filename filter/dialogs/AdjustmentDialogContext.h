// The colour adjustment dialog's state while it runs: module-wide, as one dialog runs in a
// process. The working settings and the two library bindings are the dialog's own copies; the
// nine values reach the working settings only when OK is accepted.
#pragma once

#include <windows.h>

#include <array>

#include "AdjustmentValues.h"
#include "AreaPicture.h"
#include "LibraryBinding.h"
#include "PathText.h"
#include "PreviewImage.h"

namespace filter {

// What the two sample areas show now.
struct SampleAreas {
    AreaPicture upper;  // adjusted
    AreaPicture lower;  // as it is
};

struct AdjustmentDialogContext {
    FilterSettings* working;
    ResizeBinding* resize;
    ColorMatchBinding* colorMatch;
    AdjustmentValues values;
    std::array<HWND, 9> sliders;  // in the order of the rows
    PreviewImage picture;         // no pixels when the buffer could not be allocated
    PathField samplePath;
    PathField savePath;
    PathField loadPath;
    SampleAreas areas;
};

}  // namespace filter
