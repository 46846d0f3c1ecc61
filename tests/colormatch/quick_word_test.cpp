// The colour world's 16-bit conversions are Little CMS's.
#include <QuickWord.h>
#include <gtest/gtest.h>

#include <limits>

namespace colormatch {
namespace {

TEST(QuickWord, FromWordIsTheFloatDivisionForEveryValue) {
    volatile float whole = 65535.0f;  // kept from being folded into a multiplication
    int differ = 0;
    for (uint32_t v = 0; v <= 0xFFFF; ++v)
        differ += FromWord(static_cast<uint16_t>(v)) != static_cast<float>(v) / whole;
    EXPECT_EQ(differ, 0);
}

// v rounded half up, and the ends beyond, which the rounding takes without a branch.
TEST(QuickWord, QuickSaturateWordRoundsAndSaturates) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double d;
        uint16_t word;
    } cases[] = {{-inf, 0},        {-1e9, 0},        {-0.5, 0},        {0.0, 0},
                 {0.49, 0},        {0.5, 1},         {32767.5, 32768}, {65534.49, 65534},
                 {65534.5, 65535}, {65535.0, 65535}, {1e9, 65535},     {inf, 65535}};
    for (const auto& c : cases) EXPECT_EQ(QuickSaturateWord(c.d), c.word) << c.d;
}

}  // namespace
}  // namespace colormatch
