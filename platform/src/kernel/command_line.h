// Command lines as Windows programs see them: one text, split into arguments by the rules of
// the C run-time (blanks separate, double quotes group, backslashes escape only quotes).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace winplat::kernel {

std::vector<std::u16string> SplitCommandLine(std::u16string_view line);

// The environment variable through which a parent gives its child the command line.
inline constexpr char kCommandLineVariable[] = "WINPLAT_COMMAND_LINE";

}  // namespace winplat::kernel
