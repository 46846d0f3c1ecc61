// The gamma row's text: gamma x 100 shown with two decimals, and the dialog's own reading of a
// typed text, which counts the first four characters as digits wherever the point stands.
#pragma once

#include <cstdint>
#include <string>

namespace filter {

// "%d.%02d" of value / 100 and value % 100: 30 -> "0.30", 225 -> "2.25".
std::string FormatGammaText(int32_t value);

// Reads at most four characters: '.' is skipped, '0'-'9' count 0-9 and 'A'-'F' / 'a'-'f' count
// 10-15, each as result x 10 + count; any other character, or a text shorter than four
// characters, reads 0. So "1.50" and "0150" read 150, "2.5" reads 0.
int32_t ParseGammaText(const char* text);

}  // namespace filter
