// The names of events and mutexes: one name space, case-sensitive; a name lives as long as its
// object has handles.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "handles.h"

namespace winplat::kernel {

// The object named `name`, made by `make` when there is none; `existed` tells which.
std::shared_ptr<KernelObject> NamedObject(
    std::u16string_view name, const std::function<std::shared_ptr<KernelObject>()>& make,
    bool& existed);

}  // namespace winplat::kernel
