// The terminal-services area's control calls: the sessions of the local server.
#include <winplat/control/messages.h>

#include <utility>
#include <vector>

#include "state.h"

namespace winplat::control {

void SetSessions(std::vector<Session> sessions) {
    terminal::SetSessions(std::move(sessions));
}

std::vector<Session> DefaultSessions() {
    return terminal::DefaultSessions();
}

}  // namespace winplat::control
