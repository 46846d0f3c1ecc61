// The colour world's 16-bit conversions are Little CMS's.
#include <QuickWord.h>
#include <gtest/gtest.h>

namespace colormatch {
namespace {

TEST(QuickWord, FromWordIsTheFloatDivisionForEveryValue) {
    volatile float whole = 65535.0f;  // kept from being folded into a multiplication
    int differ = 0;
    for (uint32_t v = 0; v <= 0xFFFF; ++v)
        differ += FromWord(static_cast<uint16_t>(v)) != static_cast<float>(v) / whole;
    EXPECT_EQ(differ, 0);
}

}  // namespace
}  // namespace colormatch
