#include <cmath>
#include <cstdlib>

#include "fixture.h"

namespace colormatch::testing {
namespace {

// The corners of a table whose first output is 1 only at white, whose second is 1 only at
// black, and whose third is the first input: between the nodes, multilinear interpolation
// gives r g b, (1 - r)(1 - g)(1 - b) and r, where tetrahedral interpolation would give
// min(r, g, b) and 1 - max(r, g, b).
constexpr unsigned short kCorners[8][3] = {
    {0, 65535, 0}, {0, 0, 65535}, {0, 0, 0}, {0, 0, 65535},
    {0, 0, 0},     {0, 0, 65535}, {0, 0, 0}, {65535, 0, 65535},
};

// The table at an 8-bit colour by the formula of multilinear interpolation, as 8 bits.
std::vector<uint8_t> Multilinear(const uint8_t* rgb) {
    std::vector<uint8_t> out(3);
    for (int k = 0; k < 3; ++k) {
        double value = 0;
        for (int c = 0; c < 8; ++c) {
            double weight = 1;
            for (int i = 0; i < 3; ++i) {
                const double t = rgb[i] / 255.0;
                weight *= (c >> i & 1) ? t : 1 - t;
            }
            value += weight * kCorners[c][k] / 65535.0;
        }
        out[k] = static_cast<uint8_t>(std::trunc(value * 255.0 + 0.5));
    }
    return out;
}

class Interpolation : public ColorMatchTest {
  protected:
    std::string Corners() {
        return Place("Corners.icc", [](const std::string& p) { WriteCornerTable(p, kCorners); });
    }
};

TEST_F(Interpolation, TablesBlendEveryCornerOfTheirCell) {
    World(Corners(), Corners());
    std::vector<uint8_t> pixels = TestPixels(3);
    std::vector<uint8_t> converted = Match(pixels, 3, 3);
    for (size_t i = 0; i < pixels.size(); i += 3) {
        std::vector<uint8_t> expected = Multilinear(&pixels[i]);
        for (int k = 0; k < 3; ++k)
            ASSERT_LE(std::abs(converted[i + k] - expected[k]), 1)
                << "sample " << k << " of " << int(pixels[i]) << "," << int(pixels[i + 1]) << ","
                << int(pixels[i + 2]);
    }
    // Mid-grey: 1/8 of white's corner, not the half that a tetrahedron would take.
    EXPECT_EQ(Match({128, 128, 128}, 3, 3), (std::vector<uint8_t>{32, 32, 128}));
}

// The printer's own kind of profile, tables of 17 nodes a side, against the reference's
// independent interpolation of the same tables: equal to the last bit.
TEST_F(Interpolation, LutProfilesMatchAnIndependentMultilinearReference) {
    World(Srgb(), Printer());
    std::vector<uint8_t> pixels = TestPixels(3);
    EXPECT_EQ(Match(pixels, 3, 3),
              ReferenceMatch(HostPath(Srgb()), HostPath(Printer()), pixels, 3, 3));
}

}  // namespace
}  // namespace colormatch::testing
