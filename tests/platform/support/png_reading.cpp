/*
 * Reads an 8-bit RGB PNG file row by row into a Picture for tests to compare against what was
 * saved. Any failure returns an empty Picture: the file cannot be opened, libpng cannot be set up,
 * the file is damaged, or it is of another colour type or bit depth.
 */
#include "png_reading.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace png_test {

using winplat::control::Picture;

Picture ReadPng(const std::string& path) {
    // Closes the file on every return path, including the one reached after libpng jumps back on
    // an error.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return Picture{};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    Picture picture;
    // libpng reports a damaged file by jumping back here.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return Picture{};
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    // Only 3-byte pixels are unpacked, so images with alpha, palettes, grey or 16-bit channels are
    // rejected rather than converted.
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB || png_get_bit_depth(png, info) != 8) {
        png_destroy_read_struct(&png, &info, nullptr);
        return Picture{};
    }
    picture.width = static_cast<int>(png_get_image_width(png, info));
    picture.height = static_cast<int>(png_get_image_height(png, info));
    // Three bytes per pixel with no row padding; a 4 x 2 image takes 24 bytes.
    picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
    for (int y = 0; y < picture.height; ++y)
        png_read_row(png, picture.rgb.data() + static_cast<size_t>(y) * picture.width * 3, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return picture;
}

}  // namespace png_test
