// The job's DEVMODE, built with the driver common library as the user-interface driver would
// build it, with the colour filter's settings taken from the colour filter module itself.
#pragma once

#include <JobDevmode.h>

#include "PrintOptions.h"

namespace printhost {

// Throws std::runtime_error when the colour filter module cannot hand out its settings.
JobDevmode BuildJobDevmode(const PrintOptions& options);

}  // namespace printhost
