// The adjustment settings file of "Save settings" and "Load settings": 16 bytes holding the
// three switches, the rendering intent and the nine adjustment values, 16-bit fields high byte
// first. The profile paths are not stored. Values are stored and taken over as they stand,
// whatever the dialog's ranges: every user of them limits them where it must.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "AdjustmentValues.h"

namespace filter {

inline constexpr uint8_t kAdjustmentSettingsFileSize = 16;  // also the file's first byte
using AdjustmentSettingsBytes = std::array<uint8_t, kAdjustmentSettingsFileSize>;

// The file's bytes for the switches and intent of `working` and the values `v`: the low 8 or 16
// bits of each.
AdjustmentSettingsBytes EncodeAdjustmentSettings(const FilterSettings& working,
                                                 const AdjustmentValues& v);
// Takes over the switches, the intent and the values when `count` >= 16 and the first byte is
// 16 (unsigned fields widened with zeros, signed ones with their sign); otherwise changes
// nothing and returns false. Bytes after the 16th are not looked at.
bool DecodeAdjustmentSettings(const uint8_t* bytes, size_t count, FilterSettings& working,
                              AdjustmentValues& v);

// 1 when the file was written (an empty path writes nothing and counts as written), 0 when it
// cannot be created or a field is not written whole.
int32_t WriteAdjustmentSettingsFile(const FilterSettings& working, const AdjustmentValues& v,
                                    const char* path);
// 1 when all 16 bytes were read and taken over (an empty path reads nothing and counts as
// read), else 0 with nothing changed.
int32_t ReadAdjustmentSettingsFile(FilterSettings& working, AdjustmentValues& v, const char* path);

}  // namespace filter
