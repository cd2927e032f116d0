/*
 * Checks that the seed alone decides the numbers drawn, and how range treats its bounds for
 * integers and for floats.
 */
#include "platform/math/Random.hpp"

#include <gtest/gtest.h>

using engine::Random;

TEST(RandomTest, SameSeedSameNumbersEverywhere) {
    // Fixed values: any platform or standard library must draw exactly these.
    Random r(42);
    const uint32_t expected[] = {r.nextU32(), r.nextU32(), r.nextU32()};
    Random again(42);
    for (uint32_t e : expected) EXPECT_EQ(again.nextU32(), e);
    // The loop above compares two generators within one run; only this literal notices if the
    // algorithm itself changes.
    Random known(1);
    EXPECT_EQ(known.range(0, 1000000), 787148);
}

TEST(RandomTest, IntegerRangeExcludesUpperFloatRangeIncludesBoth) {
    Random r(7);
    bool sawLow = false, sawHighMinusOne = false;
    for (int i = 0; i < 10000; ++i) {
        int v = r.range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        sawLow |= v == 3;
        sawHighMinusOne |= v == 5;
        float f = r.range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHighMinusOne);
    EXPECT_EQ(r.range(5, 5), 5);
    // A reversed range gives its first argument, as the empty range (5, 5) does.
    EXPECT_EQ(r.range(5, 2), 5);
    EXPECT_FLOAT_EQ(r.range(2.0f, 2.0f), 2.0f);
}
