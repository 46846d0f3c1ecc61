// The simulated printer behind the language monitor XV20PLM: the state from which it answers the
// printer-data queries of the user-interface driver, and the faults that tests give it. The state
// lives in the sandbox, one file per port, so that every process sharing the sandbox (a test,
// the print host, a second program) sees the same printer; the monitor reads it afresh for each
// query and writes back what a "Set..." command changes. The value names the printer is asked
// are kept apart, in a log that a test starts, so that the state stays the printer's own and
// its size does not grow with the queries answered.
#pragma once

#include <windef.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace monitor {

inline constexpr size_t kStatusRecordSize = 77;

// How the monitor answers one value name instead of the state's answer.
struct ForcedAnswer {
    DWORD error = 0;            // nonzero: the query fails with this error
    std::optional<DWORD> size;  // the size answered instead of the value's own
};

struct SimulatedPrinter {
    // The answer to "PrinterStatusOfQ417": byte 7 the state (0 ready, 0x11 error), bytes 2 and 3
    // the error code, bytes 45 and 53 both nonzero when the printer is not available.
    std::array<BYTE, kStatusRecordSize> status{};
    // The 32-bit answers, by the name after "Get" (or the whole name for the remaining ribbon and
    // the paper cut mode): "FirmMain", "FirmTable", "RemainingInkRibbon", "PaperCutMode",
    // "NatureMode", "Counter1", "UserDensity", "UserToneCoef", "TopOffset", "TrailEdgeCorr".
    std::map<std::string, LONG> values = {
        {"FirmMain", 0x0102},  {"FirmTable", 0x0304}, {"RemainingInkRibbon", 250},
        {"PaperCutMode", 1},   {"NatureMode", 0},     {"Counter1", 1234},
        {"UserDensity", 100},  {"UserToneCoef", 100}, {"TopOffset", 0},
        {"TrailEdgeCorr", 100}};

    bool connected = true;  // false: every query fails, as with the printer switched off
    DWORD delayMs = 0;      // each answer comes this much later
    bool blocked = false;   // answers wait until a test clears this
    std::map<std::u16string, ForcedAnswer> forced;  // by value name, compared exactly
};

// The state of the printer on `port`; the defaults above when none is stored.
SimulatedPrinter LoadSimulatedPrinter(std::u16string_view port);
// Replaces the stored state atomically; false when it cannot be written.
bool SaveSimulatedPrinter(std::u16string_view port, const SimulatedPrinter& printer);

// Starts (or empties) the log of the value names the printer on `port` is asked; without one,
// the monitor keeps no record of its queries.
void KeepQueryLog(std::u16string_view port);
// Adds a value name to the port's log, when it has one (the monitor's side).
void LogQuery(std::u16string_view port, std::u16string_view name);
// The value names logged since the log was started or last taken, oldest first; empties it.
std::vector<std::u16string> TakeQueryLog(std::u16string_view port);

}  // namespace monitor
