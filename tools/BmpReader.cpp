// BMP, read here: uncompressed 24-bit pictures and 32-bit ones, plain or with bit fields of a
// byte each. The alpha of a 32-bit picture is its fourth byte, or what its alpha mask names;
// a plain 32-bit picture whose fourth bytes are all 0 carries none and is opaque.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "PictureBuilder.h"
#include "PictureReaders.h"

namespace printhost {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kRgb = 0, kBitFields = 3;

uint32_t Le32(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t{p[3]} << 24;
}
uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

[[noreturn]] void Fail(const char* reason) {
    throw std::runtime_error(reason);
}

// The byte of a 32-bit pixel that a mask of one whole byte selects.
int MaskByte(uint32_t mask) {
    for (int byte = 0; byte < 4; ++byte)
        if (mask == uint32_t{0xFF} << (8 * byte)) return byte;
    Fail("only BMP bit fields of one byte a colour are supported");
}

struct BmpLayout {
    uint32_t offset = 0;  // of the pixels, from the file's start
    int width = 0, height = 0;
    bool bottomUp = true;
    int bytesPerPixel = 3;
    size_t stride = 0;
    std::array<int, 3> colourByte{2, 1, 0};  // where red, green and blue lie in a pixel
    int alphaByte = -1;                      // -1: opaque
    bool alphaMayBeUnused = false;           // a plain 32-bit picture: see the file's comment
};

// Reads `count` bytes at `offset`; false when the file ends before them.
bool ReadAt(FILE* file, long long offset, uint8_t* into, size_t count) {
    return std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0 &&
           std::fread(into, 1, count, file) == count;
}

BmpLayout ReadLayout(FILE* file) {
    uint8_t h[kFileHeaderSize + 56] = {};
    if (!ReadAt(file, 0, h, kFileHeaderSize + kInfoHeaderSize)) Fail("not a BMP file");
    const uint32_t infoSize = Le32(h + 14);
    if (infoSize < kInfoHeaderSize) Fail("not a BMP file of a supported version");
    BmpLayout l;
    l.offset = Le32(h + 10);
    const auto width = static_cast<int32_t>(Le32(h + 18));
    const auto height = static_cast<int32_t>(Le32(h + 22));
    const uint16_t bits = Le16(h + 28);
    const uint32_t compression = Le32(h + 30);
    if ((bits != 24 && bits != 32) ||
        !(compression == kRgb || (compression == kBitFields && bits == 32)))
        Fail("only uncompressed 24- and 32-bit BMP files are supported");
    CheckPictureSize(width, height < 0 ? -static_cast<long long>(height) : height);
    l.width = width;
    l.height = height < 0 ? -height : height;
    l.bottomUp = height > 0;
    l.bytesPerPixel = bits / 8;
    l.stride = (static_cast<size_t>(width) * l.bytesPerPixel + 3) / 4 * 4;
    if (bits == 32 && compression == kRgb) {
        l.alphaByte = 3;
        l.alphaMayBeUnused = true;
    }
    if (compression == kBitFields) {
        // The masks follow a 40-byte header, or are its continuation in later versions, which
        // add the alpha mask.
        const bool withAlpha = infoSize >= 56;
        if (!ReadAt(file, kFileHeaderSize + kInfoHeaderSize, h + 54, withAlpha ? 16 : 12))
            Fail("the file ends in its header");
        for (int c = 0; c < 3; ++c) l.colourByte[c] = MaskByte(Le32(h + 54 + 4 * c));
        if (withAlpha && Le32(h + 66) != 0) l.alphaByte = MaskByte(Le32(h + 66));
    }
    return l;
}

// A plain 32-bit picture whose fourth bytes are all 0 was written without alpha.
bool AlphaUsed(FILE* file, const BmpLayout& l, std::vector<uint8_t>& row) {
    for (int y = 0; y < l.height; ++y) {
        if (!ReadAt(file, l.offset + static_cast<long long>(y) * l.stride, row.data(), l.stride))
            Fail("the file is shorter than its pixels");
        for (int x = 0; x < l.width; ++x)
            if (row[4 * x + 3] != 0) return true;
    }
    return false;
}

}  // namespace

RgbImage ReadBmpFile(FILE* file, PictureBox box) {
    BmpLayout l = ReadLayout(file);
    std::vector<uint8_t> row(l.stride);
    if (std::fseek(file, 0, SEEK_END) != 0) Fail("the file cannot be read");
    const long long size = std::ftell(file);
    if (size < l.offset || static_cast<unsigned long long>(size - l.offset) / l.stride <
                               static_cast<unsigned long long>(l.height))
        Fail("the file is shorter than its pixels");
    if (l.alphaMayBeUnused && !AlphaUsed(file, l, row)) l.alphaByte = -1;

    PictureBuilder builder(l.width, l.height, box);
    std::vector<uint8_t> rgba(4 * static_cast<size_t>(l.width));
    std::vector<uint8_t> rgb(3 * static_cast<size_t>(l.width));
    for (int y = 0; y < l.height; ++y) {
        const int stored = l.bottomUp ? l.height - 1 - y : y;
        if (!ReadAt(file, l.offset + static_cast<long long>(stored) * l.stride, row.data(),
                    l.stride))
            Fail("the file is shorter than its pixels");
        for (int x = 0; x < l.width; ++x) {
            const uint8_t* p = &row[static_cast<size_t>(x) * l.bytesPerPixel];
            uint8_t* q = &rgba[4 * static_cast<size_t>(x)];
            for (int c = 0; c < 3; ++c) q[c] = p[l.colourByte[c]];
            q[3] = l.alphaByte < 0 ? 0xFF : p[l.alphaByte];
        }
        ComposeOverWhite(rgba.data(), rgb.data(), l.width);
        builder.AddRow(rgb.data());
    }
    return builder.Finish();
}

}  // namespace printhost
