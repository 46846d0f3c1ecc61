// GetDIBits: a memory bitmap's rows copied out as a 24-bit DIB (blue, green, red bytes, rows
// padded to 4 bytes, bottom row first unless the header's height is negative), the way a
// program reads back what it drew or loaded, whatever the device context given. Other DIB
// formats are not read back here.
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "gdi/engine/engine.h"
#include "objects.h"

using namespace winplat::gdi;

WINPLAT_API int WINAPI GetDIBits(HDC, HBITMAP hbm, UINT start, UINT cLines, LPVOID lpvBits,
                                 LPBITMAPINFO lpbmi, UINT usage) {
    std::lock_guard lock(EngineMutex());
    BitmapObject* b = FindBitmap(hbm);
    if (!b || !lpbmi || usage != DIB_RGB_COLORS ||
        lpbmi->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    BITMAPINFOHEADER& h = lpbmi->bmiHeader;
    LONG width = b->so->sizlBitmap.cx;
    LONG height = b->so->sizlBitmap.cy;
    LONG stride = (3 * width + 3) & ~3;
    if (!lpvBits) {  // the program asks what the bitmap is
        h = {h.biSize, width, height, 1, 24, BI_RGB, static_cast<DWORD>(stride * height),
             0,        0,     0,      0};
        return 1;
    }
    if (h.biBitCount != 24 || h.biCompression != BI_RGB || h.biWidth != width ||
        std::abs(h.biHeight) != height) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    bool topDown = h.biHeight < 0;
    UINT lines = start >= static_cast<UINT>(height) ? 0 : std::min(cLines, height - start);
    auto* out = static_cast<BYTE*>(lpvBits);
    for (UINT i = 0; i < lines; ++i) {
        LONG dibRow = static_cast<LONG>(start + i);
        LONG y = topDown ? dibRow : height - 1 - dibRow;
        const BYTE* in =
            static_cast<const BYTE*>(b->so->pvScan0) + static_cast<ptrdiff_t>(y) * b->so->lDelta;
        BYTE* row = out + static_cast<size_t>(i) * static_cast<size_t>(stride);
        for (LONG x = 0; x < width; ++x) {  // red, green, blue in, blue, green, red out
            row[3 * x] = in[3 * x + 2];
            row[3 * x + 1] = in[3 * x + 1];
            row[3 * x + 2] = in[3 * x];
        }
        for (LONG pad = 3 * width; pad < stride; ++pad) row[pad] = 0;
    }
    return static_cast<int>(lines);
}
