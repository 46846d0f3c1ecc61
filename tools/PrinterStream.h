// Reading a printer data stream back: each page's copy count and the card it prints.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "RgbImage.h"

namespace printhost {

struct StreamPage {
    int copies = 0;
    bool rotate180 = false;
    bool hasRaster = false;  // false: the page failed and only its header was sent
    RgbImage card;           // as the card comes out of the printer
};

// Splits the stream into pages. A header with too few bytes behind it for its raster counts as
// a page sent without raster. Throws std::runtime_error when the bytes are not a page stream.
std::vector<StreamPage> ReadPrinterStream(const std::vector<uint8_t>& stream);

}  // namespace printhost
