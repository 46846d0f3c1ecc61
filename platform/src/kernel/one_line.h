// Texts kept on one line of a file (the spooler's stored values, the message log): backslashes,
// line ends and tabs are written as \\, \n, \r and \t, so that a line and its tab-separated
// fields stay whole.
#pragma once

#include <string>
#include <string_view>

namespace winplat::kernel {

std::string EscapeLine(std::string_view text);
// The text that EscapeLine was given; a lone backslash at the end stays as it is.
std::string UnescapeLine(std::string_view line);

}  // namespace winplat::kernel
