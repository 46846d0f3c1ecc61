// The kernel's control calls: the sandbox that C:\ maps to, and modules installed into it.
#include <winplat/control/sandbox.h>
#include <winplat/paths.h>
#include <winplat/strings.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "state.h"

namespace fs = std::filesystem;

namespace winplat::control {

Sandbox::Sandbox() {
    std::string pattern = (fs::temp_directory_path() / "winplat-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a sandbox");
    root_ = pattern;
    kernel::SetSandboxRoot(root_);
}

Sandbox::~Sandbox() {
    kernel::SetSandboxRoot("");
    std::error_code ec;
    fs::remove_all(root_, ec);
}

std::string Sandbox::HostPath(std::u16string_view windowsPath) const {
    return MapPath(windowsPath).value_or("");
}

void UseSandboxRoot(const std::string& root) {
    kernel::SetSandboxRoot(root);
}

std::u16string InstallModule(const std::string& hostFile, std::u16string_view windowsFolder) {
    auto folder = MapPath(windowsFolder);
    if (!folder) throw std::runtime_error("no such folder in the sandbox");
    fs::create_directories(*folder);
    fs::path target = fs::path(*folder) / fs::path(hostFile).filename();
    fs::copy_file(hostFile, target, fs::copy_options::overwrite_existing);
    return std::u16string(windowsFolder) + u"\\" + FromUtf8(fs::path(hostFile).filename().string());
}

}  // namespace winplat::control
