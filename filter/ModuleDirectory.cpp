#include "ModuleDirectory.h"

namespace filter {
namespace {

HINSTANCE moduleInstance = nullptr;

}  // namespace

void SetModuleInstance(HINSTANCE instance) {
    moduleInstance = instance;
}

HINSTANCE ModuleInstance() {
    return moduleInstance;
}

std::string ModuleDirectory() {
    char name[MAX_PATH];
    const DWORD length = GetModuleFileNameA(moduleInstance, name, MAX_PATH);
    // A name that fills the whole buffer was cut: a directory built from it would be wrong.
    if (length == 0 || length >= MAX_PATH) return {};
    std::string directory(name, length);
    if (const size_t slash = directory.rfind('\\'); slash != std::string::npos)
        directory.resize(slash);
    return directory;
}

}  // namespace filter
