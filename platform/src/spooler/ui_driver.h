// The printer's user-interface driver as the spooler reaches it: the configuration file of the
// printer's driver record, loaded for one call and released afterwards, as the spooler does.
#pragma once

#include <windows.h>

#include <string>

#include "call_module.h"

namespace winplat::spooler {

class UserInterfaceDriver {
  public:
    // The driver of the printer behind a handle, or of the printer with this name. Without a
    // driver that can be loaded, Entry answers null and the last error says why.
    explicit UserInterfaceDriver(HANDLE printer);
    explicit UserInterfaceDriver(std::u16string_view printerName);
    UserInterfaceDriver(const UserInterfaceDriver&) = delete;
    UserInterfaceDriver& operator=(const UserInterfaceDriver&) = delete;

    template <typename Fn>
    Fn Entry(const char* name) const {
        return module_.Entry<Fn>(name);
    }

  private:
    void Load(const std::string& folder);
    CallModule module_;
};

}  // namespace winplat::spooler
