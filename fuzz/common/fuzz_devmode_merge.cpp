// Feeds arbitrary DEVMODEs to the settings merge. The first byte chooses the flags, the caller
// tag and whether the bytes are also stored as the printer's default DEVMODE (the merge then
// runs over the printer; otherwise over no printer, which gives the defaults); the rest is the
// DEVMODE (devmode_input.h).
#include <winplat/control/sandbox.h>
#include <winplat/control/spooler.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "DevmodeMerge.h"
#include "devmode_input.h"
#include "DevmodeValidation.h"

namespace {

constexpr char16_t kPrinter[] = u"Brelk XV20P";

HANDLE OpenFuzzPrinter() {
    static winplat::control::Sandbox box;
    winplat::control::PrinterSetup setup;
    setup.name = kPrinter;
    setup.driver.name = kPrinter;
    winplat::control::InstallPrinter(setup);
    HANDLE printer = nullptr;
    PRINTER_DEFAULTSW defaults = {nullptr, nullptr, PRINTER_ALL_ACCESS};
    std::u16string name = kPrinter;
    OpenPrinterW(name.data(), &printer, &defaults);
    return printer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static HANDLE stored = OpenFuzzPrinter();
    if (size < 1) return 0;
    const uint8_t choice = data[0];
    std::vector<BYTE> input = DevmodeOf(data + 1, size - 1);

    HANDLE printer = nullptr;
    if ((choice & 0xE0) == 0xE0) {  // the slower road through the spooler's files, now and then
        printer = stored;
        winplat::control::SetDefaultDevmode(kPrinter, input);
        winplat::control::SetPrinterValue(
            kPrinter, common::kPrivateDevmodeValueName, REG_BINARY,
            std::vector<BYTE>(input.begin(), input.begin() + std::min<size_t>(input.size(), 160)));
    }
    const DWORD flagChoices[] = {common::kMergeInput, common::kMergeInputToo, common::kCopyDevmode,
                                 common::kCopyWholeRecord};
    DWORD flags = 0;
    for (int i = 0; i < 4; ++i)
        if (choice & (1 << i)) flags |= flagChoices[i];
    int tag = (choice & 0x10) ? common::kTagRenderJob : 15;

    auto output = std::make_unique<BYTE[]>(kJobDevmodeSize);
    common::ProcessDevmode(output.get(), input.data(), printer, kPrinter, nullptr, flags, tag);

    auto record = std::make_unique<JobDevmode>();
    common::ReadPrinterDevmode(record.get(), printer, kPrinter, nullptr);
    common::MergeDevmode(record.get(), input.data(), printer, kPrinter, tag,
                         common::InputValidationBits(input.data(), kPrinter));
    common::ValidateDevmodeForPrinter(input.data(), kPrinter);
    return 0;
}
