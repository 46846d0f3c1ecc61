// The scripted person: what the rest of the platform asks of the one who sits at this headless
// screen. A modal loop hands its window over to the script queued for it, and a shown message
// is recorded and answered by the message script; with nobody there, loops are cancelled and
// messages answer their default button.
#pragma once

#include <winplat/control/messages.h>
#include <winplat/control/user.h>

#include <functional>
#include <string>

namespace winplat::scripted {

// Runs the loop of `window` until `ended` holds: the script queued for it plays its user, the
// messages it left are dispatched through the dialog manager, and a loop still running then is
// recorded (strict mode) and ended by `cancel`, which must end it.
void RunModalLoop(control::ModalKind kind, const std::u16string& name, HWND window,
                  const std::function<bool()>& ended, const std::function<void()>& cancel);

// Records a failure when strict mode is on.
void FailStrict(std::string failure);

// Records the message and returns the script's answer (the default button without a script).
int ShowMessage(const control::ShownMessage& message);

}  // namespace winplat::scripted
