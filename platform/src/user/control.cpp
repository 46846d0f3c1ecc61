// The user area's control calls: the script that answers message boxes and session messages,
// the messages shown, the broadcasts sent and the windows alive.
#include <winplat/control/broadcasts.h>
#include <winplat/control/messages.h>
#include <winplat/control/windows.h>

#include <utility>
#include <vector>

#include "state.h"
#include "window_table.h"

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

std::vector<HWND> LiveWindows(DWORD thread) {
    auto lock = user::LockWindows();
    return user::WindowsOfThreadLocked(thread);
}

}  // namespace winplat::control
