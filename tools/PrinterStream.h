// Reading a printer data stream back, a page at a time: each page's copy count and the card it
// prints. Only one page is held in memory, however many the stream has.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>

#include "RgbImage.h"

namespace printhost {

struct StreamPage {
    int copies = 0;
    bool rotate180 = false;
    bool hasRaster = false;  // false: the page failed and only its header was sent
    RgbImage card;           // as the card comes out of the printer
};

class PrinterStreamReader {
  public:
    explicit PrinterStreamReader(std::istream& in) : in_(in) {}

    // The next page, or none at the stream's end. A header followed by the next header or by
    // the stream's end is a page sent without raster. Throws std::runtime_error when the bytes
    // are not a printer data stream, or naming the page and the bytes missing when the stream
    // is cut short.
    std::optional<StreamPage> Next();

  private:
    // Reads up to `count` bytes; returns how many it read.
    size_t Read(uint8_t* into, size_t count);

    std::istream& in_;
    uint64_t offset_ = 0;
    int pages_ = 0;
};

}  // namespace printhost
