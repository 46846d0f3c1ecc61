// A picture in memory: width x height pixels of red, green, blue bytes, rows top to bottom.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "InputFile.h"

namespace printhost {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // 3 bytes a pixel, rows back to back
    std::string warning;          // what its decoder noticed that leaves the picture whole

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

// A PNG, JPEG or BMP file (told apart by its first bytes; "-" is standard input), read once.
// Its kind is known when it is opened, so that a file of another kind is refused before
// anything is printed.
class PictureFile {
  public:
    // Throws std::runtime_error naming the file and the reason when it cannot be read or is
    // not a picture of a kind the print host reads.
    explicit PictureFile(const std::string& path);
    ~PictureFile();
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    // Decodes the picture, reduced to fit in `box` when it is larger, transparent pixels
    // composed over white. Throws std::runtime_error naming the file and the reason when it is
    // damaged.
    RgbImage Read(PictureBox box);

  private:
    enum class Kind { Png, Jpeg, Bmp };
    InputFile input_;
    std::FILE* file_ = nullptr;
    Kind kind_ = Kind::Png;
};

// PictureFile(path).Read(box).
RgbImage ReadPicture(const std::string& path, PictureBox box);

// Writes the picture as an 8-bit RGB PNG file; throws std::runtime_error giving the reason
// (the system's, where it has one) on failure.
void WritePng(const RgbImage& image, const std::string& path);

}  // namespace printhost
