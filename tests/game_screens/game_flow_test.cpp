// The screens and save/load as the game loop calls them, frame by frame.
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/arrays.h"
#include "engine/program.h"
#include "game/run_game.h"
#include "game/save_load.h"
#include "game/state.h"
#include "gtest/gtest.h"
#include "screen_harness.h"
#include "tests/support/headless.h"
#include "tests/support/program_end.h"
#include "tests/support/temp_folder.h"

namespace {

using test_support::TempFolder;

// Level 1: one step right, then the push that solves it. Level 3 is solved by one
// push to the right.
const char* const level_fixture =
    "1\n"
    "111111\n"
    "190671\n"
    "111111\n"
    "~\n"
    "2\n"
    "111111\n"
    "196071\n"
    "111111\n"
    "~\n"
    "3\n"
    "11111\n"
    "19671\n"
    "11111\n"
    "~\n";

const long long K = static_cast<long long>(game::save_mask_offset);

std::map<std::string, long long> saved_values() {
    std::ifstream in("tovrak.sav", std::ios::binary);
    std::map<std::string, long long> values;
    for (std::string line; std::getline(in, line);) {
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos) values[line.substr(0, eq)] = std::stoll(line.substr(eq + 1));
    }
    return values;
}

class GameFlow : public testing::Test {
  protected:
    // The state the start-up and a new game's reset leave, with a level count of 3.
    void start(const std::string& script) {
        std::ofstream("tovrak.dat") << level_fixture;
        game::init_game_globals();
        test_support::start_headless(script);
        game::define_constants();
        game::level_total = 3;
        game::level_file = "tovrak.dat";
        engine::dim_text_array(game::level_rows, 20);
        engine::dim_number_array(game::board, 22, 20);
        game::dim_coin_array(game::coins, 40);
        game::first_load_pending = 1;
        game::in_game = 1;
    }
    // Runs n game frames; false when the script ended the program first.
    bool frames(int n) {
        const auto run = [n] {
            for (int k = 0; k < n; ++k) game::run_game_frame();
        };
        return test_support::program_end_of(run).code == test_support::not_ended;
    }
    TempFolder folder;
};

// The player stands at column 2 of row 1 in every fixture level.
TEST_F(GameFlow, TheBThatClosesTheControlsScreenUndoesNothing) {
    start(
        "frames 1\npress RIGHT\nframes 1\nrelease RIGHT\n"  // frame 2: one step right
        "frames 1\npress A\n"                               // frame 4: the controls screen
        "ms 300\npress B\nms 300\nrelease B\nrelease A\n"
        "frames 2\npress B\nframes 1\nrelease B\n"  // frame 7 (after the screen's own): undo
        "ms 100000\n");
    ASSERT_TRUE(frames(5));
    EXPECT_EQ(game::play_state.player_x, 3);
    EXPECT_EQ(game::play_state.steps, 1);
    ASSERT_TRUE(frames(3));
    EXPECT_EQ(game::play_state.player_x, 2);
}

TEST_F(GameFlow, SaveAndLoadInOneFrameStartTheLevelAfresh) {
    start(
        "frames 1\npress RIGHT\nframes 1\nrelease RIGHT\nframes 1\npress X Y\nframes 1\n"
        "release X Y\nms 100000\n");
    ASSERT_TRUE(frames(3));
    game::play_state.score = 650;
    ASSERT_TRUE(frames(1));  // frame 4: save, then load
    EXPECT_EQ(game::restart_requested, 1);
    EXPECT_EQ(game::play_state.player_x, 3);
    const auto values = saved_values();
    EXPECT_EQ(values.at("IoNo") - values.at("IoOo"), 1);
    ASSERT_TRUE(frames(1));  // frame 5: the level again from its start
    EXPECT_EQ(game::restart_requested, 0);
    EXPECT_EQ(game::current_level, 1);
    EXPECT_EQ(game::play_state.shown_level, 1);
    EXPECT_EQ(game::play_state.score, 650);
    EXPECT_EQ(game::play_state.steps, 0);
    EXPECT_EQ(game::play_state.player_x, 2);
}

TEST_F(GameFlow, ALoadInTheSolvingFrameIsPlayedOnceThenPassedOver) {
    // A save of level 2 with a score of 300 (both masks 0).
    std::ofstream("tovrak.sav", std::ios::binary)
        << "[sezione]\r\nIoLo=" << K << "\r\nIoNo=" << 2 + K << "\r\nIoOo=" << K
        << "\r\nIoSi=" << 300 + K << "\r\n";
    start(
        "frames 1\npress RIGHT\nframes 1\nrelease RIGHT\n"  // frame 2 walks
        "frames 1\npress RIGHT\nframes 1\nrelease RIGHT\n"  // frame 4 pushes
        "press Y\nframes 1\nrelease Y\n"                    // frame 5: solved, and the load
        "ms 300\npress B\nms 300\nrelease B\n"              // the results screen in frame 7
        "ms 100000\n");
    ASSERT_TRUE(frames(5));
    EXPECT_EQ(game::level_complete, 1);
    EXPECT_EQ(game::current_level, 2);
    EXPECT_EQ(game::restart_requested, 1);
    ASSERT_TRUE(frames(1));  // frame 6: level 2 from its start
    EXPECT_EQ(game::current_level, 2);
    EXPECT_EQ(game::play_state.player_x, 2);
    EXPECT_EQ(game::level_complete, 1);
    ASSERT_TRUE(frames(1));  // frame 7: results for level 2, then level 3
    EXPECT_EQ(game::current_level, 3);
    EXPECT_EQ(game::play_state.score, 300 + 1000 + 100);
    EXPECT_EQ(game::level_complete, 0);
}

TEST_F(GameFlow, ABadLoadInTheMiddleOfALevelKeepsPlaying) {
    std::ofstream("tovrak.sav", std::ios::binary) << "[sezione]\r\nIoLo=abc\r\n";
    start(
        "frames 1\npress RIGHT\nframes 1\nrelease RIGHT\nframes 1\npress Y\nframes 1\n"
        "release Y\nms 100000\n");
    ASSERT_TRUE(frames(5));
    EXPECT_EQ(game::current_level, 1);
    EXPECT_EQ(game::play_state.player_x, 3);
    EXPECT_EQ(game::play_state.steps, 1);
    EXPECT_EQ(game::restart_requested, 0);
}

TEST_F(GameFlow, TheLastLevelLeadsToTheFinalScreenAndOneMoreFrame) {
    start(
        "frames 1\npress RIGHT\nframes 1\nrelease RIGHT\n"  // frame 2 solves level 3
        "frames 1\npress X\n"                               // held from frame 4 on
        "ms 300\npress B\nms 300\nrelease B\nrelease X\n"   // the final screen's B
        "ms 100000\n");
    game::current_level = 2;  // the first level change loads level 3
    game::play_state.score = 4321;
    ASSERT_TRUE(frames(3));
    EXPECT_EQ(game::current_level, 3);
    EXPECT_EQ(game::level_complete, 1);
    ASSERT_TRUE(frames(1));  // frame 4: the final screen, then that frame's own draw
    EXPECT_EQ(game::in_game, 0);
    EXPECT_EQ(game::current_level, 4);
    EXPECT_EQ(game::play_state.shown_level, 4);
    EXPECT_EQ(game::play_state.score, 4321);
    EXPECT_EQ(engine::array_dimension(game::falling_coins, 0), 150);
    // X in that frame saved the level number one past the last.
    const auto values = saved_values();
    EXPECT_EQ(values.at("IoNo") - values.at("IoOo"), 4);
    EXPECT_EQ(values.at("IoSi") - (values.at("IoLo") - values.at("IoOo")), 4321 + K);
}

// The whole program from the splash: how the splash and the title hand over.
int run_whole_game(const std::string& script) {
    std::ofstream("tovrak.dat") << level_fixture;
    game::init_game_globals();
    test_support::start_headless(script);
    return test_support::program_end_of(game::run_game).code;
}

TEST_F(GameFlow, AOnTheTitleEndsTheProgramWithoutAGame) {
    EXPECT_EQ(run_whole_game("press B\nms 200\nrelease B\nframes 3\npress A\nms 200\n"
                             "release A\nms 100000\n"),
              0);
    EXPECT_EQ(test_support::frames_presented(), 1 + 3);
    EXPECT_EQ(game::app_running, 0);
    EXPECT_EQ(game::in_game, 0);
    EXPECT_EQ(game::current_level, 0);
}

TEST_F(GameFlow, StartInAGameLeadsBackToTheTitle) {
    EXPECT_EQ(run_whole_game("press B\nms 200\nrelease B\n"            // splash
                             "frames 2\npress B\nms 200\nrelease B\n"  // title: play
                             "frames 4\npress START\nframes 1\nrelease START\n"
                             "frames 2\npress A\nms 200\nrelease A\nms 100000\n"),
              0);
    // The splash, two title frames, five game frames and two frames of the new title.
    EXPECT_EQ(test_support::frames_presented(), 1 + 2 + 5 + 2);
    EXPECT_EQ(game::current_level, 0);
    EXPECT_EQ(game::app_running, 0);
}

}  // namespace
