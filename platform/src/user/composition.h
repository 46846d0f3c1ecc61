// Pictures of windows for the control interface (winplat/control/painting.h): the pixels of a
// client area, a window composed with its descendants, and PNG files of them.
#pragma once

#include <winplat/control/painting.h>

#include <string>

namespace winplat::user {

control::Picture ClientPixels(HWND window);
control::Picture Compose(HWND window);
bool WritePng(const control::Picture& picture, const std::string& path);

}  // namespace winplat::user
