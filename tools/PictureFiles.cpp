// Picture files: which decoder a file needs, and the PNG files the print host writes.
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "PictureReaders.h"
#include "RgbImage.h"

namespace printhost {

// The sizes are long long so that unsigned sizes from the decoders are compared without wrapping.
// For example, 70000 x 10 is refused.
void CheckPictureSize(long long width, long long height) {
    if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide)
        throw std::runtime_error("unsupported picture size " + std::to_string(width) + " x " +
                                 std::to_string(height) + " (at most " +
                                 std::to_string(kMaxPictureSide) + " on a side)");
}

PictureFile::PictureFile(const std::string& path) : input_(path) {
    // A constructor that throws runs no destructor: the file is closed here.
    const auto fail = [this](const std::string& reason) {
        if (file_) std::fclose(file_);
        throw std::runtime_error(input_.Name() + ": " + reason);
    };
    file_ = std::fopen(input_.Path().c_str(), "rb");
    if (!file_) fail(std::strerror(errno));
    uint8_t magic[4] = {};
    // At most four bytes are read. A file shorter than four bytes leaves `got` below 4, and can
    // still match the kinds that need only two bytes.
    const size_t got = std::fread(magic, 1, sizeof magic, file_);
    if (std::ferror(file_)) fail(std::strerror(errno));
    // The decoders read from the file's start, so the position goes back before the signature
    // bytes.
    std::rewind(file_);
    if (got == 4 && std::memcmp(magic, "\x89PNG", 4) == 0)
        kind_ = Kind::Png;
    else if (got >= 2 && magic[0] == 0xFF && magic[1] == 0xD8)
        kind_ = Kind::Jpeg;
    else if (got >= 2 && magic[0] == 'B' && magic[1] == 'M')
        kind_ = Kind::Bmp;
    else
        fail("not a PNG, JPEG or BMP file");
}

PictureFile::~PictureFile() {
    if (file_) std::fclose(file_);
}

// Decoder errors and warnings come back without the file's name, and both get it here. Only
// std::runtime_error is rewrapped; any other exception passes through unchanged.
RgbImage PictureFile::Read(PictureBox box) {
    try {
        RgbImage image = kind_ == Kind::Png    ? ReadPngFile(file_, box)
                         : kind_ == Kind::Jpeg ? ReadJpegFile(file_, box)
                                               : ReadBmpFile(file_, box);
        if (!image.warning.empty()) image.warning = input_.Name() + ": " + image.warning;
        return image;
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(input_.Name() + ": " + e.what());
    }
}

RgbImage ReadPicture(const std::string& path, PictureBox box) {
    // The temporary PictureFile closes the file when the statement ends, whether Read returns or
    // throws.
    return PictureFile(path).Read(box);
}

void WritePng(const RgbImage& image, const std::string& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    // errno is cleared first so that a value left by an earlier call is not reported. When libpng
    // fails without a system error, its own message is used.
    errno = 0;
    // A row stride of 0 has libpng take packed rows of 3 * width bytes, matching the 3 * width *
    // height bytes the picture builder allocates.
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0, nullptr))
        throw std::runtime_error(errno ? std::strerror(errno) : png.message);
}

}  // namespace printhost
