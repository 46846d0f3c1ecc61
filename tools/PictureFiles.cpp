// Picture files: which decoder a file needs, standard input as a picture, and the PNG files
// the print host writes.
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "PictureReaders.h"
#include "RgbImage.h"

namespace printhost {

namespace {

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

// Standard input, copied to a temporary file that the decoders can seek in.
File StandardInputCopy() {
    File copy(std::tmpfile(), std::fclose);
    if (!copy) throw std::runtime_error(std::strerror(errno));
    char buffer[1 << 16];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0)
        if (std::fwrite(buffer, 1, n, copy.get()) != n)
            throw std::runtime_error(std::strerror(errno));
    if (std::ferror(stdin)) throw std::runtime_error("standard input cannot be read");
    std::rewind(copy.get());
    return copy;
}

File Open(const std::string& path) {
    if (path == "-") return StandardInputCopy();
    File f(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!f) throw std::runtime_error(std::strerror(errno));
    return f;
}

RgbImage Decode(FILE* file, PictureBox box) {
    uint8_t magic[4] = {};
    const size_t got = std::fread(magic, 1, sizeof magic, file);
    if (std::ferror(file)) throw std::runtime_error(std::strerror(errno));
    std::rewind(file);
    if (got == 4 && std::memcmp(magic, "\x89PNG", 4) == 0) return ReadPngFile(file, box);
    if (got >= 2 && magic[0] == 0xFF && magic[1] == 0xD8) return ReadJpegFile(file, box);
    if (got >= 2 && magic[0] == 'B' && magic[1] == 'M') return ReadBmpFile(file, box);
    throw std::runtime_error("not a PNG, JPEG or BMP file");
}

}  // namespace

void CheckPictureSize(long long width, long long height) {
    if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide)
        throw std::runtime_error("unsupported picture size " + std::to_string(width) + " x " +
                                 std::to_string(height) + " (at most " +
                                 std::to_string(kMaxPictureSide) + " on a side)");
}

RgbImage ReadPicture(const std::string& path, PictureBox box) {
    const std::string name = path == "-" ? "standard input" : path;
    try {
        File file = Open(path);
        return Decode(file.get(), box);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(name + ": " + e.what());
    }
}

void WritePng(const RgbImage& image, const std::string& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0, nullptr))
        throw std::runtime_error(path + ": " + png.message);
}

}  // namespace printhost
