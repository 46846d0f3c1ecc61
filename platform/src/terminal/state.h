// What the terminal-services area exposes of its process-wide state to its control calls
// (terminal/control.cpp), which tests and the print host reach through winplat/control/.
#pragma once

#include <winplat/control/messages.h>

#include <vector>

namespace winplat::terminal {

// The sessions of the local server, and those it has unless a test sets others (sessions.cpp).
void SetSessions(std::vector<control::Session> sessions);
std::vector<control::Session> DefaultSessions();

}  // namespace winplat::terminal
