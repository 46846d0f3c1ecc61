// The copy of a program's BGR picture rows onto the RGB device, the heaviest pixel work of a
// picture printed at its own size: five pixels a 16-byte shuffle where the processor has
// SSSE3, else one 32-bit load and store a pixel.
#include <cstring>

#include "pixels.h"
#include "source.h"

#if defined(__x86_64__)
#include <tmmintrin.h>
#endif

namespace winplat::gdi {
namespace {

// Each store's fourth byte is rewritten by the next pixel's, and the last pixel is copied on
// its own, so that nothing beyond either row is touched.
void SwapOneByOne(BYTE* out, const BYTE* in, size_t n) {
    if (n == 0) return;
    for (size_t i = 0; i + 1 < n; ++i, out += 3, in += 3) {
        uint32_t v;
        std::memcpy(&v, in, sizeof v);
        v = __builtin_bswap32(v) >> 8;
        std::memcpy(out, &v, sizeof v);
    }
    Put24(out, SwapRedAndBlue(Get24(in)));
}

#if defined(__x86_64__)
// Five pixels at a time while the 16 bytes read and written stay within the rows (the 16th
// byte written is the next pixel's first, written again with it). Gives the pixels done.
__attribute__((target("ssse3"))) size_t SwapFiveAtOnce(BYTE* out, const BYTE* in, size_t n) {
    const __m128i swap = _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 15);
    size_t done = 0;
    for (; done + 6 <= n; done += 5, in += 15, out += 15) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(v, swap));
    }
    return done;
}
#endif

}  // namespace

void CopySwappedRow(BYTE* out, const BYTE* in, size_t n) {
    size_t done = 0;
#if defined(__x86_64__)
    if (__builtin_cpu_supports("ssse3")) done = SwapFiveAtOnce(out, in, n);
#endif
    SwapOneByOne(out + 3 * done, in + 3 * done, n - done);
}

}  // namespace winplat::gdi
