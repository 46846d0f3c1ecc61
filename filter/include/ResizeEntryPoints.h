// The entry points of the resize library QMXV20P as the module binds them: the library defines
// its exports against these types, the module binds them by name (0 = success). Only the colour
// adjustment dialog's preview calls them.
#pragma once

#include <cstdint>

namespace filter {

using InitializeProc = int32_t (*)(void);
using GetImageProc = int32_t (*)(uint8_t* buffer);
using GetImageSizeProc = int32_t (*)(int32_t* width, int32_t* height);
using SetResizeTypeProc = int32_t (*)(int32_t type);
using SetImageSizeProc = int32_t (*)(int32_t sourceWidth, int32_t sourceHeight, int32_t target,
                                     int32_t flag);
using ResizeExecuteProc = int32_t (*)(uint8_t* image, int32_t bytesPerPixel);
using DeleteBufferProc = int32_t (*)(void);
using FinishProc = int32_t (*)(void);

}  // namespace filter
