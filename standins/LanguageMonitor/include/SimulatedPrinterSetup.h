// Installing a printer with the simulated printer behind its language monitor into the current
// sandbox, as tests, fuzz targets and tools set it up.
#pragma once

#include <string>
#include <string_view>

namespace monitor {

inline constexpr char16_t kMonitorModule[] = u"XV20PLM.dll";

// Installs the built monitor module from `moduleDir` into the system directory and the printer
// `name` on `port` with a driver that names that monitor; its other driver files are the
// caller's (`configFile`, when not empty, as its user-interface driver).
void InstallMonitoredPrinter(std::u16string_view name, std::u16string_view port,
                             const std::string& moduleDir, std::u16string_view configFile = {});

}  // namespace monitor
