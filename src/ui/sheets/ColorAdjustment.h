// The colour adjustment run of the Paper page: the colour filter module's adjustment dialog shown
// over the page's copy of the filter settings. One run opens a filter handle, hands the copy to
// it, shows the dialog, reads the settings back into the copy and closes the handle; one run at a
// time in the process, because the module keeps its dialog state module-wide.
#pragma once

#include <windows.h>

#include <JobDevmode.h>

#include <cstdint>

namespace ui {

// Result codes besides the module's own: no copy or result slot given, the module's settings
// larger than the copy's area, and the module itself missing (its libraries have 1007 to 1009).
inline constexpr int16_t kNoAdjustmentTarget = 1006;
inline constexpr int16_t kSettingsTooLarge = -4;
inline constexpr int16_t kNoFilterModule = 1010;

// Shows the dialog with `page` as its parent. *confirmed becomes 1 when the user confirmed it,
// else 0. The copy receives the module's settings (and becomes valid) on every run that gets
// that far, a cancelled one included; a failed step leaves it unchanged. Returns 0 or the code
// of the failed step; a run refused because another one is under way returns 0 after telling
// the user.
int16_t RunColorAdjustment(HWND page, FilterSettingsBlob* copy, LONG* confirmed);

}  // namespace ui
