// The colour filter module CFXV20P as the user-interface driver binds it: loaded from the
// driver's own folder the first time the colour adjustment needs it and then kept for the rest
// of the process, as a load-time import would be; released when the driver detaches. The driver
// calls four of its entry points: open, close, disposPtr and preference.
#pragma once

#include <FilterEntryPoints.h>

namespace ui {

// The bound entry points; null when the module cannot be loaded or lacks one of the four (a
// later call tries again).
const FilterEntryPoints* ColorFilter();

// Lets go of the module, at the driver's detach.
void ReleaseColorFilter();

}  // namespace ui
