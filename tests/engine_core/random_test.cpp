/*
 * Tries the whole-number draws of random_int for range, evenness, odd limits and repeatability.
 * The generator keeps its state between calls, so each test seeds it first and does not depend on
 * what was drawn before. With a fixed seed, the counts held against bounds come out the same on
 * each run.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using engine::number;

TEST(RandomInt, CoversZeroToNInclusiveEvenly) {
    engine::seed_random(12345);
    std::vector<int> seen(101, 0);
    const int draws = 101 * 1000;
    for (int k = 0; k < draws; ++k) {
        const number r = engine::random_int(100);
        // These stop the test before r serves as an index into the 101 counters.
        ASSERT_EQ(r, std::trunc(r));
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 100);
        ++seen[static_cast<std::size_t>(r)];
    }
    // About 1000 each; a draw that missed an end or favoured a value would show.
    for (int v = 0; v <= 100; ++v) {
        // The standard deviation is about 31, so the bounds lie nearly five of them from 1000.
        EXPECT_GT(seen[v], 850) << v;
        EXPECT_LT(seen[v], 1150) << v;
    }
}

TEST(RandomInt, TruncatesNAndGivesZeroBelowOne) {
    engine::seed_random(7);
    std::vector<int> seen(4, 0);
    for (int k = 0; k < 3000; ++k) ++seen[static_cast<std::size_t>(engine::random_int(2.9))];
    // 2.9 counts as 2; slot 3 would catch a limit rounded up.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
    EXPECT_EQ(seen[3], 0);
    for (number n : {0.99, 0.0, -0.0, -5.0, -1e300, std::numeric_limits<double>::quiet_NaN()})
        for (int k = 0; k < 20; ++k) EXPECT_EQ(engine::random_int(n), 0) << n;
}

TEST(RandomInt, HugeLimitsGiveWholeNumbersInRange) {
    engine::seed_random(3);
    for (number n : {1e15, 1e300, std::numeric_limits<double>::infinity()}) {
        const number r = engine::random_int(n);
        EXPECT_GE(r, 0) << n;
        EXPECT_LE(r, n) << n;
        EXPECT_EQ(r, std::trunc(r)) << n;
    }
}

TEST(RandomInt, TheSameSeedRepeatsTheSequence) {
    auto draw = [](std::uint64_t seed) {
        engine::seed_random(seed);
        std::vector<number> values;
        for (int k = 0; k < 50; ++k) values.push_back(engine::random_int(1000000));
        return values;
    };
    EXPECT_EQ(draw(99), draw(99));
    EXPECT_NE(draw(99), draw(100));
}

}  // namespace
