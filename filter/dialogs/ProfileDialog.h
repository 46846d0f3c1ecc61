// The profile dialog "Color Matching" (template ICCSETUP): chooses the input and output
// profiles, accepting only RGB profiles; the rendering intent passes through unchanged.
#pragma once

#include <windows.h>

#include "LibraryBinding.h"
#include "PathText.h"

namespace filter {

// Runs the dialog over the two paths (read within their 260 bytes) and the intent; on OK (1)
// they receive the dialog's values. The result is the dialog's: 1 OK, 2 Cancel, or what the
// window manager gives when the dialog cannot be created.
INT_PTR ShowProfileDialog(HWND parent, PathField& input, PathField& output, int16_t& intent,
                          const ColorMatchBinding& library);

}  // namespace filter
