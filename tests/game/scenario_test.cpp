// Whole games through the headless backend: the real start-up, splash and title,
// driven by an input script, with the state and the frames checked afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/detail/png_decode.h"
#include "engine/engine_start.h"
#include "engine/program.h"
#include "engine/screen.h"
#include "game/run_game.h"
#include "game/state.h"
#include "tests/game/support.h"
#include "tests/support/headless.h"
#include "tests/support/pixels.h"
#include "tests/support/png_files.h"
#include "tests/support/program_end.h"
#include "tests/support/temp_folder.h"

namespace {

// The pictures are opaque: the colour constants are without alpha.
constexpr std::uint32_t opaque = 0xFF000000u;

using test_support::rgb_at;
using test_support::TempFolder;
using test_support::text_mismatch;

constexpr std::uint32_t wall = 0xAA0000, coin = 0xDDDD00, player = 0x0000CC;

// Solved by one push to the right.
const std::string one_push_level =
    "1\n1111111\n1000001\n1096701\n1000001\n1111111\n~\n"
    "2\n1111111\n1960071\n1111111\n~\n";
// One push to the right leaves the coin short of its base.
const std::string long_level = "1\n11111111\n10000001\n10960071\n10000001\n11111111\n~\n";

// Splash, then B on the title; the script goes on once the first game frame is shown.
const std::string boot =
    "frames 1\npress B\nms 100\nrelease B\n"
    "frames 1\npress B\nms 100\nrelease B\n"
    "frames 1\n";

struct GameRun {
    engine::ProgramEnd end{test_support::not_ended, ""};
    std::vector<std::string> crcs;  // one per presented frame
};

GameRun play(const TempFolder& folder, const std::optional<std::string>& levels,
             const std::string& script) {
    game::init_game_globals();
    if (levels) folder.write("tovrak.dat", *levels);
    test_support::write_solid_png("grafica/muro13.png", 13, 13, opaque | wall);
    test_support::write_solid_png("grafica/soldoe.png", 13, 13, opaque | coin);
    test_support::write_solid_png("grafica/omino13.png", 13, 13, opaque | player);
    test_support::HeadlessRun headless(folder.path());
    headless.write_script(script);

    GameRun run;
    run.end = test_support::program_end_of([&] {
        engine::engine_start("tovrak ", "Tovrak", headless.platform());
        game::run_game();
    });
    engine::remove_backend();  // closes the frames log
    run.crcs = headless.frame_crcs();
    return run;
}

void expect_clean_end(const GameRun& run) {
    ASSERT_NE(run.end.code, test_support::not_ended) << "run_game returned";
    EXPECT_EQ(run.end.code, 0) << run.end.detail;
}

std::uint32_t cell_colour(int x, int y) {
    return rgb_at(engine::presented_frame(), 13 * x - 13 + 6, 13 * y - 13 + 6);
}

TEST(WholeGame, FirstLevelLoadsWithoutAResultsScreen) {
    TempFolder folder;
    const GameRun run = play(folder, one_push_level, boot + "end\n");
    expect_clean_end(run);
    EXPECT_EQ(run.crcs.size(), 3u);  // splash, title, the first game frame
    EXPECT_EQ(game::current_level, 1);
    EXPECT_EQ(game::play_state.shown_level, 1);
    EXPECT_EQ(game::play_state.score, 0);
    EXPECT_EQ(game::level_complete, 0);
    EXPECT_EQ(game::first_load_pending, 0);

    EXPECT_EQ(cell_colour(1, 1), wall);
    EXPECT_EQ(cell_colour(2, 2), 0u);
    EXPECT_EQ(cell_colour(3, 3), player);
    EXPECT_EQ(cell_colour(4, 3), coin);
    const auto& f = engine::presented_frame();
    EXPECT_EQ(text_mismatch(f, " Level ", 261, 50, 0), "");
    EXPECT_EQ(text_mismatch(f, "  1", 273, 66, 0), "");
    EXPECT_EQ(text_mismatch(f, "   0", 270, 102, 0), "");
    EXPECT_EQ(text_mismatch(f, "    0", 270, 138, 0), "");
    EXPECT_EQ(text_mismatch(f, "Press A for Game Controls!", 32, 223, 0), "");
}

// The restart comes first and shows the level afresh for one frame; the level
// change that was due follows, scored with the full step bonus.
TEST(WholeGame, SelectInThePassThatSolvedTheLevel) {
    TempFolder folder;
    const GameRun run = play(folder, one_push_level,
                             boot +
                                 "press RIGHT\nframes 1\n"                  // frame 2: the push
                                 "release RIGHT\npress SELECT\nframes 1\n"  // frame 3: solved
                                 "release SELECT\nframes 1\n"               // frame 4: restarted
                                 "frames 1\n"                               // the results screen
                                 "press B\nms 100\nrelease B\nframes 1\nend\n");
    expect_clean_end(run);
    ASSERT_EQ(run.crcs.size(), 8u);
    EXPECT_EQ(run.crcs[5], run.crcs[2]) << "the restarted level looks as it did at its start";
    EXPECT_NE(run.crcs[4], run.crcs[2]);
    EXPECT_EQ(game::current_level, 2);
    EXPECT_EQ(game::play_state.score, 1100);
    EXPECT_EQ(game::play_state.steps, 0);
    EXPECT_EQ(game::level_complete, 0);
}

TEST(WholeGame, StartTogetherWithAMoveStillMovesThenEnds) {
    TempFolder folder;
    const GameRun run = play(folder, long_level,
                             boot +
                                 "press START RIGHT\nframes 1\n"             // frame 2
                                 "release START RIGHT\nframes 1\n"           // the title again
                                 "press A\nms 100\nrelease A\nframes 1\n");  // quit
    expect_clean_end(run);
    EXPECT_EQ(game::app_running, 0) << "the run should end through A on the title";
    EXPECT_EQ(run.crcs.size(), 5u);
    EXPECT_EQ(run.crcs[3], run.crcs[2]) << "the move's result is never shown";
    EXPECT_EQ(run.crcs[4], run.crcs[1]) << "the last frame is the title's first";
    // The push was made; the title's new game then reset the steps alone.
    EXPECT_EQ(game::play_state.player_x, 4);
    EXPECT_EQ(game::coins.at(1).x, 5);
    EXPECT_EQ(game::play_state.steps, 0);
}

// Start held from one game through the title into the next reads as held, not
// pressed, in the new game's first frame, so that game goes on.
TEST(WholeGame, StartHeldIntoTheNextGameDoesNotEndIt) {
    TempFolder folder;
    const GameRun run = play(folder, long_level,
                             boot +
                                 "press START\nframes 2\n"  // frame 2 ends the game; the title
                                 "press B\nms 100\nrelease B\n"
                                 "frames 3\nend\n");
    expect_clean_end(run);
    EXPECT_EQ(run.crcs.size(), 8u);  // splash, title, 2 game frames, title, 3 game frames
    EXPECT_EQ(game::in_game, 1);
    EXPECT_EQ(game::current_level, 1);
}

struct DirectionsCase {
    const char* name;
    const char* controls;
    double x, y;
};

const DirectionsCase directions_cases[] = {
    {"left_before_up", "LEFT UP", 2, 3},       {"left_before_right", "RIGHT LEFT", 2, 3},
    {"right_before_down", "DOWN RIGHT", 4, 3}, {"up_before_down", "DOWN UP", 3, 2},
    {"single_held_direction", "DOWN", 3, 4},
};

class TwoDirections : public ::testing::TestWithParam<DirectionsCase> {};

// The controls are held for four frames: one move only.
TEST_P(TwoDirections, OneMoveAFrameAndNoneWhileHeld) {
    const DirectionsCase& c = GetParam();
    TempFolder folder;
    const GameRun run = play(
        folder, long_level,
        boot + "press " + c.controls + "\nframes 4\nrelease " + c.controls + "\nframes 2\nend\n");
    expect_clean_end(run);
    EXPECT_EQ(game::play_state.player_x, c.x);
    EXPECT_EQ(game::play_state.player_y, c.y);
    EXPECT_EQ(game::play_state.steps, 1);
}

INSTANTIATE_TEST_SUITE_P(Pairs, TwoDirections, ::testing::ValuesIn(directions_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A opens the controls screen first; the undo of the same frame follows it, and
// the B that closes the screen is not a second undo.
TEST(WholeGame, AAndBInOneFrame) {
    TempFolder folder;
    const GameRun run = play(folder, long_level,
                             boot +
                                 "press RIGHT\nframes 1\n"  // frame 2: the push
                                 "release RIGHT\npress A B\nframes 1\n"
                                 "frames 1\n"  // the controls screen
                                 "ms 50\nrelease A B\nframes 2\nend\n");
    expect_clean_end(run);
    EXPECT_EQ(run.crcs.size(), 8u);  // splash, title, 3 game frames, controls, 2 game frames
    EXPECT_EQ(game::play_state.player_x, 3);
    EXPECT_EQ(game::coins.at(1).x, 4);
    EXPECT_EQ(game::play_state.steps, 1);
}

TEST(WholeGame, BAndADirectionInOneFrameUndoFirst) {
    TempFolder folder;
    const GameRun run = play(folder, long_level,
                             boot +
                                 "press RIGHT\nframes 1\n"  // frame 2: the push
                                 "release RIGHT\npress B UP\nframes 1\n"
                                 "release B UP\nframes 1\nend\n");
    expect_clean_end(run);
    EXPECT_EQ(game::play_state.player_x, 3);
    EXPECT_EQ(game::play_state.player_y, 2);
    EXPECT_EQ(game::coins.at(1).x, 4);
    EXPECT_EQ(game::play_state.steps, 2);
}

// X is handled before Y: the save is written and read back at once, and the
// level starts afresh with the score kept.
TEST(WholeGame, SaveAndLoadInOneFrame) {
    TempFolder folder;
    const GameRun run = play(folder, long_level,
                             boot +
                                 "press RIGHT\nframes 1\n"  // frame 2: the push
                                 "release RIGHT\npress X Y\nframes 1\n"
                                 "release X Y\nframes 2\nend\n");
    expect_clean_end(run);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "tovrak.sav"));
    EXPECT_EQ(game::current_level, 1);
    EXPECT_EQ(game::play_state.shown_level, 1);
    EXPECT_EQ(game::play_state.score, 0);
    EXPECT_EQ(game::play_state.steps, 0);
    EXPECT_EQ(game::play_state.player_x, 3);
    EXPECT_EQ(game::coins.at(1).x, 4);
    EXPECT_EQ(game::level_complete, 0);
}

// Levels 1 to 99 are missing from the file, so each counts as solved at once and
// scores 1100 on its results screen; level 100 is solved by one push. The final
// screen then comes instead of a results screen, followed by one game frame.
TEST(WholeGame, AfterTheLastLevelTheFinalScreenAndOneMoreFrame) {
    TempFolder folder;
    std::string script = boot + "frames 1\npress B\nms 100\nrelease B\n";  // results of 1
    for (int level = 2; level <= 99; ++level) script += "frames 2\npress B\nms 100\nrelease B\n";
    script +=
        "frames 1\npress RIGHT\n"                 // level 100 shown
        "frames 1\nrelease RIGHT\n"               // the push
        "frames 2\npress B\nms 100\nrelease B\n"  // solved; the final screen's first frame
        "frames 1\nsnap after_final\n"            // the extra game frame
        "frames 1\npress A\nms 100\nrelease A\nframes 1\n";  // the title; quit
    const GameRun run =
        play(folder, "100\n1111111\n1000001\n1096701\n1000001\n1111111\n~\n", script);
    expect_clean_end(run);
    EXPECT_EQ(game::app_running, 0);
    EXPECT_EQ(game::coin_count, 0);
    // The title's new game has reset the counters since: the extra frame shows them.

    std::ifstream in(folder.path() / "snaps" / "after_final.png", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto frame =
        engine::decode_png(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(text_mismatch(*frame, "101", 273, 66, 0), "");
    EXPECT_EQ(text_mismatch(*frame, "108900", 270, 138, 0), "");
    auto colour = [&](int x, int y) { return rgb_at(*frame, 13 * x - 13 + 6, 13 * y - 13 + 6); };
    EXPECT_EQ(colour(1, 1), wall);
    EXPECT_EQ(colour(4, 3), player);
    EXPECT_EQ(colour(5, 3), 0u) << "no coin is drawn once coin_count is 0";
}

struct BadInputCase {
    const char* name;
    std::optional<std::string> levels;  // nothing: no level file
    std::string script_after_boot;
    int code;
    const char* detail_has;
};

const BadInputCase bad_input_cases[] = {
    {"missing_level_file", std::nullopt, "end\n", 3, "tovrak.dat could not be opened"},
    {"empty_level_file", "", "end\n", 3, "tovrak.dat"},
    {"block_of_twenty_rows", "1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n~\n",
     "end\n", 9, "level_rows index (20)"},
    {"forty_coins", "1\n66666666666666666666\n66666666666666666666\n~\n", "end\n", 9,
     "coins index (40)"},
    {"level_open_to_the_ring", "1\n906\n~\n",
     "press LEFT\nframes 1\nrelease LEFT\nframes 1\npress LEFT\nframes 1\nend\n", 9,
     "board index (-1, 1)"},
};

class BadInput : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(BadInput, EndsWithTheErrorCodeAndWhatFailed) {
    const BadInputCase& c = GetParam();
    TempFolder folder;
    const GameRun run = play(folder, c.levels, boot + c.script_after_boot);
    ASSERT_NE(run.end.code, test_support::not_ended);
    EXPECT_EQ(run.end.code, c.code) << run.end.detail;
    EXPECT_NE(run.end.detail.find(c.detail_has), std::string::npos) << run.end.detail;
}

INSTANTIATE_TEST_SUITE_P(Files, BadInput, ::testing::ValuesIn(bad_input_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
