// Files put in place whole: written under a new name in the target's folder, then renamed over
// the target. A process that has the old file open or loaded keeps the old content (on Windows
// a loaded module cannot be overwritten at all), and every reader sees the old file or the new
// one, never a part.
#pragma once

#include <string>

namespace winplat::kernel {

// Copies the host file `source` to `target` with its permissions. With `failIfExists` an
// existing target is refused with EEXIST. Returns 0, or the errno of the step that failed; the
// new file is removed then, and the target is as it was.
int CopyIntoPlace(const std::string& source, const std::string& target, bool failIfExists);

}  // namespace winplat::kernel
