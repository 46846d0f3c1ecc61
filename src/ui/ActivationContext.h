// The module's own activation context, the one its manifest (resource 2) defines: the pages and
// the common property-sheet library run inside it, so that they get common controls version 6.
#pragma once

#include <windows.h>

namespace ui {

// Activates the module's context for the lifetime of the object; does nothing when the
// context cannot be made.
class ModuleActivation {
  public:
    ModuleActivation();
    ~ModuleActivation();
    ModuleActivation(const ModuleActivation&) = delete;
    ModuleActivation& operator=(const ModuleActivation&) = delete;

    // The context while it is active, else null.
    HANDLE Context() const { return active_ ? context_ : nullptr; }

  private:
    HANDLE context_ = INVALID_HANDLE_VALUE;
    ULONG_PTR cookie_ = 0;
    bool active_ = false;
};

}  // namespace ui
