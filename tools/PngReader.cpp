// PNG through libpng, row by row: every colour type becomes red, green, blue and alpha, composed
// over white as the rows arrive.
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "PictureBuilder.h"
#include "PictureReaders.h"

namespace printhost {
namespace {

struct PngError {
    std::string message;
};

// libpng's own texts, put as what is wrong with the file.
void SetMessage(PngError& error, const char* message) {
    const std::string text = message;
    error.message = text == "Read Error" ? "the PNG file ends before its picture does"
                                         : "a damaged PNG file (" + text + ")";
}

// No object with a destructor may live here: the jump passes over it.
[[noreturn]] void PngFail(png_structp png, png_const_charp message) {
    SetMessage(*static_cast<PngError*>(png_get_error_ptr(png)), message);
    png_longjmp(png, 1);
}

// libpng warns about ancillary data (texts, colour profiles, time stamps) that leaves the
// pixels as they are; a card has no use for those warnings.
void PngWarning(png_structp, png_const_charp) {}

// The read and info structures of one decoding, destroyed however it ends.
struct PngReadGuard {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngReadGuard() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// An interlaced picture is complete only after its last pass, so it is decoded whole; this
// bounds the memory that takes.
constexpr size_t kMaxInterlacedMegabytes = 256;
constexpr size_t kMaxInterlacedBytes = kMaxInterlacedMegabytes << 20;

// Reads the chunks after the pixels; false when the file ends there, or they are damaged.
// libpng is not used again afterwards: its jump buffer is this function's.
bool ReadEnd(png_structp png) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

RgbImage ReadPngFile(FILE* file, PictureBox box) {
    PngError error;
    PngReadGuard guard;
    std::optional<PictureBuilder> builder;
    std::vector<uint8_t> rows;  // one row, or the whole picture when it is interlaced
    std::vector<png_bytep> pointers;
    std::vector<uint8_t> rgb;
    guard.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, PngFail, PngWarning);
    if (!guard.png) throw std::runtime_error("out of memory");
    guard.info = png_create_info_struct(guard.png);
    if (!guard.info) throw std::runtime_error("out of memory");
    if (setjmp(png_jmpbuf(guard.png))) throw std::runtime_error(error.message);

    png_structp png = guard.png;
    png_init_io(png, file);
    png_read_info(png, guard.info);
    const png_uint_32 width = png_get_image_width(png, guard.info);
    const png_uint_32 height = png_get_image_height(png, guard.info);
    CheckPictureSize(width, height);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, guard.info);

    const size_t stride = 4 * static_cast<size_t>(width);
    if (passes > 1 && stride * height > kMaxInterlacedBytes)
        throw std::runtime_error("an interlaced PNG of " + std::to_string(width) + " x " +
                                 std::to_string(height) + " pixels is larger than the " +
                                 std::to_string(kMaxInterlacedMegabytes) +
                                 " MB that the print host loads whole: save it without "
                                 "interlacing");
    builder.emplace(static_cast<int>(width), static_cast<int>(height), box);
    rgb.resize(3 * static_cast<size_t>(width));
    if (passes > 1) {
        rows.resize(stride * height);
        pointers.resize(height);
        for (png_uint_32 y = 0; y < height; ++y) pointers[y] = &rows[y * stride];
        png_read_image(png, pointers.data());
        for (png_uint_32 y = 0; y < height; ++y) {
            ComposeOverWhite(pointers[y], rgb.data(), static_cast<int>(width));
            builder->AddRow(rgb.data());
        }
    } else {
        rows.resize(stride);
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(png, rows.data(), nullptr);
            ComposeOverWhite(rows.data(), rgb.data(), static_cast<int>(width));
            builder->AddRow(rgb.data());
        }
    }
    // Every pixel is there: a file that ends without its end chunk prints, as image viewers
    // show it.
    const bool ended = ReadEnd(png);
    RgbImage image = builder->Finish();
    if (!ended) image.warning = "the PNG file ends after its pixels, without its end chunk";
    return image;
}

}  // namespace printhost
