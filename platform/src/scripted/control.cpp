// The scripted person's control calls: the script that answers message boxes and session
// messages, the messages shown (and those logged by other processes), and the scripts of modal
// loops, from a test or from a file.
#include <winplat/control/messages.h>
#include <winplat/control/user.h>

#include <utility>
#include <vector>

#include "message_log.h"
#include "script_file.h"
#include "state.h"

namespace winplat::control {

void SetMessageScript(MessageScript script) {
    scripted::SetMessageScript(std::move(script));
}

int DefaultButton(UINT style) {
    return scripted::DefaultButton(style);
}

std::vector<ShownMessage> TakeShownMessages() {
    return scripted::TakeShownMessages();
}

std::vector<LoggedMessage> ReadMessageLog(const std::string& hostPath) {
    return scripted::ReadMessageLog(hostPath);
}

void ExpectModal(ModalKind kind, std::u16string name, ModalScript script) {
    scripted::ExpectModal(kind, std::move(name), std::move(script));
}

void SetStrictModal(bool strict) {
    scripted::SetStrictModal(strict);
}

std::string LoadScriptFile(const std::string& hostPath) {
    return scripted::LoadScriptFile(hostPath);
}

std::vector<std::string> TakeModalFailures() {
    return scripted::TakeModalFailures();
}

std::vector<std::string> TakeUnusedScripts() {
    return scripted::TakeUnusedScripts();
}

}  // namespace winplat::control
