/*
 * Builds every bitmap as a constant: the sample from an included pixel table, the shortened sample
 * copied out of it, and six solid swatches.
 */
#include "Bitmaps.h"

namespace filter {
namespace {

// A positive height means bottom-up rows. The image size is the padded row bytes times the rows,
// so 10 x 10 gives 32 x 10 = 320.
constexpr BITMAPINFOHEADER Header(LONG width, LONG height) {
    return {sizeof(BITMAPINFOHEADER),
            width,
            height,
            1,
            24,
            BI_RGB,
            static_cast<DWORD>(DibStride(width) * height),
            0,
            0,
            0,
            0};
}

// Bitmap 162 is bitmap 158 without its top two rows: in bottom-up order, its first 88 rows.
constexpr SampleWithoutTopRowsDib WithoutTopRows(const SampleDib& sample) {
    SampleWithoutTopRowsDib dib{Header(120, 88), {}};
    // Copying the leading bytes is enough because the rows run bottom-up, so the two dropped top
    // rows are the sample's last 2 x 360 bytes.
    for (size_t i = 0; i < sizeof dib.bits; ++i) dib.bits[i] = sample.bits[i];
    return dib;
}

constexpr SwatchDib Swatch(uint8_t red, uint8_t green, uint8_t blue) {
    SwatchDib dib{Header(10, 10), {}};
    for (size_t y = 0; y < 10; ++y) {
        for (size_t x = 0; x < 10; ++x) {
            // Writes 30 of each row's 32 bytes; the two pad bytes stay zero from the empty
            // initialiser.
            uint8_t* p = dib.bits + y * DibStride(10) + 3 * x;
            p[0] = blue;
            p[1] = green;
            p[2] = red;
        }
    }
    return dib;
}

}  // namespace

constexpr SampleDib kSampleDib{Header(120, 90),
                               {
#include "SamplePicturePixels.inc"
                               }};

constexpr SampleWithoutTopRowsDib kSampleWithoutTopRowsDib = WithoutTopRows(kSampleDib);

constexpr SwatchDib kSwatchDibs[6] = {Swatch(0, 0, 255), Swatch(255, 255, 0),
                                      Swatch(255, 0, 0), Swatch(255, 0, 255),
                                      Swatch(0, 255, 0), Swatch(0, 255, 255)};

}  // namespace filter
