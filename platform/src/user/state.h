// What the user area's product files expose of their process-wide state to its control calls
// (user/control.cpp), which tests and the print host reach through winplat/control/.
#pragma once

#include <winplat/control/broadcasts.h>
#include <winplat/control/messages.h>

#include <vector>

namespace winplat::user {

// The script that answers shown messages, and the messages shown since the last call, which it
// clears (shown_messages.cpp).
void SetMessageScript(control::MessageScript script);
std::vector<control::ShownMessage> TakeShownMessages();
// The button a message with this style answers when no script does: its default button.
int DefaultButton(UINT style);

// Makes the next `count` window creations fail (create_destroy.cpp).
void FailWindowCreations(unsigned count);

// The broadcasts sent since the last call; clears them (broadcast.cpp).
std::vector<control::Broadcast> TakeBroadcasts();

}  // namespace winplat::user
