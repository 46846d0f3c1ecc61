// The page pass of the loaded colour filter module as the reference of the dialog's preview: a
// picture adjusted by plugin_filter_do with given settings, colour matching off.
#pragma once

#include <FilterEntryPoints.h>
#include <FilterInterface.h>

#include <cstdint>
#include <vector>

#include "AreaPicture.h"

namespace filter_test {

std::vector<uint8_t> PagePassAdjusted(const FilterEntryPoints& api, FilterSettings settings,
                                      std::vector<uint8_t> rgb, int32_t width, int32_t height);

// An area's bitmap as top-down red, green, blue rows, read independently of the module.
std::vector<uint8_t> AreaRows(const filter::AreaPicture& area);

// Rows `first` to the end of a top-down picture.
std::vector<uint8_t> RowsFrom(const std::vector<uint8_t>& rgb, int32_t width, int32_t first);

}  // namespace filter_test
