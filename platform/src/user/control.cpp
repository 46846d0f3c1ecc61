// The user area's control calls: the script that answers message boxes and session messages,
// the messages shown (and those logged by other processes), the broadcasts sent, the windows
// alive and the faults of their creation, the scripts of modal loops and the pictures of windows.
#include <winplat/control/broadcasts.h>
#include <winplat/control/messages.h>
#include <winplat/control/painting.h>
#include <winplat/control/user.h>
#include <winplat/control/windows.h>

#include <utility>
#include <vector>

#include "composition.h"
#include "message_log.h"
#include "modal_loop.h"
#include "script_file.h"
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

std::vector<LoggedMessage> ReadMessageLog(const std::string& hostPath) {
    return user::ReadMessageLog(hostPath);
}

std::vector<Broadcast> TakeBroadcasts() {
    return user::TakeBroadcasts();
}

void FailWindowCreations(unsigned count) {
    user::FailWindowCreations(count);
}

std::vector<HWND> LiveWindows(DWORD thread) {
    auto lock = user::LockWindows();
    return user::WindowsOfThreadLocked(thread);
}

void ExpectModal(ModalKind kind, std::u16string name, ModalScript script) {
    user::ExpectModal(kind, std::move(name), std::move(script));
}

void SetStrictModal(bool strict) {
    user::SetStrictModal(strict);
}

std::string LoadScriptFile(const std::string& hostPath) {
    return user::LoadScriptFile(hostPath);
}

std::vector<std::string> TakeModalFailures() {
    return user::TakeModalFailures();
}

std::vector<std::string> TakeUnusedScripts() {
    return user::TakeUnusedScripts();
}

Picture WindowPixels(HWND window) {
    return user::ClientPixels(window);
}

Picture ComposeWindow(HWND window) {
    return user::Compose(window);
}

bool SavePng(const Picture& picture, const std::string& path) {
    return user::WritePng(picture, path);
}

}  // namespace winplat::control
