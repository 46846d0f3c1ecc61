// The output bytes that a last table's 16-bit outputs give straight are those of their floats.
#include <QuickWord.h>
#include <SampleBytes.h>
#include <gtest/gtest.h>

namespace colormatch {
namespace {

TEST(SampleBytes, SampleOfWordIsTheSampleOfItsFloatForEveryValue) {
    int differ = 0;
    for (uint32_t v = 0; v <= 0xFFFF; ++v) {
        const auto word = static_cast<uint16_t>(v);
        differ += SampleOfWord(word) != ToSample(FromWord(word));
    }
    EXPECT_EQ(differ, 0);
}

}  // namespace
}  // namespace colormatch
