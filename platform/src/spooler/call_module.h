// A module that the spooler loads for one call of its entry points (a printer's user-interface
// driver, a port's language monitor) and releases afterwards, as the spooler does.
#pragma once

#include <windows.h>

#include <string>
#include <utility>

namespace winplat::spooler {

class CallModule {
  public:
    CallModule() = default;
    // Loads the module at a Windows path; an empty path loads nothing.
    explicit CallModule(const std::u16string& path)
        : module_(path.empty() ? nullptr : LoadLibraryW(path.c_str())) {}
    ~CallModule() {
        if (module_) FreeLibrary(module_);
    }
    CallModule(CallModule&& other) noexcept : module_(other.module_) { other.module_ = nullptr; }
    CallModule& operator=(CallModule&& other) noexcept {
        std::swap(module_, other.module_);
        return *this;
    }

    // The entry point, or null when the module or the entry point is missing.
    template <typename Fn>
    Fn Entry(const char* name) const {
        return module_ ? reinterpret_cast<Fn>(GetProcAddress(module_, name)) : nullptr;
    }

  private:
    HMODULE module_ = nullptr;
};

}  // namespace winplat::spooler
