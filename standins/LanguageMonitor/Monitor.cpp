// The language monitor XV20PLM: answers the printer-data queries of the user-interface driver
// from the simulated printer's state: "PrinterStatusOfQ417" with the 77-byte status record, each
// "Get...OfQ417" (and "RemainingInkRibbonOfQ417", "PaperCutModeOfQ417") with a 32-bit value, and
// takes each "Set...OfQ417_<n>" as the printer's new value of the matching "Get" name.
#include <SimulatedPrinter.h>
#include <winplat/strings.h>
#include <winsplp.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <thread>

namespace monitor {
namespace {

constexpr std::u16string_view kModelSuffix = u"OfQ417";
constexpr auto kBlockedPoll = std::chrono::milliseconds(5);

// A port handle: the port's name, whose state file holds the printer.
struct Port {
    std::u16string name;
};

// The value key of a query name: "GetUserDensityOfQ417" and "SetUserDensityOfQ417_90" give
// "UserDensity", "RemainingInkRibbonOfQ417" gives "RemainingInkRibbon".
std::string ValueKey(std::u16string_view name) {
    if (name.starts_with(u"Get") || name.starts_with(u"Set")) name.remove_prefix(3);
    return winplat::ToUtf8(name.substr(0, name.find(kModelSuffix)));
}

// The number of a "Set...OfQ417_<n>" command; none for any other name.
std::optional<LONG> SetNumber(std::u16string_view name) {
    const size_t at = name.find(std::u16string(kModelSuffix) + u"_");
    if (!name.starts_with(u"Set") || at == std::u16string_view::npos) return std::nullopt;
    const std::string number = winplat::ToUtf8(name.substr(at + kModelSuffix.size() + 1));
    LONG value = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return value;
}

// Waits as the state says: its delay, then for as long as it is blocked.
SimulatedPrinter Await(std::u16string_view port) {
    SimulatedPrinter printer = LoadSimulatedPrinter(port);
    std::this_thread::sleep_for(std::chrono::milliseconds(printer.delayMs));
    while (printer.blocked) {
        std::this_thread::sleep_for(kBlockedPoll);
        printer = LoadSimulatedPrinter(port);
    }
    return printer;
}

// The answer's bytes, or none for a name the printer does not know. A "Set" command changes the
// printer's state first, and `changed` tells whether it took a value other than the one held.
std::optional<std::vector<BYTE>> Answer(std::u16string_view name, SimulatedPrinter& printer,
                                        bool& changed) {
    if (!name.ends_with(kModelSuffix) && !SetNumber(name)) return std::nullopt;
    if (name == u"PrinterStatusOfQ417")
        return std::vector<BYTE>(printer.status.begin(), printer.status.end());
    const auto value = printer.values.find(ValueKey(name));
    if (value == printer.values.end()) return std::nullopt;
    if (auto number = SetNumber(name)) {
        changed = value->second != *number;
        value->second = *number;
    }
    std::vector<BYTE> bytes(sizeof(LONG));
    std::memcpy(bytes.data(), &value->second, sizeof(LONG));
    return bytes;
}

BOOL Fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

}  // namespace
}  // namespace monitor

WINPLAT_EXPORT BOOL WINAPI OpenPort(LPWSTR pName, PHANDLE pHandle) {
    if (!pName || !pHandle) return monitor::Fail(ERROR_INVALID_PARAMETER);
    *pHandle = new monitor::Port{pName};
    return TRUE;
}

WINPLAT_EXPORT BOOL WINAPI ClosePort(HANDLE hPort) {
    delete static_cast<monitor::Port*>(hPort);
    return TRUE;
}

WINPLAT_EXPORT BOOL WINAPI GetPrinterDataFromPort(HANDLE hPort, DWORD, LPWSTR pValueName, LPWSTR,
                                                  DWORD, LPWSTR lpOutBuffer, DWORD cbOutBuffer,
                                                  LPDWORD lpcbReturned) {
    using namespace monitor;
    auto* port = static_cast<Port*>(hPort);
    if (!port || !pValueName || !lpcbReturned || (!lpOutBuffer && cbOutBuffer > 0))
        return Fail(ERROR_INVALID_PARAMETER);
    const std::u16string name(pValueName);
    SimulatedPrinter printer = Await(port->name);
    LogQuery(port->name, name);
    const ForcedAnswer forced = printer.forced.count(name) ? printer.forced[name] : ForcedAnswer{};
    std::optional<std::vector<BYTE>> answer;
    bool changed = false;
    if (printer.connected && forced.error == 0) answer = Answer(name, printer, changed);
    // Only a "Set" command that the printer took changes its state, and one that sets the value
    // the printer holds leaves the stored state as it is.
    if (answer && changed) SaveSimulatedPrinter(port->name, printer);
    if (!printer.connected) return Fail(ERROR_NOT_READY);
    if (forced.error != 0) return Fail(forced.error);
    if (!answer) return Fail(ERROR_NOT_SUPPORTED);
    // A forced size cuts the answer short or pads it with zeros.
    const DWORD size = forced.size.value_or(static_cast<DWORD>(answer->size()));
    *lpcbReturned = size;
    if (size > cbOutBuffer) return Fail(ERROR_INSUFFICIENT_BUFFER);
    auto* out = reinterpret_cast<BYTE*>(lpOutBuffer);
    const DWORD copied = std::min<DWORD>(size, static_cast<DWORD>(answer->size()));
    if (copied > 0) std::memcpy(out, answer->data(), copied);
    if (size > copied) std::memset(out + copied, 0, size - copied);
    return TRUE;
}
