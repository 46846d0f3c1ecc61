// What the user area's product files expose of their process-wide state to its control calls
// (user/control.cpp), which tests and the print host reach through winplat/control/.
#pragma once

#include <winplat/control/broadcasts.h>

#include <vector>

namespace winplat::user {

// Makes the next `count` window creations fail (create_destroy.cpp).
void FailWindowCreations(unsigned count);

// The broadcasts sent since the last call; clears them (broadcast.cpp).
std::vector<control::Broadcast> TakeBroadcasts();

}  // namespace winplat::user
