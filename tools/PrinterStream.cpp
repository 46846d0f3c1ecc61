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

PrinterStreamReader::PrinterStreamReader(std::istream& in, bool turnCards)
    : in_(in), turnCards_(turnCards) {
    const std::streampos start = in_.tellg();
    if (start == std::streampos(-1) || !in_.seekg(0, std::ios::end)) {
        in_.clear();
        return;
    }
    const std::streampos end = in_.tellg();
    in_.seekg(start);
    if (end != std::streampos(-1) && end >= start) length_ = static_cast<uint64_t>(end - start);
}

size_t PrinterStreamReader::Skip(size_t count) {
    if (length_) {
        const size_t skipped = static_cast<size_t>(std::min<uint64_t>(count, *length_ - offset_));
        in_.seekg(static_cast<std::streamoff>(skipped), std::ios::cur);
        offset_ += skipped;
        return skipped;
    }
    in_.ignore(static_cast<std::streamsize>(count));
    const auto got = static_cast<size_t>(in_.gcount());
    offset_ += got;
    return got;
}

size_t PrinterStreamReader::ReadRaster(size_t had, size_t count) {
    // A stream that tells its length is read in one piece, no more than it holds. Otherwise the
    // raster grows as its bytes arrive, so that a header claiming more than the stream holds
    // takes no more memory than the stream.
    const size_t piece =
        length_ ? static_cast<size_t>(std::min<uint64_t>(count, *length_ - offset_)) : kChunk;
    size_t taken = 0;
    while (taken < count) {
        const size_t want = std::min(piece, count - taken);
        raster_.resize(had + taken + want);
        const size_t got = Read(raster_.data() + had + taken, want);
        taken += got;
        if (got < want || length_) break;
    }
    raster_.resize(had + taken);
    return taken;
}

size_t PrinterStreamReader::Read(uint8_t* into, size_t count) {
    const size_t given = std::min(count, pending_.size());
    std::copy_n(pending_.begin(), given, into);
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<ptrdiff_t>(given));
    in_.read(reinterpret_cast<char*>(into + given), static_cast<std::streamsize>(count - given));
    const auto got = given + static_cast<size_t>(in_.gcount());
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
        // Kept for the next page's header: no seeking back, so that a pipe reads as a file.
        pending_.assign(next, next + peeked);
        offset_ -= peeked;
        return page;
    }
    const size_t rest = rasterBytes - peeked;
    size_t taken;
    if (turnCards_) {
        raster_.assign(next, next + peeked);
        taken = ReadRaster(peeked, rest);
    } else {
        taken = Skip(rest);
    }
    if (taken < rest)
        throw std::runtime_error(CutShort(number, "raster", rest - taken, rasterBytes));
    page.hasRaster = true;
    if (!turnCards_) return page;
    page.card = CardFromRaster(raster_.data(), lineLength, lineCount, page.rotate180);
    return page;
}

}  // namespace printhost
