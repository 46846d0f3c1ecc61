// Reading a printer data stream back, a page at a time: each page's copy count and the card it
// prints. Only one page is held in memory, however many the stream has; a reader that does not
// turn cards holds none and passes over the rasters.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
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

class PrinterStreamReader {
  public:
    // With `turnCards` false the pages carry no card: their rasters are checked for length only.
    explicit PrinterStreamReader(std::istream& in, bool turnCards = true);

    // The next page, or none at the stream's end. A header followed by the next header or by
    // the stream's end is a page sent without raster. Throws std::runtime_error when the bytes
    // are not a printer data stream, or naming the page and the bytes missing when the stream
    // is cut short.
    std::optional<StreamPage> Next();

  private:
    // Reads up to `count` bytes; returns how many it read.
    size_t Read(uint8_t* into, size_t count);
    // Takes up to `count` bytes of raster after the `had` already in raster_; how many it took.
    size_t ReadRaster(size_t had, size_t count);
    // Passes over up to `count` bytes; returns how many there were.
    size_t Skip(size_t count);

    std::istream& in_;
    bool turnCards_;
    std::optional<uint64_t> length_;  // the stream's, when it can tell
    uint64_t offset_ = 0;
    int pages_ = 0;
    std::vector<uint8_t> pending_;  // bytes read ahead, given out again first
    std::vector<uint8_t> raster_;
};

}  // namespace printhost
