// Reads a description file of arbitrary bytes for two Windows versions, loads every entry it
// lists and asks every question the install and uninstall steps ask of it.
#include <windows.h>
#include <winplat/control/sandbox.h>

#include <description/SetupDescription.h>
#include <WizardModule.h>

#include <cstdint>
#include <fstream>

namespace {

struct Disc {
    winplat::control::Sandbox box;
    HMODULE module = LoadLibraryW(
        winplat::control::InstallModule(XV20P_MODULE_DIR "/SetupProbe.dll", u"C:\\Disc\\Setup")
            .c_str());
    Disc() { setup::SetWizardModule(module); }
};

void AskEverything(setup::SetupDescription& d) {
    using namespace setup;
    for (int row = 0; row < DriverEntryCount(d); ++row) {
        LoadDriverEntry(d, row);
        DriverModelName(d, row);
        PrinterOptionServiceName(d, row);
        LangMonOptionServiceName(d, row);
        DeviceMetadataSection(d, row);
        for (int n = 1; n <= 3; ++n)
            for (int is64 : {0, 1}) AdditionalDriverOsMajor(d, n, row, is64);
        for (int k = 0; k < DriverPortMonitorCount(d, row); ++k) {
            LoadPortMonitorEntry(d, row, k);
            PortMonitorName(d, row, k);
            PortMonOptionServiceName(d, row, k);
            for (int m = 0; m < PortMonitorWdmCount(d, row, k); ++m) {
                LoadWdmEntry(d, row, k, m);
                WdmName(d, row, k, m);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Disc disc;
    std::ofstream(disc.box.HostPath(u"C:\\Disc\\Setup\\KvSetup.ini"), std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    for (DWORD os : {23u << 8, 24u << 8}) {
        setup::SetupDescription description;
        if (setup::ParseSetupDescription(description, os, u"KvSetup.ini"))
            AskEverything(description);
    }
    return 0;
}
