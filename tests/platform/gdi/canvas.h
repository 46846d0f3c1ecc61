// A 24-bit engine bitmap for drawing tests, with its pixels as 0x00bbggrr colour values.
#pragma once

#include <windows.h>
#include <winddi.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gdi_test {

// Owns one engine bitmap and keeps it locked for the object's whole life. so() hands the locked
// SURFOBJ to engine calls, while pixel access goes straight through pvScan0 and lDelta.
class Canvas {
  public:
    Canvas(LONG width, LONG height, uint32_t fill = 0xFFFFFF, ULONG format = BMF_24BPP) {
        // Bytes per pixel for the stride. A value of 0 marks 1-bit rows, which are packed eight
        // pixels to a byte.
        LONG bytes = format == BMF_32BPP ? 4 : format == BMF_8BPP ? 1 : format == BMF_1BPP ? 0 : 3;
        // The stride is rounded up to a multiple of 4, with 4 spare bytes for byte formats. A
        // 24-bit width of 5 gives 15 bytes, rounded to 16, plus 4 = 20. A 1-bit width of 40 gives
        // (71 / 32) x 4 = 8 bytes.
        LONG stride = bytes ? ((width * bytes + 3) & ~3) + 4 : ((width + 31) / 32) * 4;
        // BMF_TOPDOWN puts row 0 at the top, so row y starts y x lDelta bytes from pvScan0.
        handle_ = EngCreateBitmap({width, height}, stride, format, BMF_TOPDOWN, nullptr);
        so_ = EngLockSurface(reinterpret_cast<HSURF>(handle_));
        // Only 24-bit canvases are filled. With other formats `fill` is ignored and the pixels
        // stay as the engine created them.
        if (format == BMF_24BPP) Fill(fill);
    }
    ~Canvas() {
        // Unlock before deleting, the reverse of construction.
        EngUnlockSurface(so_);
        EngDeleteSurface(reinterpret_cast<HSURF>(handle_));
    }
    // Copying is deleted because two copies would unlock and delete the same surface twice.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    SURFOBJ* so() { return so_; }
    LONG Width() const { return so_->sizlBitmap.cx; }
    LONG Height() const { return so_->sizlBitmap.cy; }
    // There is no bounds check, so x and y must lie inside the bitmap. BytesPerPixel has no 1-bit
    // case, so 1-bit canvases use SetBit instead.
    BYTE* At(LONG x, LONG y) {
        return static_cast<BYTE*>(so_->pvScan0) + y * so_->lDelta + x * BytesPerPixel();
    }
    uint32_t Get(LONG x, LONG y) {
        BYTE* p = At(x, y);
        // Joins the first three bytes at the pixel with byte 0 lowest. For example, bytes FF 00 00
        // give 0x0000FF, which is red. A 32-bit pixel's fourth byte is left out.
        return p[0] | (p[1] << 8) | (p[2] << 16);
    }
    void Set(LONG x, LONG y, uint32_t c) {
        BYTE* p = At(x, y);
        // Writes as many low bytes as a pixel holds. A 32-bit pixel also takes the top byte as its
        // alpha, and an 8-bit pixel takes only the low byte.
        for (int i = 0; i < BytesPerPixel(); ++i) p[i] = static_cast<BYTE>(c >> (8 * i));
    }
    void Fill(uint32_t c) {
        for (LONG y = 0; y < Height(); ++y)
            for (LONG x = 0; x < Width(); ++x) Set(x, y, c);
    }
    // Bit x of row y of a 1-bit bitmap.
    void SetBit(LONG x, LONG y, bool on) {
        BYTE* row = static_cast<BYTE*>(so_->pvScan0) + y * so_->lDelta;
        // Bit 7 is the leftmost pixel. For example, x = 10 selects byte 1 with mask 0x20.
        BYTE bit = static_cast<BYTE>(0x80 >> (x & 7));
        row[x >> 3] = on ? (row[x >> 3] | bit) : (row[x >> 3] & ~bit);
    }
    // The pixels as text, one character a pixel: '#' for `ink`, '.' for anything else.
    std::string Picture(uint32_t ink) {
        std::string s;
        for (LONG y = 0; y < Height(); ++y) {
            // Only an exact colour match counts as ink.
            for (LONG x = 0; x < Width(); ++x) s += Get(x, y) == ink ? '#' : '.';
            s += '\n';
        }
        return s;
    }
    size_t Count(uint32_t c) {
        size_t n = 0;
        for (LONG y = 0; y < Height(); ++y)
            for (LONG x = 0; x < Width(); ++x) n += Get(x, y) == c;
        return n;
    }

  private:
    int BytesPerPixel() const {
        switch (so_->iBitmapFormat) {
            case BMF_32BPP:
                return 4;
            case BMF_8BPP:
                return 1;
            default:
                return 3;
        }
    }
    HBITMAP handle_ = nullptr;
    SURFOBJ* so_ = nullptr;
};

// Joins picture rows given one a line.
inline std::string Rows(std::initializer_list<const char*> rows) {
    std::string s;
    // Every row, including the last, ends in a newline, the same as Picture.
    for (const char* r : rows) s += std::string(r) + "\n";
    return s;
}

inline BRUSHOBJ Solid(uint32_t color) {
    // A solid brush: its colour goes in iSolidColor and it has no realized form.
    return BRUSHOBJ{color, nullptr, 0};
}

}  // namespace gdi_test
