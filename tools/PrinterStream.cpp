#include "PrinterStream.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace printhost {

namespace {

constexpr size_t kHeaderSize = 22;
constexpr uint8_t kHeaderStart[] = {0x01, 0x40, 0x12, 0x00, 0x01};
constexpr size_t kChunk = size_t{1} << 20;

int Word(const uint8_t* p) {
    return p[0] | p[1] << 8;
}

bool IsHeaderStart(const uint8_t* p) {
    return std::memcmp(p, kHeaderStart, sizeof kHeaderStart) == 0;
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

std::string CutShort(int page, const char* part, size_t missing, size_t size) {
    return "the stream is cut short in page " + std::to_string(page) + ": " +
           std::to_string(missing) + " of the " + std::to_string(size) + " bytes of its " + part +
           " are missing";
}

}  // namespace

size_t PrinterStreamReader::Read(uint8_t* into, size_t count) {
    in_.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(count));
    const auto got = static_cast<size_t>(in_.gcount());
    offset_ += got;
    return got;
}

std::optional<StreamPage> PrinterStreamReader::Next() {
    uint8_t h[kHeaderSize];
    const size_t got = Read(h, kHeaderSize);
    if (got == 0) {
        if (pages_ == 0) throw std::runtime_error("not a printer data stream: it is empty");
        return std::nullopt;
    }
    const int number = ++pages_;
    if (got < sizeof kHeaderStart || !IsHeaderStart(h)) {
        if (number == 1) throw std::runtime_error("not a printer data stream");
        throw std::runtime_error("no page header at byte " + std::to_string(offset_ - got));
    }
    if (got < kHeaderSize)
        throw std::runtime_error(CutShort(number, "header", kHeaderSize - got, kHeaderSize));
    StreamPage page;
    page.copies = Word(h + 5);
    page.rotate180 = h[15] == 1;
    const int lineLength = Word(h + 7);
    const int lineCount = Word(h + 9);
    const size_t rasterBytes = 3 * static_cast<size_t>(lineLength) * lineCount;
    if (rasterBytes == 0) return page;
    // A failed page is its header alone: the next header, or the end, follows.
    uint8_t next[sizeof kHeaderStart];
    const size_t peeked = Read(next, std::min(sizeof next, rasterBytes));
    if (peeked == 0) return page;
    if (peeked == sizeof next && IsHeaderStart(next)) {
        in_.clear();
        in_.seekg(-static_cast<std::streamoff>(peeked), std::ios::cur);
        offset_ -= peeked;
        return page;
    }
    // The raster grows as its bytes arrive, so that a header claiming more than the stream
    // holds takes no more memory than the stream.
    std::vector<uint8_t> raster(next, next + peeked);
    while (raster.size() < rasterBytes) {
        const size_t had = raster.size();
        raster.resize(had + std::min(kChunk, rasterBytes - had));
        const size_t got = Read(raster.data() + had, raster.size() - had);
        if (had + got < raster.size())
            throw std::runtime_error(
                CutShort(number, "raster", rasterBytes - had - got, rasterBytes));
    }
    page.card = CardFromRaster(raster.data(), lineLength, lineCount, page.rotate180);
    page.hasRaster = true;
    return page;
}

}  // namespace printhost
