/*
 * Checks that resetting the game globals clears both plain values and arrays, and that array
 * access outside the bounds ends the program with an error code. Accesses expected to fail run
 * inside program_end_of, which hands back the code and detail, so one test can try several.
 */
#include "game/state.h"

#include <gtest/gtest.h>

#include "engine/arrays.h"
#include "tests/game/support.h"
#include "tests/support/program_end.h"

namespace {

using test_support::program_end_of;

TEST(GameState, InitGivesProgramStartValues) {
    // Dimensions the arrays first; otherwise the code 8 expected below would not show that
    // init_game_globals had undone anything.
    test_support::prepare_level_state();
    game::define_constants();
    game::current_level = 5;
    game::restart_requested = 1;
    game::play_state.score = 1100;
    game::level_marker = "5";
    game::coin_array_at(game::coins, 3).x = 4;

    game::init_game_globals();

    EXPECT_EQ(game::current_level, 0);
    EXPECT_EQ(game::restart_requested, 0);
    EXPECT_EQ(game::play_state.score, 0);
    EXPECT_EQ(game::button_a, 0);
    EXPECT_TRUE(game::level_marker.empty());
    EXPECT_TRUE(game::level_file.empty());
    // Every array is back to "never dimensioned".
    const std::function<void()> accesses[] = {
        [] { engine::number_array_at(game::board, 0, 0); },
        [] { engine::text_array_at(game::level_rows, 0); },
        [] { game::coin_array_at(game::coins, 1); },
        [] { engine::number_array_at(game::key_states, 0); },
    };
    for (const auto& access : accesses) {
        // Code 8 means the array has no dimensions, as against 9 for an index outside them.
        auto end = program_end_of(access);
        ASSERT_NE(end.code, test_support::not_ended);
        EXPECT_EQ(end.code, 8);
    }
}

// 40 entries: coins 1..39 are usable, index 40 and -1 end the program with 9.
TEST(GameState, CoinArrayBounds) {
    test_support::prepare_level_state();
    EXPECT_EQ(program_end_of([] { game::coin_array_at(game::coins, 39); }).code,
              test_support::not_ended);
    // 39.9 is accepted although 40 is not, so a fractional index is not rounded up.
    EXPECT_EQ(program_end_of([] { game::coin_array_at(game::coins, 39.9); }).code,
              test_support::not_ended);
    for (double index : {40.0, -1.0}) {
        auto end = program_end_of([&] { game::coin_array_at(game::coins, index); });
        // Stops here if the access went through, since the code and detail would then say nothing.
        ASSERT_NE(end.code, test_support::not_ended) << index;
        EXPECT_EQ(end.code, 9);
        EXPECT_NE(end.detail.find("coins"), std::string::npos) << end.detail;
    }
    // Board column 22 is outside, not the next row.
    auto end = program_end_of([] { engine::number_array_at(game::board, 22, 0); });
    ASSERT_NE(end.code, test_support::not_ended);
    EXPECT_EQ(end.code, 9);
}

}  // namespace
