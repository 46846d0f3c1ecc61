// Gradient fills: rectangles shaded from left to right or top to bottom, and triangles shaded
// between their three corners. Vertex colours are 16-bit channels; the destination gets the
// high byte of each, at each pixel's centre.
#include <windows.h>

#include <algorithm>
#include <cmath>

#include "clip.h"
#include "pixels.h"

using namespace winplat::gdi;

namespace {

// Channels on a 0..255 scale, kept as doubles so nothing is rounded until Pack.
struct Color {
    double r, g, b;
};

Color Of(const TRIVERTEX& v) {
    // Dividing a 16-bit channel by 256 keeps the high byte plus a fraction. For example, 0xFF80
    // gives 255.5, which Pack truncates to 255.
    return {v.Red / 256.0, v.Green / 256.0, v.Blue / 256.0};
}

uint32_t Pack(XLATEOBJ* pxlo, Color c) {
    // The clamp catches interpolated values slightly outside 0..255, and the cast truncates rather
    // than rounds.
    auto byte = [](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 255.0)); };
    uint32_t rgb = byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16);
    // Red goes in the low byte and blue in the third before translation. The result is cut to 24
    // bits because Put24 writes three bytes.
    return XLATEOBJ_iXlate(pxlo, rgb) & 0xFFFFFF;
}

Color Mix(Color a, Color b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void FillRect(SURFOBJ* dst, CLIPOBJ* pco, XLATEOBJ* pxlo, const TRIVERTEX& a, const TRIVERTEX& b,
              bool vertical) {
    // The two vertices may come in either order, so the rectangle is rebuilt from their minima and
    // maxima. `first` is the leftmost vertex, or the topmost one for a vertical fill, so the
    // shading starts from it whichever vertex was named UpperLeft.
    RECTL r{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    const TRIVERTEX& first = vertical ? (a.y <= b.y ? a : b) : (a.x <= b.x ? a : b);
    // Compares addresses, not values, so two identical vertices still give a distinct second
    // vertex.
    const TRIVERTEX& second = &first == &a ? b : a;
    double span =
        vertical ? static_cast<double>(r.bottom) - r.top : static_cast<double>(r.right) - r.left;
    ClipList clip(*dst, pco, r);
    for (const RECTL& piece : clip.Rects())
        for (LONG y = piece.top; y < piece.bottom; ++y)
            for (LONG x = piece.left; x < piece.right; ++x) {
                // In double: a far-off rectangle's origin may lie at the end of the LONG range.
                double offset =
                    vertical ? static_cast<double>(y) - r.top : static_cast<double>(x) - r.left;
                // Sampling at pixel centres means neither end colour is reached exactly. With a
                // span of 4, the four pixels take t = 0.125, 0.375, 0.625 and 0.875.
                double t = (offset + 0.5) / span;
                // The destination is written three bytes a pixel.
                Put24(Row(*dst, y) + 3 * static_cast<ptrdiff_t>(x),
                      Pack(pxlo, Mix(Of(first), Of(second), t)));
            }
}

void FillTriangle(SURFOBJ* dst, CLIPOBJ* pco, XLATEOBJ* pxlo, const TRIVERTEX& a,
                  const TRIVERTEX& b, const TRIVERTEX& c) {
    double ax = a.x, ay = a.y, bx = b.x, by = b.y, cx = c.x, cy = c.y;
    // This is twice the signed area of the triangle, and its sign follows the winding of a, b, c.
    // Dividing the weights by it makes them positive inside the triangle in either winding.
    // Collinear corners give 0, and such a triangle paints nothing.
    double area = (bx - ax) * (cy - ay) - (cx - ax) * (by - ay);
    if (area == 0) return;
    RECTL box{std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}),
              std::max({a.y, b.y, c.y})};
    ClipList clip(*dst, pco, box);
    Color ca = Of(a), cb = Of(b), cc = Of(c);
    for (const RECTL& piece : clip.Rects())
        for (LONG y = piece.top; y < piece.bottom; ++y)
            for (LONG x = piece.left; x < piece.right; ++x) {
                double px = x + 0.5, py = y + 0.5;
                // wa is the area of (b, c, p) over the whole triangle: 1 at a, and 0 on edge bc.
                double wa = ((bx - px) * (cy - py) - (cx - px) * (by - py)) / area;
                double wb = ((cx - px) * (ay - py) - (ax - px) * (cy - py)) / area;
                double wc = 1 - wa - wb;
                // A negative weight puts the centre outside the triangle. A centre exactly on an
                // edge has weight 0 and is painted, so an edge shared by two mesh triangles may be
                // written twice.
                if (wa < 0 || wb < 0 || wc < 0) continue;
                Color mixed{wa * ca.r + wb * cb.r + wc * cc.r, wa * ca.g + wb * cb.g + wc * cc.g,
                            wa * ca.b + wb * cb.b + wc * cc.b};
                Put24(Row(*dst, y) + 3 * static_cast<ptrdiff_t>(x), Pack(pxlo, mixed));
            }
}

}  // namespace

WINPLAT_API BOOL APIENTRY EngGradientFill(SURFOBJ* psoDest, CLIPOBJ* pco, XLATEOBJ* pxlo,
                                          TRIVERTEX* pVertex, ULONG nVertex, PVOID pMesh,
                                          ULONG nMesh, RECTL* prclExtents, POINTL* pptlDitherOrg,
                                          ULONG ulMode) {
    // Only modes up to GRADIENT_FILL_TRIANGLE pass: the horizontal rectangle, vertical rectangle
    // and triangle modes.
    if (!IsDrawable(psoDest) || !pVertex || !pMesh || ulMode > GRADIENT_FILL_TRIANGLE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    for (ULONG i = 0; i < nMesh; ++i) {
        if (ulMode == GRADIENT_FILL_TRIANGLE) {
            const auto& t = static_cast<GRADIENT_TRIANGLE*>(pMesh)[i];
            // A mesh entry naming a vertex past nVertex is skipped without failing the call.
            if (t.Vertex1 >= nVertex || t.Vertex2 >= nVertex || t.Vertex3 >= nVertex) continue;
            FillTriangle(psoDest, pco, pxlo, pVertex[t.Vertex1], pVertex[t.Vertex2],
                         pVertex[t.Vertex3]);
        } else {
            const auto& r = static_cast<GRADIENT_RECT*>(pMesh)[i];
            if (r.UpperLeft >= nVertex || r.LowerRight >= nVertex) continue;
            FillRect(psoDest, pco, pxlo, pVertex[r.UpperLeft], pVertex[r.LowerRight],
                     ulMode == GRADIENT_FILL_RECT_V);
        }
    }
    return TRUE;
}
