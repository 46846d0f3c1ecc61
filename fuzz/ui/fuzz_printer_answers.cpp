// Feeds arbitrary printer answers to the status link: the 77-byte status record and the 32-bit
// values, as the printer's monitor hands them over, at any size. The first byte chooses the
// size of the status answer; the following 77 bytes are the status record, the rest the values,
// four bytes each, whose sizes the next byte of each chooses.
#include <SimulatedPrinter.h>
#include <SimulatedPrinterSetup.h>
#include <winplat/control/sandbox.h>

#include <algorithm>
#include <cstring>

#include "status/PrinterSettings.h"
#include "status/PrinterStatus.h"
#include "status/StatusQuery.h"
#include "status/StatusTexts.h"

namespace {

constexpr char16_t kPrinter[] = u"Brelk XV20P";
constexpr char16_t kPort[] = u"USB001";
const char* const kValues[] = {"FirmMain",   "FirmTable",    "RemainingInkRibbon", "PaperCutMode",
                               "NatureMode", "Counter1",     "UserDensity",        "UserToneCoef",
                               "TopOffset",  "TrailEdgeCorr"};

struct FuzzPrinter {
    FuzzPrinter() {
        monitor::InstallMonitoredPrinter(kPrinter, kPort, XV20P_MODULE_DIR);
        // The spooler loads the monitor for each query; held loaded here, it is never unloaded
        // under the fuzzer, which keeps reading the coverage counters of every loaded module.
        monitorModule = LoadLibraryW(u"C:\\Windows\\System32\\XV20PLM.dll");
    }
    HMODULE monitorModule = nullptr;
    winplat::control::Sandbox box;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzPrinter fuzz;
    if (size < 1 + monitor::kStatusRecordSize) return 0;
    monitor::SimulatedPrinter printer;
    printer.forced[u"PrinterStatusOfQ417"] = {0, data[0]};
    std::copy(data + 1, data + 1 + monitor::kStatusRecordSize, printer.status.begin());
    size_t at = 1 + monitor::kStatusRecordSize;
    for (const char* name : kValues) {
        if (size - at < 5) break;
        LONG value;
        std::memcpy(&value, data + at, sizeof value);
        printer.values[name] = value;
        const std::string get =
            std::string(name).starts_with("Remaining") || std::string(name).starts_with("PaperCut")
                ? std::string(name) + "OfQ417"
                : "Get" + std::string(name) + "OfQ417";
        printer.forced[std::u16string(get.begin(), get.end())] = {0, data[at + 4] % 9u};
        at += 5;
    }
    monitor::SaveSimulatedPrinter(kPort, printer);

    BYTE record[ui::kStatusRecordSize] = {};
    std::copy(data + 1, data + 1 + ui::kStatusRecordSize, record);
    ui::DecodePrinterStatus(record, data[0]);
    const DWORD message = ui::RunStatusQuery(kPrinter);
    const ui::StatusValues& values = ui::GetStatusValues();
    ui::FirmwareText(values.firmwareMain.Get(), values.firmwareTable.Get());
    ui::ErrorCodeText(values.errorCode[0], values.errorCode[1]);
    ui::RibbonText(ui::RibbonOf(message));
    ui::PrintCountText(values.printCount.Get());
    JobDevmode devmode{};
    ui::MergePrinterAnswers(ui::TakePrinterAnswers(values), devmode);
    return 0;
}
