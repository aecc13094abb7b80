// The generator: the same seed gives the same level, whatever else is made and on however
// many threads; what it makes keeps the rules, comes with a solution, and past the first
// few levels asks for more than one coin at a time.
#include "tools/levels/generator.h"

#include <gtest/gtest.h>

#include "tools/levels/level_file.h"
#include "tools/levels/one_at_a_time.h"
#include "tools/levels/room_overlap.h"
#include "tools/levels/rules.h"

namespace {

using namespace levels;

TEST(Generator, SameSeedSameLevel) {
    for (int number : {1, 9, 17}) {
        const Generated a = generate_level(5, number), b = generate_level(5, number);
        EXPECT_EQ(format_level(number, a.level), format_level(number, b.level)) << number;
        EXPECT_EQ(a.moves, b.moves) << number;
    }
}

TEST(Generator, OtherSeedOtherLevel) {
    EXPECT_NE(format_level(9, generate_level(5, 9).level),
              format_level(9, generate_level(6, 9).level));
}

TEST(Generator, LevelsKeepTheRulesAndComeWithASolution) {
    for (int number : {1, 4, 7, 12, 21}) {
        const Generated g = generate_level(11, number);
        const std::string file = format_level(number, g.level);
        const Block block = find_block(split_lines(file), number);
        const auto problems = layout_problems(block, parse_block(block));
        EXPECT_TRUE(problems.empty()) << number << ": " << levels::describe(problems.front());
        const Replay r = replay(g.level, g.moves);
        EXPECT_TRUE(r.valid) << number << ": " << r.error;
        EXPECT_TRUE(r.solved && !r.solved_early) << number;
        EXPECT_EQ(r.pushes, g.pushes) << number;
        EXPECT_EQ(r.switches, g.switches) << number;
        if (number > kLastEasyLevel) {
            EXPECT_EQ(one_at_a_time(g.level, 1'000'000).verdict, Verdict::no) << number;
        }
    }
}

// Made in stages or all at once, on one thread or four, the levels are the same bytes;
// and no two of them share a room.
TEST(Generator, StagesAndThreadsGiveTheSameLevels) {
    std::vector<Generated> whole, staged;
    generate_range(3, 1, 12, 1, whole);
    generate_range(3, 1, 5, 4, staged);
    generate_range(3, 6, 12, 4, staged);
    ASSERT_EQ(whole.size(), 12u);
    ASSERT_EQ(staged.size(), 12u);
    for (int n = 1; n <= 12; ++n) {
        EXPECT_EQ(format_level(n, whole[n - 1].level), format_level(n, staged[n - 1].level)) << n;
        EXPECT_EQ(whole[n - 1].moves, staged[n - 1].moves) << n;
        for (int m = 1; m < n; ++m)
            EXPECT_LT(room_overlap(whole[m - 1].level, whole[n - 1].level), 0.9) << m << " " << n;
    }
}

}  // namespace
