// Pictures written as PNG files through libpng: 8-bit RGB, no interlacing.
#include <png.h>

#include <cstdio>
#include <memory>

#include "composition.h"

namespace winplat::user {

// Returns false without writing anything when a side is not positive or rgb does not hold exactly
// width*height*3 bytes; for example, a 4x2 picture needs 24 bytes.
bool WritePng(const control::Picture& picture, const std::string& path) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgb.size() != static_cast<size_t>(picture.width) * picture.height * 3)
        return false;
    // fclose closes the file when the function returns, on every path, including the return after
    // libpng's long jump.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A null info also covers a failed png, since info is made only from a png.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // libpng reports a failure by a long jump back here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
                 static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Each row is width*3 bytes and starts at y*width*3; with width 4, row 1 starts at byte 12.
    for (int y = 0; y < picture.height; ++y)
        png_write_row(png, picture.rgb.data() + static_cast<size_t>(y) * picture.width * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Success is decided by flushing the bytes libpng wrote out of the stdio buffer.
    return std::fflush(file.get()) == 0;
}

}  // namespace winplat::user
