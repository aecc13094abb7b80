// The forward solver against hand-made levels and against the generator's backward
// search, which finds the fewest pushes of a start by a different route.
#include "tools/levels/solver.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/levels/level_rows.h"
#include "tools/levels/level_file.h"
#include "tools/levels/reverse_search.h"
#include "tools/levels/room.h"

namespace {

using namespace levels;

using levels_test::level_from;

SolveLimits generous() {
    SolveLimits limits;
    limits.max_seconds = 1e9;
    limits.max_states = 2'000'000;
    return limits;
}

struct KnownCase {
    const char* name;
    const char* rows;
    int fewest;  // -1: no solution
};
// A case prints as its name.
void PrintTo(const KnownCase& c, std::ostream* os) {
    *os << c.name;
}

const KnownCase known[] = {
    // Right twice, then down from above.
    {"corner_turn", "1111111\n1900001\n1060001\n1000701\n1111111\n", 3},
    // The player stands between the coins and pushes one each way.
    {"two_coins_two_ways", "1111111\n1760671\n1009001\n1111111\n", 2},
    {"down_along_the_wall", "111111\n100001\n169001\n100001\n170001\n111111\n", 2},
    {"coin_in_a_corner", "11111\n16001\n10901\n10071\n11111\n", -1},
    // The right coin can only go left once the left one has gone down.
    {"one_coin_makes_way", "111111\n190001\n106601\n177111\n111111\n", 4},
};

class KnownLevels : public ::testing::TestWithParam<KnownCase> {};

TEST_P(KnownLevels, FewestPushes) {
    const KnownCase& c = GetParam();
    const Level level = level_from(c.rows);
    const SolveResult r = solve(level, generous());
    if (c.fewest < 0) {
        EXPECT_FALSE(r.found);
        EXPECT_TRUE(r.impossible);
        return;
    }
    ASSERT_TRUE(r.found);
    EXPECT_TRUE(r.optimal);
    EXPECT_EQ(static_cast<int>(r.pushes.size()), c.fewest);
    const Replay play = replay(level, spell_moves(level, r.pushes));
    EXPECT_TRUE(play.valid) << play.error;
    EXPECT_TRUE(play.solved);
    EXPECT_EQ(play.pushes, c.fewest);
}

INSTANTIATE_TEST_SUITE_P(Levels, KnownLevels, ::testing::ValuesIn(known),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Solver, StopsAtItsStateBudget) {
    const Level level = level_from("1111111\n1900001\n1060001\n1000701\n1111111\n");
    SolveLimits tight = generous();
    tight.max_states = 1;
    const SolveResult r = solve(level, tight);
    EXPECT_FALSE(r.found);
    EXPECT_FALSE(r.impossible) << "a search cut short proves nothing";
}

// Rooms of two and three coins: the backward search's depth of the start it picks is
// the fewest pushes, and the forward solver must find exactly that many.
TEST(Solver, AgreesWithTheBackwardSearch) {
    int compared = 0;
    for (uint64_t seed = 1; compared < 12 && seed < 200; ++seed) {
        Rng rng(seed);
        RoomPlan plan;
        plan.across = 2 + static_cast<int>(seed % 2);
        plan.down = 2;
        Level room;
        std::vector<int> floor;
        if (!make_room(rng, plan, room, floor)) continue;
        const int coins = 2 + static_cast<int>(seed % 2);
        if (static_cast<int>(floor.size()) < coins * 4) continue;
        for (int k = 0; k < coins; ++k) room.base[floor[(k * 7 + seed) % floor.size()]] = 1;
        PullPlan pulls;
        pulls.max_states = 5'000'000;
        pulls.switch_weight = 0;  // the deepest start
        pulls.keep = 1;
        const std::vector<Start> starts = pulled_starts(room, Start{}, pulls, rng);
        if (starts.empty()) continue;
        const Start& start = starts[0];
        ASSERT_TRUE(start.exact);
        Level level = room;
        level.coins = start.coins;
        level.player = start.player;
        const SolveResult r = solve(level, generous());
        ASSERT_TRUE(r.found) << "seed " << seed;
        EXPECT_EQ(r.pushes.size(), start.pushes.size()) << "seed " << seed;
        const Replay back = replay(level, spell_moves(level, start.pushes));
        EXPECT_TRUE(back.valid && back.solved) << "seed " << seed << ": " << back.error;
        EXPECT_EQ(back.switches, start.switches) << "seed " << seed;
        ++compared;
    }
    EXPECT_EQ(compared, 12);
}

struct ReplayCase {
    const char* name;
    const char* moves;
    bool valid;
    bool solved;
};
// A case prints as its name.
void PrintTo(const ReplayCase& c, std::ostream* os) {
    *os << c.name;
}

// Player at column 3 of the middle row, the coin beside it at 4, the base at 6.
const ReplayCase replays[] = {
    {"push_twice", "RR", true, true},
    {"step_back_first", "lrRR", true, true},
    {"push_written_as_walk", "rR", false, false},
    {"walk_written_as_push", "dR", false, false},
    {"into_a_wall", "ll", false, false},
    {"short_of_the_base", "R", true, false},
    {"against_the_wall_is_blocked", "RRRR", false, false},
    {"not_a_letter", "Rx", false, false},
};

class Replays : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(Replays, FollowTheGameRules) {
    const ReplayCase& c = GetParam();
    const Level level = level_from("11111111\n10000001\n10960701\n10000001\n11111111\n");
    const Replay r = replay(level, c.moves);
    EXPECT_EQ(r.valid, c.valid) << r.error;
    if (c.valid) {
        EXPECT_EQ(r.solved, c.solved);
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, Replays, ::testing::ValuesIn(replays),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Replays, SolvedBeforeTheEndIsSeen) {
    const Level level = level_from("11111111\n10000001\n10960701\n10000001\n11111111\n");
    const Replay r = replay(level, "RRl");
    EXPECT_TRUE(r.valid);
    EXPECT_TRUE(r.solved_early);
}

}  // namespace
