#include "AdjustmentStages.h"

#include <algorithm>
#include <cstddef>
#include <memory>

#include "Spread.h"
#include "ToneAdjustments.h"

namespace filter {
namespace {

// A band of rows is made for no fewer pixels than this: a page goes over every core, a preview
// picture stays on the calling thread.
constexpr size_t kPixelsPerBand = 65536;

uint8_t* Row(uint8_t* pixels, int32_t width, size_t y) {
    return pixels + y * 3 * static_cast<size_t>(width);
}

// Calls adjust(row) for each row, the rows spread over the cores in bands; each row is adjusted
// on its own, so the bands may run at once.
template <typename Adjust>
void EachRow(uint8_t* pixels, int32_t width, int32_t rows, const Adjust& adjust) {
    if (width <= 0 || rows <= 0) return;
    const size_t pixelCount = static_cast<size_t>(width) * static_cast<size_t>(rows);
    const size_t most = std::max<size_t>(1, pixelCount / kPixelsPerBand);
    const auto bands = static_cast<unsigned>(std::min<size_t>(colormatch::UsableCores(), most));
    colormatch::Spread(static_cast<size_t>(rows), bands, [&](unsigned, size_t first, size_t count) {
        for (size_t y = first; y < first + count; ++y) adjust(Row(pixels, width, y));
    });
}

}  // namespace

// The gamma table depends only on its value, so it is built once for all rows, folded into the
// tables of brightness and contrast.
void ToneStage(const FilterSettings& s, uint8_t* pixels, int32_t width, int32_t rows) {
    ToneTables tables;
    BuildToneTables(tables, BuildGammaLut(static_cast<uint16_t>(s.gamma)));
    const int32_t rowBytes = 3 * width;
    EachRow(pixels, width, rows,
            [&](uint8_t* row) { AdjustTone(rowBytes, row, tables, s.brightness, s.contrast); });
}

// Likewise the balance tables and the saturation's levels, on the heap as they are too large for
// a stack, and each call's own, so that stages of several threads may run at once.
void ColourStage(const FilterSettings& s, uint8_t* pixels, int32_t width, int32_t rows) {
    const auto tables = std::make_unique<ColourTables>();
    tables->Set(s.saturation, s.cyanRed, s.magentaGreen, s.yellowBlue);
    const int32_t rowBytes = 3 * width;
    EachRow(pixels, width, rows, [&](uint8_t* row) { AdjustColour(rowBytes, row, *tables); });
}

}  // namespace filter
