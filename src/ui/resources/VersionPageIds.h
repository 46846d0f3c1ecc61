// The control ids of the Version information page's template.
#pragma once

#include <windows.h>

namespace ui {

inline constexpr WORD kDriverNameText = 1047;
inline constexpr WORD kDriverVersionText = 1049;
inline constexpr WORD kNoticeText = 1050;
inline constexpr WORD kVersionGroup = 1068;
inline constexpr WORD kFirmwareText = 1076;
inline constexpr WORD kErrorCodeText = 1085;

// The driver's picture, a bitmap resource.
inline constexpr WORD kDriverBitmap = 111;

}  // namespace ui
