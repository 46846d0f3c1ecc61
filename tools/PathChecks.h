// The print host's files checked before anything is installed or rendered: inputs readable,
// outputs writable, and no two of them the same file. Messages carry the system's reason.
#pragma once

#include <string>

#include "PrintOptions.h"

namespace printhost {

// Throws std::runtime_error naming the file and the reason when an input cannot be read, an
// output cannot be written, or an output would overwrite an input or another output.
void CheckPaths(const PrintOptions& options);

}  // namespace printhost
