#include "game/key_states.h"

#include <gtest/gtest.h>

#include "engine/arrays.h"
#include "engine/show_frame.h"
#include "game/state.h"
#include "tests/game/support.h"
#include "tests/support/headless.h"
#include "tests/support/program_end.h"
#include "tests/support/temp_folder.h"

namespace {

using test_support::program_end_of;

TEST(KeyStates, PressedHeldReleasedUp) {
    test_support::TempFolder folder;
    game::init_game_globals();
    test_support::start_headless(
        "press LEFT\n"
        "frames 1\n"
        "frames 1\n"
        "release LEFT\n"
        "press B\n"
        "frames 1\n"
        "release B\n"
        "press Y\n"
        "ms 5\n"
        "release Y\n"
        "frames 1\n");

    // Each row: the states of left (203), B (32), its second code 45, and Y (17)
    // after one update; a frame is shown between two updates except before the last.
    struct Row {
        double left, b, b_alias, y;
        bool frame_after;
    };
    const Row rows[] = {
        {2, 0, 0, 0, true},     // a key already down at the first update reads 2
        {1, 0, 0, 0, true},     // held
        {-1, 2, 2, 0, true},    // released, pressed
        {0, -1, -1, 0, false},  // Y went down and up within the frame: never seen
        {0, 0, 0, 0, false},
    };
    int n = 0;
    for (const Row& r : rows) {
        EXPECT_EQ(game::update_key_states(), 0);
        EXPECT_EQ(game::key_state(203), r.left) << "update " << n;
        EXPECT_EQ(game::key_state(32), r.b) << "update " << n;
        EXPECT_EQ(game::key_state(45), r.b_alias) << "update " << n;
        EXPECT_EQ(game::key_state(17), r.y) << "update " << n;
        EXPECT_EQ(game::key_state(205), 0) << "update " << n;
        if (r.frame_after) engine::show_frame();
        ++n;
    }
    EXPECT_EQ(engine::array_dimension(game::key_held, 0), 256);
    EXPECT_EQ(engine::array_dimension(game::key_states, 0), 256);
    EXPECT_EQ(game::key_state(255), 0);
}

TEST(KeyStates, OutsideTheArraysEndsTheProgram) {
    test_support::TempFolder folder;
    game::init_game_globals();
    auto before = program_end_of([] { game::key_state(30); });
    ASSERT_NE(before.code, test_support::not_ended);
    EXPECT_EQ(before.code, 8);

    test_support::start_headless("frames 1\n");
    game::update_key_states();
    for (double code : {256.0, -1.0}) {
        auto end = program_end_of([&] { game::key_state(code); });
        ASSERT_NE(end.code, test_support::not_ended) << code;
        EXPECT_EQ(end.code, 9);
        EXPECT_NE(end.detail.find("key_states"), std::string::npos) << end.detail;
    }
    // A fraction is truncated toward zero: 255.9 is 255.
    EXPECT_EQ(program_end_of([] { game::key_state(255.9); }).code, test_support::not_ended);
}

}  // namespace
