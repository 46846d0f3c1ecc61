// JPEG through libjpeg, scanline by scanline. A large picture is decoded at a reduced scale
// where libjpeg can (down to an eighth) and reduced the rest of the way as it is loaded. Any
// damage libjpeg reports, warnings included (a file cut short is only a warning to it), refuses
// the picture, except a file that ends after all its pixels without its end marker: it prints,
// as image viewers show it, with a warning.
// jpeglib.h needs FILE and size_t declared before it.
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

#include <csetjmp>
#include <optional>
#include <stdexcept>
#include <vector>

#include "PictureBuilder.h"
#include "PictureReaders.h"

namespace printhost {
namespace {

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX + 32];  // libjpeg's text, put as what is wrong
    bool endMissing = false;
};

[[noreturn]] void JpegFail(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    char text[JMSG_LENGTH_MAX];
    info->err->format_message(info, text);
    std::snprintf(error->message, sizeof error->message, "a damaged JPEG file (%s)", text);
    std::longjmp(error->jump, 1);
}

// Level -1 is a warning about damaged data; higher levels are trace messages. The end of the
// file, where libjpeg puts an end marker in, is damage only when a scan then lacks its data.
void JpegMessage(j_common_ptr info, int level) {
    if (level >= 0) return;
    auto* error = reinterpret_cast<JpegError*>(info->err);
    if (info->err->msg_code == JWRN_JPEG_EOF) {
        error->endMissing = true;
        return;
    }
    if (error->endMissing) {
        std::snprintf(error->message, sizeof error->message,
                      "the JPEG file ends before its picture does");
        std::longjmp(error->jump, 1);
    }
    JpegFail(info);
}

// The decompressor of one decoding, destroyed however it ends.
struct JpegGuard {
    jpeg_decompress_struct info{};
    ~JpegGuard() { jpeg_destroy_decompress(&info); }
};

// The smallest of libjpeg's scales 1/8, 1/4, 1/2 and 1 at which the picture is still at least
// its loaded size, so that reducing the rest of the way keeps all its detail.
unsigned ScaleDenominator(const jpeg_decompress_struct& info, PictureBox box) {
    const PictureBox size =
        LoadedSize(static_cast<int>(info.image_width), static_cast<int>(info.image_height), box);
    for (unsigned denominator : {8u, 4u, 2u})
        if (info.image_width / denominator >= static_cast<unsigned>(size.width) &&
            info.image_height / denominator >= static_cast<unsigned>(size.height))
            return denominator;
    return 1;
}

}  // namespace

RgbImage ReadJpegFile(FILE* file, PictureBox box) {
    JpegError error{};
    JpegGuard guard;
    std::optional<PictureBuilder> builder;
    std::vector<uint8_t> row;
    jpeg_decompress_struct& info = guard.info;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegFail;
    error.manager.emit_message = JpegMessage;
    if (setjmp(error.jump)) throw std::runtime_error(error.message);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    CheckPictureSize(info.image_width, info.image_height);
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK)
        throw std::runtime_error("a CMYK JPEG file, which the print host does not read");
    info.out_color_space = JCS_RGB;
    info.scale_num = 1;
    info.scale_denom = ScaleDenominator(info, box);
    jpeg_start_decompress(&info);
    builder.emplace(static_cast<int>(info.output_width), static_cast<int>(info.output_height), box);
    row.resize(3 * static_cast<size_t>(info.output_width));
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        builder->AddRow(row.data());
    }
    jpeg_finish_decompress(&info);
    RgbImage image = builder->Finish();
    if (error.endMissing)
        image.warning = "the JPEG file ends after its pixels, without its end marker";
    return image;
}

}  // namespace printhost
