// The record of the messages shown to the user, and their scripted answers.
#pragma once

#include "../../testing/winplat/messages.h"

namespace winplat::user {

// Records the message and returns the script's answer (the default button without a script).
int ShowMessage(const testing::ShownMessage& message);

}  // namespace winplat::user
