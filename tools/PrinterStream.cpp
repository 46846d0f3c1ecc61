#include "PrinterStream.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace printhost {

namespace {

constexpr size_t kHeaderSize = 22;
constexpr uint8_t kHeaderStart[] = {0x01, 0x40, 0x12, 0x00, 0x01};

int Word(const uint8_t* p) {
    return p[0] | p[1] << 8;
}

// The raster's line i is the card's column i from the bottom up: turn it back, and by 180
// degrees more when the printer is told to rotate the card.
RgbImage CardFromRaster(const uint8_t* raster, int lineLength, int lineCount, bool rotate180) {
    RgbImage card;
    card.width = lineCount;
    card.height = lineLength;
    card.pixels.resize(3 * static_cast<size_t>(lineCount) * lineLength);
    for (int i = 0; i < lineCount; ++i)
        for (int j = 0; j < lineLength; ++j) {
            int x = i, y = lineLength - 1 - j;
            if (rotate180) {
                x = card.width - 1 - x;
                y = card.height - 1 - y;
            }
            std::memcpy(card.At(x, y), raster + 3 * (static_cast<size_t>(i) * lineLength + j), 3);
        }
    return card;
}

}  // namespace

std::vector<StreamPage> ReadPrinterStream(const std::vector<uint8_t>& stream) {
    std::vector<StreamPage> pages;
    size_t at = 0;
    while (at < stream.size()) {
        if (stream.size() - at < kHeaderSize ||
            std::memcmp(&stream[at], kHeaderStart, sizeof kHeaderStart) != 0)
            throw std::runtime_error("no page header at byte " + std::to_string(at));
        const uint8_t* h = &stream[at];
        StreamPage page;
        page.copies = Word(h + 5);
        page.rotate180 = h[15] == 1;
        const int lineLength = Word(h + 7);
        const int lineCount = Word(h + 9);
        const size_t rasterBytes = 3 * static_cast<size_t>(lineLength) * lineCount;
        at += kHeaderSize;
        if (rasterBytes > 0 && stream.size() - at >= rasterBytes) {
            page.card = CardFromRaster(&stream[at], lineLength, lineCount, page.rotate180);
            page.hasRaster = true;
            at += rasterBytes;
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

}  // namespace printhost
