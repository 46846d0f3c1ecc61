// The dialog templates of the driver's sheet pages, registered under the module in its
// resource table.
#pragma once

#include <windows.h>
#include <winplat/module.h>

namespace ui {

extern const WINPLAT_DIALOG kPaperPageDialog;    // template 114
extern const WINPLAT_DIALOG kVersionPageDialog;  // template 113
extern const WINPLAT_DIALOG kDevicePageDialog;   // template 115

}  // namespace ui
