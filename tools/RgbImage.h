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

// The largest size, in pixels, that a picture is loaded at.
struct PictureBox {
    int width = 0;
    int height = 0;
};

// Decodes a PNG, JPEG or BMP file (told apart by its first bytes; "-" is standard input),
// reduced to fit in `box` when it is larger, transparent pixels composed over white. Throws
// std::runtime_error naming the file and the reason when it cannot be read or is damaged.
RgbImage ReadPicture(const std::string& path, PictureBox box);

// Writes the picture as an 8-bit RGB PNG file; throws std::runtime_error on failure.
void WritePng(const RgbImage& image, const std::string& path);

}  // namespace printhost
