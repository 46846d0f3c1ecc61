// What the kernel's product files expose of their process-wide state to the kernel's control
// calls (kernel/control.cpp), which tests and the print host reach through winplat/control/.
#pragma once

#include <string>

namespace winplat::kernel {

// Makes C:\ map to `root` (empty: back to the WINPLAT_ROOT setting).
void SetSandboxRoot(const std::string& root);

}  // namespace winplat::kernel
