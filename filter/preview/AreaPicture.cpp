/*
 * Builds area bitmaps in two ways: converted from top-down RGB rows minus their first two, or
 * copied from an existing packed bitmap.
 */
#include "AreaPicture.h"

#include "DibRows.h"

namespace filter {

AreaPicture AreaWithoutTopRows(const uint8_t* rgb, int32_t width, int32_t height) {
    const int32_t rows = height - 2;
    AreaPicture area{};
    area.header.biSize = sizeof(BITMAPINFOHEADER);
    area.header.biWidth = width;
    area.header.biHeight = rows;
    area.header.biPlanes = 1;
    area.header.biBitCount = 24;
    area.header.biCompression = BI_RGB;
    // Padded row size times rows. Width 120 and height 92 give a stride of 360 and 88 rows, which
    // is 31680 bytes.
    area.header.biSizeImage = static_cast<DWORD>(DibStride(width) * rows);
    area.bits.resize(area.header.biSizeImage);
    // Picture rows 0 and 1 are left out.
    RgbToDib(rgb + 2 * 3 * static_cast<size_t>(width), width, rows, area.bits.data());
    return area;
}

AreaPicture AreaFromPackedDib(const BITMAPINFOHEADER& header, const uint8_t* bits) {
    AreaPicture area{header, {}};
    // Copies the padded stride times the header's height in bytes from bits.
    area.bits.assign(bits, bits + DibStride(header.biWidth) * header.biHeight);
    return area;
}

}  // namespace filter
