// Drawing calls of the engine with arbitrary geometry, widths, modes and raster operations on a
// small 24-bit bitmap: nothing may crash, hang or touch memory outside the bitmap.
#include <windows.h>
#include <winddi.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

class Input {
  public:
    // Input is a cursor over the fuzz bytes. Each Take copies the next sizeof(T) bytes into a
    // zeroed T. When the bytes run out it yields zeros instead of failing, so every step still
    // runs to its end.
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    template <class T>
    T Take() {
        T v{};
        // For example, with 2 bytes left, Take<ULONG>() copies those 2 into the low bytes and
        // leaves the high bytes zero, and pos_ then equals size_.
        size_t n = std::min(sizeof(T), size_ - pos_);
        std::memcpy(&v, data_ + pos_, n);
        pos_ += n;
        return v;
    }
    bool Empty() const { return pos_ >= size_; }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// Owns a top-down engine bitmap and its locked SURFOBJ, and unlocks it before deleting it. When
// creation fails, handle and so stay null.
struct Bitmap {
    Bitmap(LONG w, LONG h, ULONG format, LONG stride) {
        handle = EngCreateBitmap({w, h}, stride, format, BMF_TOPDOWN, nullptr);
        so = handle ? EngLockSurface(reinterpret_cast<HSURF>(handle)) : nullptr;
    }
    ~Bitmap() {
        if (so) EngUnlockSurface(so);
        if (handle) EngDeleteSurface(reinterpret_cast<HSURF>(handle));
    }
    HBITMAP handle;
    SURFOBJ* so;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    // Rows are padded to multiples of 4 bytes: 37 pixels at 3 bytes make 111, so the stride is
    // 112; 9 pixels make 27, so 28; the mask's 9 bits fit in 2 bytes, padded to 4.
    Bitmap dst(37, 23, BMF_24BPP, 112), src(9, 7, BMF_24BPP, 28), mask(9, 7, BMF_1BPP, 4);
    CLIPOBJ* clip = EngCreateClip();
    clip->iDComplexity = DC_RECT;
    // Signed bytes give clip bounds from -128 to 127, so they may lie outside the 37x23
    // destination or be inverted.
    clip->rclBounds = {in.Take<int8_t>(), in.Take<int8_t>(), in.Take<int8_t>(), in.Take<int8_t>()};
    // The colour keeps the input's low three bytes.
    BRUSHOBJ brush{in.Take<ULONG>() & 0xFFFFFF, nullptr, 0};
    // There are at most 16 drawing calls per input, and fewer once the bytes are used up.
    for (int step = 0; step < 16 && !in.Empty(); ++step) {
        RECTL a{in.Take<LONG>(), in.Take<LONG>(), in.Take<LONG>(), in.Take<LONG>()};
        // Source rectangles come from 16-bit values, while destinations and points take full
        // 32-bit values.
        RECTL b{in.Take<int16_t>(), in.Take<int16_t>(), in.Take<int16_t>(), in.Take<int16_t>()};
        POINTL p{in.Take<LONG>(), in.Take<LONG>()};
        // The low bit of one byte decides whether the rectangular clip is passed or drawing is
        // unclipped.
        CLIPOBJ* pco = in.Take<uint8_t>() & 1 ? clip : nullptr;
        // The switch picks one of eight calls; values 7 and up all go to the default, text output.
        switch (in.Take<uint8_t>() % 8) {
            case 0:
                EngBitBlt(dst.so, src.so, mask.so, pco, nullptr, &a, &p, &p, &brush, &p,
                          in.Take<uint16_t>());
                break;
            case 1:
                EngStretchBltROP(dst.so, src.so, in.Take<uint8_t>() & 1 ? mask.so : nullptr, pco,
                                 nullptr, nullptr, &p, &b, &a, &p, in.Take<uint8_t>() % 6, &brush,
                                 in.Take<uint16_t>());
                break;
            case 2: {
                PATHOBJ* path = EngCreatePath();
                PATHOBJ_bMoveTo(path, {a.left, a.top});
                // POINTFIX is 28.4 fixed point, so these raw values are coordinates in sixteenths
                // of a pixel.
                POINTFIX pts[6] = {{a.right, a.bottom}, {b.left, b.top},    {b.right, b.bottom},
                                   {p.x, p.y},          {a.left, b.bottom}, {b.left, a.top}};
                if (in.Take<uint8_t>() & 1)
                    PATHOBJ_bPolyBezierTo(path, pts, 6);
                else
                    PATHOBJ_bPolyLineTo(path, pts, 6);
                PATHOBJ_bCloseFigure(path);
                LINEATTRS la{};
                la.fl = in.Take<uint8_t>() & 1 ? LA_GEOMETRIC : 0;
                la.iJoin = in.Take<uint8_t>() % 3;
                la.iEndCap = in.Take<uint8_t>() % 3;
                la.elWidth.l = in.Take<LONG>();
                EngStrokeAndFillPath(dst.so, path, pco, nullptr, &brush, &la, &brush, &p,
                                     in.Take<uint8_t>(), in.Take<uint8_t>() & 3);
                EngDeletePath(path);
                break;
            }
            case 3:
                EngLineTo(dst.so, pco, &brush, a.left, a.top, a.right, a.bottom, nullptr,
                          in.Take<uint8_t>());
                break;
            case 4: {
                // The three points give the parallelogram's corners: upper left, upper right and
                // lower left.
                POINTFIX corners[3] = {{a.left, a.top}, {a.right, a.bottom}, {p.x, p.y}};
                EngPlgBlt(dst.so, src.so, nullptr, pco, nullptr, nullptr, nullptr, corners, &b,
                          nullptr, HALFTONE);
                break;
            }
            case 5: {
                TRIVERTEX v[3] = {{a.left, a.top, 0xFF00, 0, 0, 0},
                                  {a.right, a.bottom, 0, 0xFF00, 0, 0},
                                  {p.x, p.y, 0, 0, 0xFF00, 0}};
                GRADIENT_TRIANGLE t{0, 1, 2};
                GRADIENT_RECT r{in.Take<uint8_t>() % 4u, in.Take<uint8_t>() % 4u};
                // Modes 0 and 1 are the horizontal and vertical rectangle fills, which take the
                // rectangle; mode 2 is the triangle fill, which takes the triangle.
                ULONG mode = in.Take<uint8_t>() % 3;
                EngGradientFill(dst.so, pco, nullptr, v, 3,
                                mode == GRADIENT_FILL_TRIANGLE ? static_cast<void*>(&t) : &r, 1,
                                nullptr, nullptr, mode);
                break;
            }
            case 6: {
                // The source constant alpha and the alpha format flags come from the input.
                BLENDOBJ blend{{AC_SRC_OVER, 0, in.Take<uint8_t>(), in.Take<uint8_t>()}};
                EngAlphaBlend(dst.so, src.so, pco, nullptr, &b, &a, &blend);
                EngTransparentBlt(dst.so, src.so, pco, nullptr, &a, &b, in.Take<ULONG>(), 0);
                break;
            }
            default: {
                // The glyph is at most 16 by 4 one-bit pixels, which is a few bytes a row and
                // stays within the 64 bytes filled with 0xA5 after the header.
                std::vector<BYTE> bits(sizeof(GLYPHBITS) + 64, 0xA5);
                auto* gb = reinterpret_cast<GLYPHBITS*>(bits.data());
                gb->ptlOrigin = {in.Take<int8_t>(), in.Take<int8_t>()};
                gb->sizlBitmap = {in.Take<uint8_t>() % 17, in.Take<uint8_t>() % 5};
                GLYPHDEF def{};
                def.pgb = gb;
                GLYPHPOS pos{0, &def, p};
                STROBJ str{};
                str.cGlyphs = 1;
                str.pgp = &pos;
                // The all-zero rectangle ends the list of extra rectangles, so only b is drawn as
                // one.
                RECTL extra[2] = {b, {0, 0, 0, 0}};
                EngTextOut(dst.so, &str, nullptr, pco, extra, &a, &brush, &brush, &p,
                           in.Take<uint8_t>());
                break;
            }
        }
    }
    // The clip is freed here; the three bitmaps are unlocked and deleted by their destructors as
    // the function returns.
    EngDeleteClip(clip);
    return 0;
}
