// The user area's control calls: the script that answers message boxes and session messages,
// the messages shown and the broadcasts sent.
#include <winplat/control/broadcasts.h>
#include <winplat/control/messages.h>

#include <utility>
#include <vector>

#include "state.h"

namespace winplat::control {

void SetMessageScript(MessageScript script) {
    user::SetMessageScript(std::move(script));
}

int DefaultButton(UINT style) {
    return user::DefaultButton(style);
}

std::vector<ShownMessage> TakeShownMessages() {
    return user::TakeShownMessages();
}

std::vector<Broadcast> TakeBroadcasts() {
    return user::TakeBroadcasts();
}

}  // namespace winplat::control
