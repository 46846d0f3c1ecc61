// Picture files: PNG through libpng, JPEG through libjpeg, BMP (24 and 32 bits a pixel,
// uncompressed) read here.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <png.h>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "RgbImage.h"

namespace printhost {

namespace {

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

File Open(const std::string& path, const char* mode) {
    File f(std::fopen(path.c_str(), mode), std::fclose);
    if (!f) throw std::runtime_error("cannot open " + path);
    return f;
}

// Keeps a picture within what one card page can sensibly show.
void CheckSize(long width, long height, const std::string& path) {
    if (width <= 0 || height <= 0 || width > 20000 || height > 20000)
        throw std::runtime_error(path + ": unsupported picture size");
}

RgbImage ReadPngFile(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        throw std::runtime_error(path + ": " + image.message);
    CheckSize(image.width, image.height, path);
    image.format = PNG_FORMAT_RGB;
    RgbImage out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        std::string reason = image.message;
        png_image_free(&image);
        throw std::runtime_error(path + ": " + reason);
    }
    return out;
}

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void JpegFail(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    info->err->format_message(info, error->message);
    std::longjmp(error->jump, 1);
}

RgbImage ReadJpegFile(const std::string& path) {
    File file = Open(path, "rb");
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegFail;
    RgbImage out;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        throw std::runtime_error(path + ": " + error.message);
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file.get());
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    CheckSize(info.output_width, info.output_height, path);
    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(info.output_height);
    out.pixels.resize(3 * static_cast<size_t>(out.width) * out.height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.At(0, static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return out;
}

uint32_t Le32(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t{p[3]} << 24;
}
uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

RgbImage ReadBmpFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    const auto fail = [&](const char* why) { return std::runtime_error(path + ": " + why); };
    if (bytes.size() < 54) throw fail("not a BMP file");
    const uint32_t offset = Le32(&bytes[10]);
    const int32_t width = static_cast<int32_t>(Le32(&bytes[18]));
    const int32_t rawHeight = static_cast<int32_t>(Le32(&bytes[22]));
    const uint16_t bits = Le16(&bytes[28]);
    const uint32_t compression = Le32(&bytes[30]);
    if ((bits != 24 && bits != 32) || (compression != 0 && compression != 3))
        throw fail("only uncompressed 24- and 32-bit BMP files are supported");
    if (rawHeight == INT32_MIN) throw fail("unsupported picture size");
    const long height = rawHeight < 0 ? -static_cast<long>(rawHeight) : rawHeight;
    CheckSize(width, height, path);
    const size_t stride = (static_cast<size_t>(width) * bits / 8 + 3) / 4 * 4;
    if (offset > bytes.size() || (bytes.size() - offset) / stride < static_cast<size_t>(height))
        throw fail("the file is shorter than its pixels");
    RgbImage out;
    out.width = width;
    out.height = static_cast<int>(height);
    out.pixels.resize(3 * static_cast<size_t>(width) * height);
    for (int y = 0; y < out.height; ++y) {
        const int row = rawHeight < 0 ? y : out.height - 1 - y;  // bottom-up unless negative
        const uint8_t* src = &bytes[offset + row * stride];
        for (int x = 0; x < width; ++x, src += bits / 8) {
            uint8_t* dst = out.At(x, y);
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
        }
    }
    return out;
}

}  // namespace

RgbImage ReadPicture(const std::string& path) {
    uint8_t magic[8] = {};
    {
        File f = Open(path, "rb");
        if (std::fread(magic, 1, sizeof magic, f.get()) < 2)
            throw std::runtime_error(path + ": not a picture file");
    }
    if (std::memcmp(magic, "\x89PNG", 4) == 0) return ReadPngFile(path);
    if (magic[0] == 0xFF && magic[1] == 0xD8) return ReadJpegFile(path);
    if (magic[0] == 'B' && magic[1] == 'M') return ReadBmpFile(path);
    throw std::runtime_error(path + ": not a PNG, JPEG or BMP file");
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
