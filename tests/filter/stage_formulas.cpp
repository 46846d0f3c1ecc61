#include "stage_formulas.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace filter_test {
namespace {

// Calls `visit` with a pointer to each whole 3-byte pixel of the row.
template <typename Visit>
void ForEachPixel(int32_t rowBytes, uint8_t* row, Visit visit) {
    for (int32_t offset = 0; offset + 3 <= rowBytes; offset += 3) visit(row + offset);
}

uint8_t ClampToByte(int64_t value) {
    return static_cast<uint8_t>(std::clamp<int64_t>(value, 0, 255));
}

int32_t ClampToStep(int32_t value) {
    return std::clamp(value, -20, 20);
}

using Table256 = std::array<int32_t, 256>;
using Table41 = std::array<int32_t, 41>;

constexpr int32_t RoundToNearest(double v) {
    return static_cast<int32_t>(v < 0 ? v - 0.5 : v + 0.5);
}

// Entry i = i x weight x 128, rounded.
constexpr Table256 WeightTable(double weight) {
    Table256 t{};
    for (int i = 0; i < 256; ++i) t[i] = RoundToNearest(i * weight * 128);
    return t;
}

// The luma weight of red is 0.2999, not 0.299: the tables keep it.
constexpr Table256 kLumaR = WeightTable(0.2999);
constexpr Table256 kLumaG = WeightTable(0.587);
constexpr Table256 kLumaB = WeightTable(0.114);
constexpr Table256 kHalf = WeightTable(0.5);
constexpr Table256 kCbR = WeightTable(0.1687);
constexpr Table256 kCbG = WeightTable(0.3313);
constexpr Table256 kCrG = WeightTable(0.4187);
constexpr Table256 kCrB = WeightTable(0.0813);

// Steps of 1.25 levels downwards and 1.65 levels upwards.
constexpr Table41 kBrightness = [] {
    Table41 t{};
    for (int k = -20; k <= 20; ++k) t[k + 20] = k < 0 ? -160 * -k : RoundToNearest(211.2 * k);
    return t;
}();

// The luma is stretched by c = 1 + 0.02 k around the level 128 (128 x 128 x 1024 = 2^24).
constexpr Table41 kContrastMultiplier = [] {
    Table41 t{};
    for (int k = -20; k <= 20; ++k) t[k + 20] = RoundToNearest(1024 * (1 + 0.02 * k));
    return t;
}();
constexpr Table41 kContrastAddend = [] {
    Table41 t{};
    for (int k = -20; k <= 20; ++k) t[k + 20] = RoundToNearest(-((1 + 0.02 * k) - 1) * 16777216);
    return t;
}();

constexpr int32_t kMaxLuma = 255 * 128;

constexpr std::array<int32_t, 41> kSaturationMultiplier = [] {
    std::array<int32_t, 41> t{};
    for (int k = -20; k <= 20; ++k)
        t[k + 20] = static_cast<int32_t>(1024 * (1 + 0.01875 * k) + 0.5);
    return t;
}();

// trunc(a / b + 0.5) for a >= 0 and b > 0, in integers: the quotient of a double division lies
// at least 1 / (2b) away from the next half, so both forms always agree.
int32_t RoundedQuotient(int32_t a, int32_t b) {
    return (2 * a + b) / (2 * b);
}

// The hue part of one sector: x / d rounded half away from zero.
int32_t HueOffset(int32_t x, int32_t d) {
    int32_t h = RoundedQuotient(std::abs(x), d);
    return x < 0 ? -h : h;
}

int32_t WrapAngle(int32_t h) {
    if (h < 0) return h + 360;
    if (h >= 360) return h - 360;
    return h;
}

// One channel rebuilt from the two levels p and q at hue angle h (0..359); 17 / 1024 stands for
// 1 / 60.
int32_t Channel(int32_t p, int32_t q, int32_t h) {
    if (h < 60) return p + (((q - p) * h * 17 + 512) >> 10);
    if (h < 180) return q;
    if (h < 240) return p + (((q - p) * (240 - h) * 17 + 512) >> 10);
    return p;
}

namespace unsharp {

constexpr int32_t kMaxWidth = 4094;
constexpr int kBytesPerPixel = 3;
constexpr int kMargin = 2 * kBytesPerPixel;  // two pixels on each side
constexpr int kWindowLines = 5;
constexpr int kMaxLineBytes = kBytesPerPixel * (kMaxWidth + 4);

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
    if (width < 1 || width > kMaxWidth || height < 1) return false;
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

}  // namespace unsharp

}  // namespace

void BrightnessContrastFormula(int32_t rowBytes, uint8_t* row, int32_t brightness,
                               int32_t contrast) {
    brightness = ClampToStep(brightness);
    contrast = ClampToStep(contrast);
    ForEachPixel(rowBytes, row, [&](uint8_t* p) {
        const int r = p[0], g = p[1], b = p[2];
        int32_t y = kLumaR[r] + kLumaG[g] + kLumaB[b];
        const int32_t cb = kHalf[b] - kCbR[r] - kCbG[g];
        const int32_t cr = kHalf[r] - kCrG[g] - kCrB[b];
        if (brightness != 0) y = std::clamp(y + kBrightness[brightness + 20], 0, kMaxLuma);
        if (contrast != 0) {
            y = y * kContrastMultiplier[contrast + 20] + kContrastAddend[contrast + 20];
            if (y < 0) y = 0;
        } else {
            y *= 1024;
        }
        p[0] = ClampToByte((y + 1436 * cr + 65536) >> 17);
        p[1] = ClampToByte((y - 352 * cb - 731 * cr + 65536) >> 17);
        p[2] = ClampToByte((y + 1814 * cb + 65536) >> 17);
    });
}

void SaturationFormula(int32_t rowBytes, uint8_t* row, int32_t saturation) {
    const bool inRange = saturation >= -20 && saturation <= 20;
    const int32_t multiplier = inRange ? kSaturationMultiplier[saturation + 20] : 0;
    ForEachPixel(rowBytes, row, [&](uint8_t* px) {
        const int32_t r = px[0], g = px[1], b = px[2];
        const int32_t mx = std::max({r, g, b});
        const int32_t mn = std::min({r, g, b});
        const int32_t l = (mx + mn + 1) >> 1;
        const int32_t d = mx - mn;
        int32_t h = 0;
        int32_t s = 0;
        if (d != 0) {
            const int32_t denominator = l > 128 ? 510 - mx - mn : mx + mn;
            s = denominator != 0 ? RoundedQuotient(d * 256, denominator) : 0;
            // A later match replaces an earlier one.
            if (r == mx) h = HueOffset((g - b) * 60, d);
            if (g == mx) h = HueOffset((b - r) * 60, d) + 120;
            if (b == mx) h = HueOffset((r - g) * 60, d) + 240;
            h = WrapAngle(h);
        }
        const int32_t s2 = std::clamp((multiplier * s) >> 10, 0, 255);
        if (s2 == 0) {
            px[0] = px[1] = px[2] = static_cast<uint8_t>(l);
            return;
        }
        const int32_t q = l < 128 ? ((s2 + 256) * l + 128) >> 8 : s2 + l - ((s2 * l + 128) >> 8);
        const int32_t p = 2 * l - q;
        px[0] = ClampToByte(Channel(p, q, WrapAngle(h + 120)));
        px[1] = ClampToByte(Channel(p, q, h));
        px[2] = ClampToByte(Channel(p, q, WrapAngle(h - 120)));
    });
}

void UnsharpMaskFormula(uint8_t* image, int32_t width, int32_t height, int32_t threshold,
                        int32_t amount) {
    if (unsharp::UnsharpBegin(width, height, threshold, amount)) unsharp::UnsharpRun(image);
}

}  // namespace filter_test
