// The source of a transfer from a program: the pixels (a DIB's rows, or part of a memory bitmap)
// in an engine bitmap, with the colour translation into the device's layout. A drawing recorded
// for the bands works on a copy, which stays replayable after the program's buffer is gone.
#pragma once

#include <windows.h>
#include <winddi.h>

#include <memory>
#include <vector>

#include "dc.h"

namespace winplat::gdi {

class SourceImage {
  public:
    ~SourceImage();
    SourceImage(const SourceImage&) = delete;
    SourceImage& operator=(const SourceImage&) = delete;

    // A packed DIB, over the program's own rows or, with `copy`, a copy of them; null (last
    // error ERROR_INVALID_PARAMETER) for a header this layer cannot read: not BI_RGB, not 1, 4,
    // 8, 24 or 32 bits a pixel, empty, or too large.
    static std::shared_ptr<SourceImage> FromDib(const DeviceContext& dst, const BITMAPINFO* bmi,
                                                const void* bits, bool copy);
    // A copy of `area` of a memory bitmap (met with the bitmap's bounds); its pixels start at
    // the area's top-left corner, which Origin() gives.
    static std::shared_ptr<SourceImage> FromBitmap(SURFOBJ* so, RECTL area);

    SURFOBJ* so() const { return so_; }
    XLATEOBJ* xlate() { return &xlate_; }
    POINTL Origin() const { return origin_; }
    bool BottomUp() const { return bottomUp_; }

  private:
    SourceImage() = default;
    std::vector<BYTE> pixels_;
    std::vector<ULONG> table_;
    HBITMAP bitmap_ = nullptr;
    SURFOBJ* so_ = nullptr;
    XLATEOBJ xlate_{};
    POINTL origin_{0, 0};
    bool bottomUp_ = false;
};

}  // namespace winplat::gdi
