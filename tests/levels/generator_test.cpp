// The generator: the same seed gives the same level, and what it makes keeps the rules
// and comes with a solution.
#include "tools/levels/generator.h"

#include <gtest/gtest.h>

#include "tools/levels/level_file.h"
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
    for (int number : {1, 4, 12, 21}) {
        const Generated g = generate_level(11, number);
        const std::string file = format_level(number, g.level);
        const Block block = find_block(split_lines(file), number);
        const auto problems = layout_problems(block, parse_block(block));
        EXPECT_TRUE(problems.empty()) << number << ": " << levels::describe(problems.front());
        const Replay r = replay(g.level, g.moves);
        EXPECT_TRUE(r.valid) << number << ": " << r.error;
        EXPECT_TRUE(r.solved && !r.solved_early) << number;
        EXPECT_EQ(r.pushes, g.pushes) << number;
    }
}

}  // namespace
