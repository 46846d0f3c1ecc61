// What the scripted person's files share of their process-wide state, and what its control
// calls (scripted/control.cpp) reach, which tests and the print host use through
// winplat/control/.
#pragma once

#include <winplat/control/messages.h>
#include <winplat/control/user.h>

#include <string>
#include <vector>

namespace winplat::scripted {

// The script registry of the modal loops (modal_scripts.cpp).
void ExpectModal(control::ModalKind kind, std::u16string name, control::ModalScript script);
void SetStrictModal(bool strict);
std::vector<std::string> TakeModalFailures();
std::vector<std::string> TakeUnusedScripts();

// The script that answers shown messages, and the messages shown since the last call, which it
// clears (shown_messages.cpp).
void SetMessageScript(control::MessageScript script);
std::vector<control::ShownMessage> TakeShownMessages();
// The button a message with this style answers when no script does: its default button.
int DefaultButton(UINT style);
// Queues the answer of a message box to come that no script answers (from a script file).
void QueueMessageAnswer(int button);

}  // namespace winplat::scripted
