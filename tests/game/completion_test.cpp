#include "game/completion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state.h"
#include "tests/game/support.h"

namespace {

struct CompletionCase {
    const char* name;
    std::vector<std::string> board;  // '+' a coin on a base, '$' a coin on floor
    double flag_before;
    double flag_after;
};

const CompletionCase completion_cases[] = {
    {"no_coins_is_solved_at_once", {"", ".#@#"}, 0, 1},
    {"every_coin_on_a_base", {"", ".#+@+#"}, 0, 1},
    {"more_bases_than_coins", {"", ".#+**@#", ".#*+*.#"}, 0, 1},
    {"one_coin_off_its_base", {"", ".#+$*@#"}, 0, 0},
    {"no_coin_on_a_base", {"", ".#$*@#"}, 0, 0},
    {"the_test_never_clears_the_flag", {"", ".#$*@#"}, 1, 1},
};

class CompletionTable : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(CompletionTable, RaisesTheFlagWhenEveryCoinStandsOnABase) {
    const CompletionCase& c = GetParam();
    test_support::prepare_level_state();
    test_support::set_board_picture(c.board);
    game::level_complete = c.flag_before;
    game::check_level_complete();
    EXPECT_EQ(game::level_complete, c.flag_after);
}

INSTANTIATE_TEST_SUITE_P(Boards, CompletionTable, ::testing::ValuesIn(completion_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Only coins 1 to coin_count are looked at: entry 0, and the entries above that an
// earlier level left, never count.
TEST(Completion, OnlyTheCoinsOfTheLevelCount) {
    test_support::prepare_level_state();
    // Both coins on bases; coin 2 is an earlier level's, and counted it would be one too many.
    test_support::set_board_picture({"", ".#++*@#"});
    game::coin_count = 1;
    game::check_level_complete();
    EXPECT_EQ(game::level_complete, 1);

    // Coin 2 off its base; entry 0 on the free base at (4, 1) would make up for it.
    test_support::prepare_level_state();
    test_support::set_board_picture({"", ".#+$*@#"});
    game::coins.at(0) = {4, 1};
    game::check_level_complete();
    EXPECT_EQ(game::level_complete, 0);
}

}  // namespace
