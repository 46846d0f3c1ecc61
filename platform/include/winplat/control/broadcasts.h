// Messages broadcast to all top-level windows with SendMessageTimeoutW, recorded for tests.
#pragma once

#include <winplat/control/guard.h>

#include <windows.h>

#include <string>
#include <vector>

namespace winplat::control {

struct Broadcast {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::u16string text;  // the string lParam points to, for WM_DEVMODECHANGE
    UINT flags;
    UINT timeout;
};

// The broadcasts sent since the last call, oldest first; clears them.
std::vector<Broadcast> TakeBroadcasts() WINPLAT_VISIBLE;

}  // namespace winplat::control
