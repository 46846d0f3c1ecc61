// The modal loops' common core: the scripted user, the pumping of the loop's messages and the
// cancel that ends a loop nobody ends.
#pragma once

#include <winplat/control/user.h>

#include <functional>
#include <string>

namespace winplat::user {

// Runs the loop of `window` until `ended` holds: the script queued for it plays its user, the
// messages it left are dispatched through the dialog manager, and a loop still running then is
// recorded (strict mode) and ended by `cancel`, which must end it.
void RunModalLoop(control::ModalKind kind, const std::u16string& name, HWND window,
                  const std::function<bool()>& ended, const std::function<void()>& cancel);

// Where a sheet stands, for a failure that names it: the page shown, the sheet's caption and
// the first text the page shows.
std::string DescribePage(HWND sheet);

// Records a failure when strict mode is on.
void FailStrict(std::string failure);

// The script registry behind winplat/control/user.h (modal_scripts.cpp).
void ExpectModal(control::ModalKind kind, std::u16string name, control::ModalScript script);
void SetStrictModal(bool strict);
std::vector<std::string> TakeModalFailures();
std::vector<std::string> TakeUnusedScripts();

}  // namespace winplat::user
