/*
 * Runs the results screen headless and checks the score it works out, the counters it leaves and
 * the lines it prints. Each table case sets steps, score and level number, lets the script press
 * and release B, and then compares the globals and the one presented frame with its expected
 * values. A separate test enters with B already down. The screen reads and changes the shared game
 * globals, so they are reset before each run and set only after that.
 */
#include "game/results_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/picture.h"
#include "engine/screen.h"
#include "engine/sprites.h"
#include "game/state.h"
#include "tests/game/support.h"
#include "tests/support/headless.h"
#include "tests/support/pixels.h"
#include "tests/support/png_files.h"
#include "tests/support/temp_folder.h"

namespace {

// The pictures are opaque: the colour constants are without alpha.
constexpr std::uint32_t opaque = 0xFF000000u;

using test_support::rgb_at;
using test_support::text_mismatch;

// No alpha, to compare with rgb_at; the PNG gets it from opaque.
constexpr std::uint32_t panel_colour = 0x336699;

struct Line {
    int x, y;
    std::string text;
};

// The lines field may name just some of the printed lines; the others go unchecked.
struct ResultsCase {
    const char* name;
    double steps;
    double score_before;
    double current_level;  // already the next level's number
    std::vector<Line> lines;
    double score_after;
};

// The bonus is 1000 - steps while that is above zero, and 100 is added for the level: 1200 + (1000
// - 250) + 100 = 2050. At 1000 steps there is none, leaving 0 + 100. The printed level is
// current_level - 1, as that is already the next one. Numbers are padded to six characters, and
// 1234567 simply runs wider.
const ResultsCase results_cases[] = {
    {"bonus_250_steps",
     250,
     1200,
     4,
     {{45, 54, "      Congratulations!      "},
      {45, 65, " You passed the level n. 3"},
      {45, 85, "      Points:   1200"},
      {45, 100, "      Bonus :    750"},
      {45, 115, "  End Level :    100"},
      {45, 130, "       Score:   2050"},
      {44, 165, "   Press B for next level"}},
     2050},
    {"bonus_999_steps",
     999,
     0,
     12,
     {{45, 65, " You passed the level n. 11"},
      {45, 85, "      Points:      0"},
      {45, 100, "      Bonus :      1"},
      {45, 115, "  End Level :    100"},
      {45, 130, "       Score:    101"}},
     101},
    {"no_bonus_1000_steps",
     1000,
     0,
     2,
     {{45, 65, " You passed the level n. 1"},
      {45, 100, "    Bonus : none "},
      {45, 115, " End Level:    100"},
      {45, 130, "       Score:    100"}},
     100},
    {"negative_score_after_a_load",
     0,
     -4713,
     1,
     {{45, 65, " You passed the level n. 0"},
      {45, 85, "      Points:  -4713"},
      {45, 100, "      Bonus :   1000"},
      {45, 130, "       Score:  -3613"}},
     -3613},
    {"score_wider_than_its_field",
     5000,
     1234567,
     101,
     {{45, 65, " You passed the level n. 100"},
      {45, 85, "      Points: 1234567"},
      {45, 130, "       Score: 1234667"}},
     1234667},
};

class ResultsTable : public ::testing::TestWithParam<ResultsCase> {};

TEST_P(ResultsTable, ScoresTheLevelOnOneFrame) {
    const ResultsCase& c = GetParam();
    test_support::TempFolder folder;
    game::init_game_globals();
    test_support::write_solid_png("grafica/livello.png", 240, 130, opaque | panel_colour);
    // B goes down once the screen is shown and comes up 50 ms later.
    test_support::HeadlessRun& run =
        test_support::start_headless("frames 1\npress B\nms 50\nrelease B\nframes 1\n");
    engine::load_sprite("grafica/livello.png", 22);
    game::play_state.steps = c.steps;
    game::play_state.score = c.score_before;
    game::current_level = c.current_level;

    game::show_results_screen();

    EXPECT_EQ(game::play_state.score, c.score_after);
    // The step counter starts again for the next level, while the level number is left as it was.
    EXPECT_EQ(game::play_state.steps, 0);
    EXPECT_EQ(game::current_level, c.current_level);
    auto& headless = run.headless();
    EXPECT_EQ(headless.frames_presented(), 1u);
    // B still held here would mean that the press alone closed the screen.
    EXPECT_FALSE(headless.held() & engine::control_b) << "returned before B was released";

    const engine::Picture& frame = engine::presented_frame();
    ASSERT_EQ(frame.width, 320);
    EXPECT_EQ(rgb_at(frame, 40, 50), panel_colour);
    // The 240 x 130 panel from (40, 50) ends at 40 + 239 = 279 and 50 + 129 = 179.
    EXPECT_EQ(rgb_at(frame, 279, 179), panel_colour);
    EXPECT_EQ(rgb_at(frame, 39, 50), 0u);
    EXPECT_EQ(rgb_at(frame, 40, 49), 0u);
    for (const Line& line : c.lines) {
        EXPECT_EQ(text_mismatch(frame, line.text, line.x, line.y, panel_colour), "")
            << "\"" << line.text << "\" at (" << line.x << ", " << line.y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Scores, ResultsTable, ::testing::ValuesIn(results_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// B already held when the screen comes up: the release alone closes it.
TEST(ResultsScreen, BAlreadyHeldIsReleasedToClose) {
    test_support::TempFolder folder;
    game::init_game_globals();
    // Released 60 ms in, after the screen's one frame (41.7 ms at 24 frames a second).
    test_support::HeadlessRun& run =
        test_support::start_headless("press B\nframes 1\nms 60\nrelease B\nframes 1\n");
    game::current_level = 2;
    game::show_results_screen();
    auto& headless = run.headless();
    EXPECT_EQ(headless.frames_presented(), 1u);
    EXPECT_FALSE(headless.held() & engine::control_b);
    // Zero steps and no earlier score: 0 + 1000 + 100 = 1100.
    EXPECT_EQ(game::play_state.score, 1100);
}

}  // namespace
