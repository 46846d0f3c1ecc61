/*
 * Copies XV20PLM.dll from moduleDir into the sandbox's C:\Windows\System32, then installs a
 * printer on the given port whose driver has the printer's own name, kMonitorModule as its
 * language monitor and configFile as its configuration file.
 */
#include <SimulatedPrinterSetup.h>
#include <winplat/control/sandbox.h>
#include <winplat/control/spooler.h>

namespace monitor {

void InstallMonitoredPrinter(std::u16string_view name, std::u16string_view port,
                             const std::string& moduleDir, std::u16string_view configFile) {
    winplat::control::InstallModule(moduleDir + "/XV20PLM.dll", u"C:\\Windows\\System32");
    winplat::control::PrinterSetup setup;
    setup.name = name;
    setup.portName = port;
    setup.driver.name = name;
    setup.driver.monitorName = kMonitorModule;
    setup.driver.configFile = configFile;
    winplat::control::InstallPrinter(setup);
}

}  // namespace monitor
