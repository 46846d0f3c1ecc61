/*
 * Checks AveragePlanes, which writes the truncated mean of each of three planes of width × height
 * bytes, stored back to back, into a three-byte output.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "PlaneAverages.h"

namespace ipxv20p {
namespace {

using Means = std::array<uint8_t, 3>;

TEST(PlaneAverages, TruncatedMeanOfEachPlane) {
    // 0s, 255s, and 638 / 5 = 127.6.
    const std::vector<uint8_t> planes = {0,   0,   0,   0,   0,   255, 255, 255,
                                         255, 255, 128, 128, 127, 127, 128};
    Means out{};
    // Only the product width × height matters: 5 × 1 and 1 × 5 both split the 15 bytes into three
    // planes of five.
    AveragePlanes(planes.data(), 5, 1, out.data());
    EXPECT_EQ(out, (Means{0, 255, 127}));
    AveragePlanes(planes.data(), 1, 5, out.data());
    EXPECT_EQ(out, (Means{0, 255, 127}));
}

TEST(PlaneAverages, EmptyPlanesAverageZero) {
    const uint8_t planes[3] = {9, 9, 9};
    for (auto [width, height] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{0, 0}}) {
        // The output starts non-zero so that a zero-sized plane must overwrite it with 0, and none
        // of the 9s may be read.
        Means out = {1, 2, 3};
        AveragePlanes(planes, static_cast<uint16_t>(width), static_cast<uint16_t>(height),
                      out.data());
        EXPECT_EQ(out, (Means{0, 0, 0}));
    }
}

TEST(PlaneAverages, LargePlanesSumWithoutOverflow) {
    // 4200 x 4200 bytes of 255 sum to more than 2^32.
    const size_t size = 4200 * 4200;
    std::vector<uint8_t> planes(3 * size, 255);
    std::fill(planes.begin() + size, planes.begin() + 2 * size, 254);
    Means out{};
    AveragePlanes(planes.data(), 4200, 4200, out.data());
    EXPECT_EQ(out, (Means{255, 254, 255}));
}

}  // namespace
}  // namespace ipxv20p
