/*
 * Sizes a picture to its box and fills it row by row. Rows are copied straight through when no
 * reduction is needed; otherwise blocks of source pixels are averaged. The constructor maps every
 * source column to a target column once. AddRow adds each row's channels into per-column sums
 * until the source rows move on to the next target row, and FlushRow then writes the averages and
 * clears the sums. Exactly `height` rows must come, top to bottom, before Finish.
 */
#include "PictureBuilder.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace printhost {

PictureBox LoadedSize(int width, int height, PictureBox box) {
    if (width <= box.width && height <= box.height) return {width, height};
    const int64_t w = width, h = height;
    // The side that limits the picture takes the box's size, the other follows (rounded).
    if (box.width * h <= box.height * w)
        return {box.width, static_cast<int>(std::max<int64_t>(1, (h * box.width + w / 2) / w))};
    return {static_cast<int>(std::max<int64_t>(1, (w * box.height + h / 2) / h)), box.height};
}

PictureBuilder::PictureBuilder(int width, int height, PictureBox box)
    : width_(width), height_(height) {
    const PictureBox size = LoadedSize(width, height, box);
    out_.width = size.width;
    out_.height = size.height;
    out_.pixels.resize(3 * static_cast<size_t>(size.width) * size.height);
    // At the same size columnOf_ stays empty, which AddRow takes as the sign to copy rows
    // unchanged.
    if (size.width == width && size.height == height) return;
    columnOf_.resize(width);
    columnSize_.assign(size.width, 0);
    for (int x = 0; x < width; ++x) {
        // This floors x*W/w, so 5 source columns onto 2 give 0,0,0,1,1 and columnSize_ {3,2}.
        columnOf_[x] = static_cast<int>(int64_t{x} * size.width / width);
        ++columnSize_[columnOf_[x]];
    }
    sums_.assign(3 * static_cast<size_t>(size.width), 0);
}

void PictureBuilder::AddRow(const uint8_t* rgb) {
    if (sourceRow_ >= height_) throw std::logic_error("more rows than the picture has");
    if (columnOf_.empty()) {
        std::memcpy(out_.At(0, sourceRow_++), rgb, 3 * static_cast<size_t>(width_));
        return;
    }
    // Rows use the same mapping. When the target row moves on, the previous one is complete and is
    // written before this row's sums start.
    const int target = static_cast<int>(int64_t{sourceRow_++} * out_.height / height_);
    if (target != targetRow_) FlushRow();
    targetRow_ = target;
    for (int x = 0; x < width_; ++x)
        for (int c = 0; c < 3; ++c) sums_[3 * columnOf_[x] + c] += rgb[3 * x + c];
    ++rowsCollected_;
}

void PictureBuilder::FlushRow() {
    uint8_t* row = out_.At(0, targetRow_);
    for (int x = 0; x < out_.width; ++x) {
        const uint64_t count = uint64_t{columnSize_[x]} * rowsCollected_;
        for (int c = 0; c < 3; ++c) {
            uint64_t& sum = sums_[3 * x + c];
            // This is a rounded average: 6 pixels (3 columns x 2 rows) summing to 1000 give (1000
            // + 3) / 6 = 167.
            row[3 * x + c] = static_cast<uint8_t>((sum + count / 2) / count);
            sum = 0;
        }
    }
    rowsCollected_ = 0;
}

RgbImage PictureBuilder::Finish() {
    if (sourceRow_ != height_) throw std::runtime_error("the picture ends before its last row");
    // The last target row is never followed by a change of target in AddRow, so it is written
    // here.
    if (rowsCollected_ > 0) FlushRow();
    return std::move(out_);
}

void ComposeOverWhite(const uint8_t* rgba, uint8_t* rgb, int count) {
    for (int i = 0; i < count; ++i, rgba += 4, rgb += 3) {
        const unsigned alpha = rgba[3];
        for (int c = 0; c < 3; ++c)
            rgb[c] = static_cast<uint8_t>((rgba[c] * alpha + 255 * (255 - alpha) + 127) / 255);
    }
}

}  // namespace printhost
