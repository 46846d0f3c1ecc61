// Feeds arbitrary DEVMODE records to the user-interface driver as the spooler and applications
// hand them over: DrvConvertDevMode, DocumentPropertiesW (which takes the driver's road without
// a sheet), the capability questions and the job attributes. The first byte chooses the
// conversion mode and the capability index; the rest is the DEVMODE (devmode_input.h).
#include <winplat/control/sandbox.h>
#include <winplat/control/spooler.h>

#include <JobDevmode.h>
#include <UiDriverEntryPoints.h>

#include <memory>

#include "devmode_input.h"

namespace {

constexpr char16_t kPrinter[] = u"Brelk XV20P";

struct FuzzPrinter {
    FuzzPrinter() {
        winplat::control::PrinterSetup setup;
        setup.name = kPrinter;
        setup.driver.name = kPrinter;
        setup.driver.configFile = winplat::control::InstallModule(XV20P_MODULE_DIR "/UI7XV20P.dll");
        winplat::control::InstallPrinter(setup);
        OpenPrinterW(name.data(), &printer, nullptr);
        BindUiDriverEntryPoints(LoadLibraryW(setup.driver.configFile.c_str()), api);
    }
    winplat::control::Sandbox box;
    std::u16string name = kPrinter;
    HANDLE printer = nullptr;
    UiDriverEntryPoints api{};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzPrinter fuzz;
    if (size < 1 || !fuzz.api.convertDevMode) return 0;
    const uint8_t choice = data[0];
    std::vector<BYTE> input = DevmodeOf(data + 1, size - 1);
    auto* devmode = reinterpret_cast<PDEVMODEW>(input.data());

    auto output = std::make_unique<JobDevmode>();
    LONG needed = (choice & 1) ? kTravellingDevmodeSize : choice;
    fuzz.api.convertDevMode(fuzz.name.data(), devmode, &output->dmPublic, &needed,
                            (choice & 2) ? CDM_DRIVER_DEFAULT : CDM_CONVERT);
    DocumentPropertiesW(nullptr, fuzz.printer, fuzz.name.data(), &output->dmPublic, devmode,
                        DM_IN_BUFFER | DM_OUT_BUFFER);

    auto answers = std::make_unique<BYTE[]>(4096);
    fuzz.api.deviceCapabilities(fuzz.printer, fuzz.name.data(), choice >> 2, answers.get(),
                                devmode);
    ATTRIBUTE_INFO_4 attributes{};
    fuzz.api.queryJobAttributes(fuzz.printer, devmode, 1 + (choice >> 6),
                                reinterpret_cast<LPBYTE>(&attributes));
    return 0;
}
