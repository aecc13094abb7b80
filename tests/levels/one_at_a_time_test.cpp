// The one-at-a-time search: its "yes" comes with runs that replay as a solution, one coin
// after the other; its "no" is complete, and holds for levels that are solvable by
// planning; a budget too small leaves the question open.
#include "tools/levels/one_at_a_time.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/levels/level_rows.h"
#include "tools/levels/level_file.h"
#include "tools/levels/solver.h"

namespace {

using namespace levels;

using levels_test::level_from;

struct OrderCase {
    const char* name;
    const char* rows;
    Verdict verdict;
    bool solvable;
};
// A case prints as its name.
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

const OrderCase orders[] = {
    {"corner_turn", "1111111\n1900001\n1060001\n1000701\n1111111\n", Verdict::yes, true},
    {"two_coins_two_ways", "1111111\n1760671\n1009001\n1111111\n", Verdict::yes, true},
    // The right coin can only go left once the left one has gone down.
    {"one_coin_makes_way", "111111\n190001\n106601\n177111\n111111\n", Verdict::yes, true},
    {"coin_in_a_corner", "11111\n16001\n10901\n10071\n11111\n", Verdict::no, false},
    // The lower coin has to step aside for the middle one before either goes home.
    {"a_coin_waits", "11111111\n10000771\n10101101\n10060001\n11101611\n  10901\n  11111\n",
     Verdict::no, true},
};

class Orders : public ::testing::TestWithParam<OrderCase> {};

TEST_P(Orders, VerdictAndItsProof) {
    const OrderCase& c = GetParam();
    const Level level = level_from(c.rows);
    const OneAtATime r = one_at_a_time(level, 100'000);
    EXPECT_EQ(verdict_name(r.verdict), std::string(verdict_name(c.verdict)));
    SolveLimits limits;
    limits.max_seconds = 1e9;
    EXPECT_EQ(solve(level, limits).found, c.solvable);
    if (r.verdict != Verdict::yes) return;
    // The runs replay as a solution, and each coin moves in one run only.
    const Replay play = replay(level, spell_moves(level, r.pushes));
    EXPECT_TRUE(play.valid && play.solved) << play.error;
    EXPECT_LT(play.switches, static_cast<int>(level.coins.size()));
}

INSTANTIATE_TEST_SUITE_P(Levels, Orders, ::testing::ValuesIn(orders),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OneAtATime, ASmallBudgetLeavesItUndecided) {
    const Level level = level_from(orders[4].rows);
    const OneAtATime r = one_at_a_time(level, 1);
    EXPECT_EQ(r.verdict, Verdict::undecided);
    EXPECT_TRUE(r.pushes.empty());
}

TEST(OneAtATime, NoPlayerNoVerdict) {
    Level level = level_from(orders[0].rows);
    level.player = -1;
    EXPECT_EQ(one_at_a_time(level, 100).verdict, Verdict::undecided);
}

}  // namespace
