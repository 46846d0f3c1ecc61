// Settings of the platform's state that only winplat_testing reaches (exported for it).
#pragma once

#include <string>

namespace winplat::testing_hooks {

// Makes C:\ map to `root` (empty: back to the WINPLAT_ROOT setting).
void SetSandboxRoot(const std::string& root) __attribute__((visibility("default")));

}  // namespace winplat::testing_hooks
