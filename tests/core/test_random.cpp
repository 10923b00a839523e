/*
 * Pins down the generator: a linear congruential step (state * 134775813 + 1, mod 2^32) is taken
 * before each draw, and the draw in [0, n) is the top 32 bits of n * state.
 */
#include "Random.h"

#include <gtest/gtest.h>

TEST(Random, FromStateZeroFollowsTheCongruentialFormula) {
    SetRandomState(0);
    EXPECT_EQ(RandomBelow(7), 0);
    EXPECT_EQ(RandomState(), 1u);
    EXPECT_EQ(RandomBelow(3), 0);
    // From state 1 the step gives 134775814; 3 times that is still below 2^32, so the draw above
    // was 0.
    EXPECT_EQ(RandomState(), 134775814u);
    EXPECT_EQ(RandomBelow(2), 1);
    // Each result is the upper half of n * state with the new state.
    const std::uint32_t next = RandomState() * 134775813u + 1u;
    EXPECT_EQ(RandomBelow(1000), static_cast<int>((1000ull * next) >> 32));
}

TEST(Random, StaysBelowItsBoundAtTheExtremes) {
    for (std::uint32_t state : {0u, 0xFFFFFFFFu, 0x7FFFFFFFu, 12345u}) {
        SetRandomState(state);
        for (int n : {1, 2, 9, 500, 0x7FFFFFFF}) {
            const int r = RandomBelow(n);
            EXPECT_GE(r, 0);
            EXPECT_LT(r, n);
        }
    }
}

TEST(Random, ReseedChangesTheStateBetweenCloseCalls) {
    ReseedRandom();
    const std::uint32_t first = RandomState();
    std::uint32_t later = first;
    for (int i = 0; i < 1000 && later == first; ++i) {
        ReseedRandom();
        later = RandomState();
    }
    EXPECT_NE(first, later);
}
