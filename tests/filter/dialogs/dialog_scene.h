// What the dialog tests run in: a sandbox, the module's resources under a made-up instance that
// the dialogs take as the module's own, strict modal loops, recorded message boxes (each
// answered with its default button) and recorded file choosers, with fake resize and profile
// libraries.
#pragma once

#include <windows.h>
#include <winplat/control/file_choosers.h>
#include <winplat/control/messages.h>
#include <winplat/control/resources.h>
#include <winplat/control/sandbox.h>
#include <winplat/control/scripted_user.h>
#include <winplat/control/user.h>

#include <optional>
#include <string>
#include <vector>

#include "LibraryBinding.h"

namespace filter_test {

inline const HINSTANCE kDialogInstance = reinterpret_cast<HINSTANCE>(0x7A10000);

class DialogScene {
  public:
    // With `ownSandbox` false the scene works in the sandbox that is current already.
    explicit DialogScene(bool ownSandbox = true);
    ~DialogScene();
    DialogScene(const DialogScene&) = delete;
    DialogScene& operator=(const DialogScene&) = delete;

    // The host path of a Windows path of the current sandbox.
    static std::string Host(const char* windowsPath);
    // Writes a file into the sandbox (a Windows path).
    void Store(const char* windowsPath, const std::vector<uint8_t>& bytes) const;
    std::vector<uint8_t> Stored(const char* windowsPath) const;

    // The boxes shown since the last call, as "caption: text".
    std::vector<std::string> Messages();
    // What went wrong in the modal loops (failures and unused scripts).
    std::vector<std::string> Failures() { return modal.Failures(); }

    std::optional<winplat::control::Sandbox> box;
    filter::ResizeBinding resize;
    filter::ColorMatchBinding profiles;

  private:
    winplat::control::ResourceScene resources;
    winplat::control::MessageScene messages;
    winplat::control::ModalScene modal;
};

// The text of a dialog's control.
std::string Text(HWND dialog, int id);
bool Enabled(HWND dialog, int id);

}  // namespace filter_test
