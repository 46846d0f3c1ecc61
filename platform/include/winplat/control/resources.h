// Resources for a test or a tool that has no module of its own: resource and string tables
// registered under an instance handle of its choosing, found by FindResourceW, LoadStringW and
// the window manager as a loaded module's tables would be.
#pragma once

#include <winplat/control/guard.h>

#include <winplat/module.h>

namespace winplat::control {

// Registers the tables (each may be nullptr; rows end as in winplat/module.h) under
// `instance`, replacing what was registered there; both nullptr forgets it. A registered
// instance comes before a loaded module of the same handle.
void RegisterResources(HINSTANCE instance, const WINPLAT_RESOURCE* resources,
                       const WINPLAT_STRING* strings) WINPLAT_VISIBLE;

// The tables under an instance for the lifetime of the object.
class ResourceScene {
  public:
    ResourceScene(HINSTANCE instance, const WINPLAT_RESOURCE* resources,
                  const WINPLAT_STRING* strings)
        : instance_(instance) {
        RegisterResources(instance, resources, strings);
    }
    ~ResourceScene() { RegisterResources(instance_, nullptr, nullptr); }
    ResourceScene(const ResourceScene&) = delete;
    ResourceScene& operator=(const ResourceScene&) = delete;

  private:
    HINSTANCE instance_;
};

}  // namespace winplat::control
