// A disc's Setup folder in a fresh sandbox: the wizard library, or a module standing for it, in
// C:\Disc\Setup, and the description and other files written beside it.
#pragma once

#include <windows.h>
#include <winplat/control/sandbox.h>

#include <fstream>
#include <string>

#include "WizardModule.h"

namespace setup_test {

class SetupDisc {
  public:
    static constexpr WCHAR kFolder[] = u"C:\\Disc\\Setup";

    explicit SetupDisc(const std::string& moduleFile = "SetupProbe.dll") {
        module_ = LoadLibraryW(
            winplat::control::InstallModule(XV20P_MODULE_DIR "/" + moduleFile, kFolder).c_str());
        setup::SetWizardModule(module_);
    }
    ~SetupDisc() {
        setup::SetWizardModule(nullptr);
        FreeLibrary(module_);
    }
    SetupDisc(const SetupDisc&) = delete;
    SetupDisc& operator=(const SetupDisc&) = delete;

    bool Loaded() const { return module_ != nullptr; }
    HMODULE Module() const { return module_; }

    // The host path of a file of the sandbox.
    auto HostPath(const std::u16string& windowsPath) const {
        return sandbox_.HostPath(windowsPath);
    }
    // Writes a file of the Setup folder (UTF-8 bytes).
    void Write(const std::u16string& name, const std::string& bytes) const {
        std::ofstream(sandbox_.HostPath(std::u16string(kFolder) + u"\\" + name), std::ios::binary)
            << bytes;
    }

  private:
    winplat::control::Sandbox sandbox_;
    HMODULE module_ = nullptr;
};

}  // namespace setup_test
