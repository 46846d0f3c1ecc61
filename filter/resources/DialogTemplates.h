// The module's two dialog templates: the colour adjustment dialog CORRECT_UI and the profile
// dialog ICCSETUP, places and sizes in dialog units.
#pragma once

#include <winplat/module.h>

namespace filter {

extern const WINPLAT_DIALOG kAdjustmentDialogTemplate;
extern const WINPLAT_DIALOG kProfileDialogTemplate;

}  // namespace filter
