// Reading back the PNG files that pictures of windows are saved as, so that a test checks a
// written file holds the picture it was given.
#pragma once

#include <winplat/control/painting.h>

#include <string>

namespace png_test {

// The pixels of an 8-bit RGB PNG file; an empty picture when the file cannot be read or is of
// another kind.
winplat::control::Picture ReadPng(const std::string& path);

}  // namespace png_test
