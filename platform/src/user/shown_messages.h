// The record of the messages shown to the user, and their scripted answers.
#pragma once

#include <winplat/control/messages.h>

namespace winplat::user {

// Records the message and returns the script's answer (the default button without a script).
int ShowMessage(const control::ShownMessage& message);
// Queues the answer of a message box to come that no script answers (from a script file).
void QueueMessageAnswer(int button);

}  // namespace winplat::user
