// Each output line is judged and averaged over a window of five lines (two margin pixels on
// either side repeat the edge pixel; the first and the last line stand for the lines beyond
// them). The image goes through in slices of consecutive lines, each on a core of its own: a
// slice streams its lines through its window and writes each one when the window has read the
// two below it, so a slice works in place; the lines just outside a slice, which its neighbours
// write, are copied for it before any slice starts. The 5 x 5 sums are kept as sums of each byte
// position's column over the window, updated as the window moves.
#include "UnsharpMask.h"

#include <algorithm>
#include <cstring>

#include "Spread.h"

namespace filter {
namespace {

constexpr int kBytesPerPixel = 3;
constexpr int kMargin = 2 * kBytesPerPixel;  // two pixels on each side
constexpr int kWindowLines = 5;
constexpr int kMaxLineBytes = kBytesPerPixel * (kUnsharpMaxWidth + 4);
// A slice is made for no fewer pixels than this, so a preview picture stays on the calling
// thread; the slices' states are module-wide, so no more slices than this run at once.
constexpr size_t kPixelsPerSlice = 65536;
constexpr unsigned kMostSlices = 16;

// What one image is sharpened with.
struct Parameters {
    int32_t width;
    int32_t height;
    int32_t threshold;
    int64_t scaledAmount;  // amount x 256 / 100
    int LineBytes() const { return kBytesPerPixel * (width + 4); }
    int ImageBytes() const { return kBytesPerPixel * width; }
};

// The working state of one slice of lines first..end - 1.
struct UnsharpSlice {
    int32_t first;
    int32_t end;
    uint8_t lines[kWindowLines][kMaxLineBytes];
    uint8_t* window[kWindowLines];       // the five lines around the centre line, top first
    uint16_t columnSums[kMaxLineBytes];  // each position's five window bytes summed
    uint8_t markLines[2][kMaxLineBytes];
    uint8_t* marks;                     // the edges found on the centre line
    uint8_t* marksAbove;                // and on the line above it
    uint8_t outside[4][kMaxLineBytes];  // image lines first - 2, first - 1, end and end + 1
};

UnsharpSlice slices[kMostSlices];

// Image line y as it was before any slice wrote: its own lines from the image, the others from
// the copies. A line beyond the image is the nearest one of it.
const uint8_t* SourceLine(const UnsharpSlice& s, const Parameters& p, const uint8_t* image,
                          int32_t y) {
    y = std::clamp(y, 0, p.height - 1);
    if (y < s.first) return s.outside[y - (s.first - 2)];
    if (y >= s.end) return s.outside[2 + y - s.end];
    return image + static_cast<size_t>(y) * p.ImageBytes();
}

void CopyOutsideLines(UnsharpSlice& s, const Parameters& p, const uint8_t* image) {
    const int32_t lines[4] = {s.first - 2, s.first - 1, s.end, s.end + 1};
    for (int k = 0; k < 4; ++k)
        if (lines[k] >= 0 && lines[k] < p.height)
            std::memcpy(s.outside[k], image + static_cast<size_t>(lines[k]) * p.ImageBytes(),
                        p.ImageBytes());
}

// Copies an image line into a window line with its margins.
void FillWindowLine(uint8_t* line, const uint8_t* source, const Parameters& p) {
    const int imageBytes = p.ImageBytes();
    std::memcpy(line + kMargin, source, imageBytes);
    for (int m = 0; m < 2; ++m) {
        std::memcpy(line + m * kBytesPerPixel, source, kBytesPerPixel);
        std::memcpy(line + kMargin + imageBytes + m * kBytesPerPixel,
                    source + imageBytes - kBytesPerPixel, kBytesPerPixel);
    }
}

// marks[x] = 1 where the byte of `centre` differs from the same channel's byte above, left,
// right or below by more than the threshold. The differences of bytes lie in -255..255, so a
// threshold below 0 marks every byte and one of 255 or more none; for the others, |c - n| > t
// is c - n + t > 2 t unsigned, which the compiler works out for many bytes at a time.
void MarkEdges(const uint8_t* above, const uint8_t* centre, const uint8_t* below,
               const Parameters& p, uint8_t* __restrict marks) {
    if (p.threshold < 0 || p.threshold >= 255) {
        std::memset(marks + kMargin, p.threshold < 0 ? 1 : 0, p.ImageBytes());
        return;
    }
    const auto t = static_cast<uint16_t>(p.threshold);
    const auto twice = static_cast<uint16_t>(2 * t);
    auto differs = [t, twice](uint16_t c, uint16_t n) {
        return static_cast<uint16_t>(c - n + t) > twice;
    };
    const int end = kMargin + p.ImageBytes();
    for (int x = kMargin; x < end; ++x) {
        const uint16_t c = centre[x];
        // Bitwise, not logical: all four comparisons are made, with no branch between them.
        marks[x] = static_cast<uint8_t>(int{differs(c, above[x])} | int{differs(c, centre[x - 3])} |
                                        int{differs(c, centre[x + 3])} | int{differs(c, below[x])});
    }
}

// A byte is sharpened where it lies on an edge, right of an edge byte of its channel, or below
// an edge byte of the line above.
void WriteCentreLine(const UnsharpSlice& s, const Parameters& p, uint8_t* out) {
    const uint8_t* centre = s.window[2];
    const uint8_t* marks = s.marks;
    const uint8_t* marksAbove = s.marksAbove;
    const uint16_t* sums = s.columnSums;
    const int imageBytes = p.ImageBytes();
    for (int i = 0; i < imageBytes; ++i) {
        const int x = kMargin + i;
        const int c = centre[x];
        if (!(marks[x] | marks[x - 3] | marksAbove[x])) {
            out[i] = static_cast<uint8_t>(c);
            continue;
        }
        const int sum = sums[x - 6] + sums[x - 3] + sums[x] + sums[x + 3] + sums[x + 6];
        const int64_t mean = sum / 25;
        const int64_t value = c + (((c - mean) * p.scaledAmount) >> 8);
        out[i] = static_cast<uint8_t>(std::clamp<int64_t>(value, 0, 255));
    }
}

// The window moves down by one line and takes image line `y`.
void MoveWindow(UnsharpSlice& s, const Parameters& p, const uint8_t* image, int32_t y) {
    uint8_t* top = s.window[0];
    const int lineBytes = p.LineBytes();
    for (int x = 0; x < lineBytes; ++x) s.columnSums[x] -= top[x];
    std::copy(s.window + 1, s.window + kWindowLines, s.window);
    s.window[4] = top;
    FillWindowLine(top, SourceLine(s, p, image, y), p);
    for (int x = 0; x < lineBytes; ++x) s.columnSums[x] += top[x];
    std::swap(s.marks, s.marksAbove);
}

void RunSlice(UnsharpSlice& s, const Parameters& p, uint8_t* image) {
    const int lineBytes = p.LineBytes();
    std::memset(s.columnSums, 0, sizeof s.columnSums);
    for (int j = 0; j < kWindowLines; ++j) {
        s.window[j] = s.lines[j];
        FillWindowLine(s.window[j], SourceLine(s, p, image, s.first - 2 + j), p);
        for (int x = 0; x < lineBytes; ++x) s.columnSums[x] += s.window[j][x];
    }
    // The marks left of the first pixel stay clear; the line above the image's first line has
    // no edges, any other has its own.
    s.marks = s.markLines[0];
    s.marksAbove = s.markLines[1];
    std::memset(s.marks, 0, kMargin);
    std::memset(s.marksAbove, 0, lineBytes);
    if (s.first > 0) MarkEdges(s.window[0], s.window[1], s.window[2], p, s.marksAbove);
    for (int32_t y = s.first; y < s.end; ++y) {
        MarkEdges(s.window[1], s.window[2], s.window[3], p, s.marks);
        WriteCentreLine(s, p, image + static_cast<size_t>(y) * p.ImageBytes());
        if (y + 1 < s.end) MoveWindow(s, p, image, y + 3);
    }
}

}  // namespace

void UnsharpMask(uint8_t* image, int32_t width, int32_t height, int32_t threshold, int32_t amount) {
    if (width < 1 || width > kUnsharpMaxWidth || height < 1) return;
    // 64 bits, so that no amount that a settings record carries can overflow.
    const Parameters p{width, height, threshold, static_cast<int64_t>(amount) * 256 / 100};
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    const size_t most = std::max<size_t>(1, pixels / kPixelsPerSlice);
    const auto count = static_cast<unsigned>(
        std::min<size_t>({colormatch::UsableCores(), kMostSlices, most, size_t(height)}));
    for (unsigned k = 0; k < count; ++k) {
        slices[k].first = static_cast<int32_t>(size_t(height) * k / count);
        slices[k].end = static_cast<int32_t>(size_t(height) * (k + 1) / count);
        CopyOutsideLines(slices[k], p, image);
    }
    // One slice of the spread for each slice of lines.
    colormatch::Spread(count, count,
                       [&](unsigned slice, size_t, size_t) { RunSlice(slices[slice], p, image); });
}

}  // namespace filter
