// Every shipped solution, played through the game's own loader, move rules and
// completion test, solves its level on its last step and not before.
#include "tests/levels/shipped_solutions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/arrays.h"
#include "game/completion.h"
#include "game/level_loader.h"
#include "game/moves.h"
#include "game/state.h"

namespace {

using levels_test::shipped_solutions;

// The game's state as the start-up leaves it, working in the folder of the shipped file.
void start_like_the_game(int level) {
    // This lets the bare file name below be found. The change lasts for the whole process, so
    // later tests run in this folder too.
    std::filesystem::current_path(TOVRAK_DATA_FOLDER);
    game::init_game_globals();
    game::define_constants();
    game::level_file = "tovrak.dat";
    engine::dim_text_array(game::level_rows, 20);
    engine::dim_number_array(game::board, 22, 20);
    game::dim_coin_array(game::coins, 40);
    game::current_level = level;
    // Cleared before loading, so a positive count afterwards speaks for this level and not for one
    // loaded earlier.
    game::coin_count = 0;
    game::load_level();
}

// A snapshot of the coins' cells in index order, counted from 1. Comparing two of them shows
// whether a step moved a coin.
std::string coin_cells() {
    std::string out;
    for (int k = 1; k <= static_cast<int>(game::coin_count); ++k) {
        const game::coin& c = game::coin_array_at(game::coins, k);
        out += std::to_string(static_cast<int>(c.x)) + "," + std::to_string(static_cast<int>(c.y)) +
               " ";
    }
    return out;
}

TEST(ShippedSolutions, OneForEachOfTheHundredLevels) {
    const auto solutions = shipped_solutions();
    // The keys are distinct whole numbers, so 100 of them with 1 lowest and 100 highest leave no
    // level out. This check also guards the two reads below.
    ASSERT_EQ(solutions.size(), 100u);
    EXPECT_EQ(solutions.begin()->first, 1);
    EXPECT_EQ(solutions.rbegin()->first, 100);
}

class ShippedLevel : public ::testing::TestWithParam<int> {};

// Letters give the direction, and a capital marks a push: 'R' must go right and move a coin, 'r'
// must go right and move none.
TEST_P(ShippedLevel, SolutionSolvesItOnTheLastStep) {
    const int level = GetParam();
    const auto solutions = shipped_solutions();
    ASSERT_TRUE(solutions.count(level)) << "no solution for level " << level;
    const std::string& moves = solutions.at(level);
    ASSERT_FALSE(moves.empty());

    start_like_the_game(level);
    ASSERT_GT(game::coin_count, 0) << "level " << level << " did not load";
    // The flag is read only after a fresh completion test, here and after each step.
    game::check_level_complete();
    ASSERT_EQ(game::level_complete, 0) << "solved before the first step";

    for (size_t k = 0; k < moves.size(); ++k) {
        const char letter = moves[k];
        // The cast matters because tolower is undefined for negative values, which a plain char
        // can hold.
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        const int dx = lower == 'l' ? -1 : lower == 'r' ? 1 : 0;
        // Rows count downward, so 'd' adds one to y.
        const int dy = lower == 'u' ? -1 : lower == 'd' ? 1 : 0;
        ASSERT_TRUE(dx != 0 || dy != 0) << "move " << k + 1 << " is not a direction";
        const double steps_before = game::play_state.steps;
        const std::string coins_before = coin_cells();
        game::try_move(dx, dy);
        // An accepted move adds exactly one step; an unchanged counter means the move was blocked.
        ASSERT_EQ(game::play_state.steps, steps_before + 1) << "move " << k + 1 << " was blocked";
        const bool pushed = coin_cells() != coins_before;
        ASSERT_EQ(pushed, letter != lower) << "move " << k + 1 << " '" << letter << "'";
        game::check_level_complete();
        // The last move is left out, since it is the one that must solve the level.
        if (k + 1 < moves.size()) {
            ASSERT_EQ(game::level_complete, 0) << "solved early, after move " << k + 1;
        }
    }
    EXPECT_EQ(game::level_complete, 1);
    // Each move added one, so this total also shows that the counter began at zero.
    EXPECT_EQ(game::play_state.steps, static_cast<double>(moves.size()));
}

// The end of the range is not included, so this runs levels 1 to 100.
INSTANTIATE_TEST_SUITE_P(AllLevels, ShippedLevel, ::testing::Range(1, 101));

}  // namespace
