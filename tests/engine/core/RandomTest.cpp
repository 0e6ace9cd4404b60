/*
 * Checks the seeded random source: an integer range reaches both ends, a seed repeats its
 * sequence, and the float stays between 0 and 1.
 */
#include "engine/core/Random.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>

namespace bc::test {
namespace {

TEST(Random, IntegerRangeIncludesBothEndsAndNothingElse) {
    Random::InitState(7);
    std::set<int> seen;
    // Only four values are possible, so 2000 draws make a missed one very unlikely, and the fixed
    // seed keeps the draws repeatable.
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 6);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(Random, SameSeedSameSequence) {
    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(Random::Range(0, 1000));
    Random::InitState(42);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Random::Range(0, 1000), first[static_cast<std::size_t>(i)]);
}

TEST(Random, ValueStaysInTheUnitInterval) {
    Random::InitState(1);
    for (int i = 0; i < 1000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

} // namespace
} // namespace bc::test
