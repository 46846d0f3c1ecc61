// A printer-driver package as the stand-in reads it: an INF file of private-profile sections
// beside the files it names. [Manufacturer] names the models' sections; each model line reads
// "<model>=<install section>,<hardware id>"; the install section names the driver's files and
// the monitors, USB driver and print processor that come with it:
//   [Brelk.Models]
//   Brelk XV20P=XV20P.Install,USBPRINT\BrelkXV20P7B1D
//   [XV20P.Install]
//   DriverFile=GD7XV20P.dll          ConfigFile=UI7XV20P.dll       DataFile=GD7XV20P.dll
//   HelpFile=                        DependentFiles=CFXV20P.dll,CMXV20P.dll
//   LanguageMonitor=XV20PLM.dll      DefaultDataType=RAW
//   PortMonitor=<name>,<file>        UsbDriver=<file>              PrintProcessor=<name>,<file>
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace kvpssup {

// A component named by its name and its file.
struct NamedFile {
    std::u16string name;
    std::u16string file;
};

struct PackageModel {
    std::u16string name;
    std::u16string hardwareId;
    std::u16string driverFile;
    std::u16string configFile;
    std::u16string dataFile;
    std::u16string helpFile;
    std::vector<std::u16string> dependentFiles;
    std::u16string languageMonitor;
    std::u16string defaultDataType;
    std::optional<NamedFile> portMonitor;
    std::u16string usbDriver;
    std::optional<NamedFile> printProcessor;
};

struct DriverPackage {
    std::u16string folder;   // where the INF is, ending in a backslash
    std::u16string infName;  // the INF's file name
    std::vector<PackageModel> models;

    // Every file the package brings, once each, the INF not included.
    std::vector<std::u16string> Files() const;
    // The model that the hardware ID names (compared without regard to ASCII case).
    const PackageModel* ModelFor(const std::u16string& hardwareId) const;
};

// Reads the package of the INF at `infPath`; none when it has no [Manufacturer] section or no
// model.
std::optional<DriverPackage> ReadDriverPackage(const WCHAR* infPath);

}  // namespace kvpssup
