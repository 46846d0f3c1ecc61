// Loading a picture row by row as its decoder delivers it: the size it is loaded at, the
// reduction of a picture larger than the card can show, and transparency composed over the
// card's white. Loading never takes more memory than the picture as it is shown.
#pragma once

#include <cstdint>
#include <vector>

#include "RgbImage.h"

namespace printhost {

// The size a picture of width x height pixels is loaded at: itself when it fits in the box,
// else as large as fits with its proportions kept.
PictureBox LoadedSize(int width, int height, PictureBox box);

// Collects the rows of a width x height picture, top to bottom, into a picture of LoadedSize;
// each pixel of a reduced picture is the average of the source pixels it covers.
class PictureBuilder {
  public:
    PictureBuilder(int width, int height, PictureBox box);

    // The next row: `width` pixels of red, green, blue.
    void AddRow(const uint8_t* rgb);
    // The picture; throws std::runtime_error when rows are missing.
    RgbImage Finish();

  private:
    void FlushRow();

    int width_, height_;
    RgbImage out_;
    std::vector<int> columnOf_;         // the target column of each source column
    std::vector<uint32_t> columnSize_;  // how many source columns each target column covers
    std::vector<uint64_t> sums_;        // of the target row being collected, per channel
    int sourceRow_ = 0;
    int targetRow_ = 0;
    uint32_t rowsCollected_ = 0;
};

// Composes `count` pixels of red, green, blue, alpha over white into red, green, blue.
void ComposeOverWhite(const uint8_t* rgba, uint8_t* rgb, int count);

}  // namespace printhost
