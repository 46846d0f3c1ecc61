// The message hooks of threads (SetWindowsHookExW): what the queue calls as a thread takes a
// message.
#pragma once

#include <windows.h>

namespace winplat::user {

// Hands a message that the calling thread takes from its queue (`removal` PM_REMOVE or
// PM_NOREMOVE) to the thread's WH_GETMESSAGE hooks, which may change it.
void CallMessageHooks(WPARAM removal, MSG& message);

}  // namespace winplat::user
