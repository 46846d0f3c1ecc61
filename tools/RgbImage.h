// A picture in memory: width x height pixels of red, green, blue bytes, rows top to bottom.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace printhost {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // 3 bytes a pixel, rows back to back

    uint8_t* At(int x, int y) { return &pixels[3 * (static_cast<size_t>(y) * width + x)]; }
    const uint8_t* At(int x, int y) const {
        return &pixels[3 * (static_cast<size_t>(y) * width + x)];
    }
};

// Decodes a PNG, JPEG or BMP file (told apart by its first bytes). Throws std::runtime_error
// with a readable reason when the file cannot be read or decoded.
RgbImage ReadPicture(const std::string& path);

// Writes the picture as an 8-bit RGB PNG file; throws std::runtime_error on failure.
void WritePng(const RgbImage& image, const std::string& path);

}  // namespace printhost
