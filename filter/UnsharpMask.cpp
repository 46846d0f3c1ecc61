// The image streams line by line through a window of five lines (two margin pixels on either
// side repeat the edge pixel). Each line is judged and written two lines after it was read, so
// source and destination may be the same buffer: comparisons and means read only the window.
#include "UnsharpMask.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace filter {
namespace {

constexpr int kBytesPerPixel = 3;
constexpr int kMargin = 2 * kBytesPerPixel;  // two pixels on each side
constexpr int kWindowLines = 5;
constexpr int kMaxLineBytes = kBytesPerPixel * (kUnsharpMaxWidth + 4);

// The engine's working state: module-wide, one image at a time per process.
struct UnsharpState {
    int32_t threshold = 0;
    int64_t scaledAmount = 0;  // amount x 256 / 100
    int32_t width = 0;
    int32_t height = 0;
    int32_t lineCounter = 0;
    uint8_t lines[kWindowLines][kMaxLineBytes];
    uint8_t flags[2][kMaxLineBytes];
    uint8_t* window[kWindowLines];  // L0 (top) .. L4 (bottom)
    uint8_t* centreFlags;           // F0
    uint8_t* belowFlags;            // F1
};

UnsharpState state;

int LineBytes() {
    return kBytesPerPixel * (state.width + 4);
}

// Stores the parameters; false when the image is not one the engine takes.
bool UnsharpBegin(int32_t width, int32_t height, int32_t threshold, int32_t amount) {
    state.lineCounter = 0;
    state.threshold = threshold;
    // 64 bits, so that no amount that a settings record carries can overflow.
    state.scaledAmount = static_cast<int64_t>(amount) * 256 / 100;
    if (width < 1 || width > kUnsharpMaxWidth || height < 1) return false;
    state.width = width;
    state.height = height;
    return true;
}

// Copies an image line into a window line with its margins.
void FillWindowLine(uint8_t* line, const uint8_t* source) {
    const int imageBytes = kBytesPerPixel * state.width;
    std::memcpy(line + kMargin, source, imageBytes);
    for (int m = 0; m < 2; ++m) {
        std::memcpy(line + m * kBytesPerPixel, source, kBytesPerPixel);
        std::memcpy(line + kMargin + imageBytes + m * kBytesPerPixel,
                    source + imageBytes - kBytesPerPixel, kBytesPerPixel);
    }
}

void MoveWindow(const uint8_t* newLine) {
    uint8_t* top = state.window[0];
    std::copy(state.window + 1, state.window + kWindowLines, state.window);
    if (newLine) {
        state.window[4] = top;
        FillWindowLine(top, newLine);
    } else {
        // The last line also stands for the lines below the image.
        state.window[4] = top;
        std::memcpy(top, state.window[3], LineBytes());
    }
    std::swap(state.centreFlags, state.belowFlags);
    std::memset(state.belowFlags, 0, LineBytes());
}

void MarkEdges() {
    const uint8_t* above = state.window[1];
    const uint8_t* centre = state.window[2];
    const uint8_t* below = state.window[3];
    const int end = kMargin + kBytesPerPixel * state.width;
    auto differs = [&](int c, int n) { return std::abs(c - n) > state.threshold; };
    for (int x = kMargin; x < end; ++x) {
        const int c = centre[x];
        if (differs(c, above[x]) || differs(c, centre[x - 3]) || differs(c, centre[x + 3]) ||
            differs(c, below[x])) {
            state.centreFlags[x] = 1;
            state.centreFlags[x + 3] = 1;
            state.belowFlags[x] = 1;
        }
    }
}

void WriteCentreLine(uint8_t* out) {
    const uint8_t* centre = state.window[2];
    const int imageBytes = kBytesPerPixel * state.width;
    for (int i = 0; i < imageBytes; ++i) {
        const int x = kMargin + i;
        const int c = centre[x];
        if (!state.centreFlags[x]) {
            out[i] = static_cast<uint8_t>(c);
            continue;
        }
        int sum = 0;
        for (const uint8_t* line : state.window)
            sum += line[x - 6] + line[x - 3] + line[x] + line[x + 3] + line[x + 6];
        const int64_t mean = sum / 25;
        const int64_t value = c + (((c - mean) * state.scaledAmount) >> 8);
        out[i] = static_cast<uint8_t>(std::clamp<int64_t>(value, 0, 255));
    }
}

// Call k of a run: takes image line k (or none after the last) and writes line k - 2.
void UnsharpFilterLine(const uint8_t* newLine, uint8_t* image) {
    const int k = state.lineCounter++;
    if (k == 0) {
        for (int j = 0; j < kWindowLines; ++j) {
            state.window[j] = state.lines[j];
            FillWindowLine(state.window[j], newLine);
        }
        state.centreFlags = state.flags[0];
        state.belowFlags = state.flags[1];
        std::memset(state.flags, 0, sizeof state.flags);
    } else {
        MoveWindow(newLine);
    }
    if (k < 2) return;
    MarkEdges();
    WriteCentreLine(image + static_cast<size_t>(k - 2) * kBytesPerPixel * state.width);
}

void UnsharpRun(uint8_t* image) {
    const size_t lineBytes = static_cast<size_t>(kBytesPerPixel) * state.width;
    for (int32_t y = 0; y < state.height; ++y) UnsharpFilterLine(image + y * lineBytes, image);
    UnsharpFilterLine(nullptr, image);
    UnsharpFilterLine(nullptr, image);
}

}  // namespace

void UnsharpMask(uint8_t* image, int32_t width, int32_t height, int32_t threshold, int32_t amount) {
    if (UnsharpBegin(width, height, threshold, amount)) UnsharpRun(image);
}

}  // namespace filter
