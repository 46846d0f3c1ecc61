// The texts through which the pages show what the printer told: its firmware and table
// versions (each version's low byte first), its error code, the remaining ink ribbon and the
// total print count. An empty text where the printer told nothing.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "StatusValues.h"

namespace ui {

// "Firmware Version:v%.2x.%.2x / Table Version:v%.2x.%.2x"; empty without a table version,
// v00.00 for the main version when only it is missing.
std::u16string FirmwareText(std::optional<LONG> main, std::optional<LONG> table);
// "ErrorCode:E %.2x %.2x" when the first error byte is not 0, else empty.
std::u16string ErrorCodeText(BYTE first, BYTE second);
// The remaining ribbon of a status message ("%d"), empty for the no-value word.
std::u16string RibbonText(WORD ribbon);
// "%d" of the print count, empty without one.
std::u16string PrintCountText(std::optional<LONG> count);

}  // namespace ui
