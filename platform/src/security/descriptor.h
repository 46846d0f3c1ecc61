// What the layer's security descriptors hold.
#pragma once

#include <winnt.h>

#include <optional>
#include <string>

namespace winplat::security {

// The text a descriptor was made from; nothing when `descriptor` is not one of the layer's.
std::optional<std::u16string> DescriptorText(PSECURITY_DESCRIPTOR descriptor);

}  // namespace winplat::security
