/*
 * Paints small boards into a headless frame and checks single pixels and texts of the picture that
 * was presented. The fixture writes five one-colour pictures and loads them as sprites; a test
 * then sets the global game state and calls draw(), which paints board and side panel and shows
 * the frame. State must be set before draw(), since the returned picture is of the frame just
 * shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/arrays.h"
#include "engine/picture.h"
#include "engine/screen.h"
#include "engine/show_frame.h"
#include "engine/sprites.h"
#include "game/board_drawing.h"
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

// Each sprite has a colour of its own, so one pixel tells which sprite was painted last at that
// spot; black is what remains where nothing was painted.
constexpr std::uint32_t wall = 0xAA0000, base = 0x00AA00, coin = 0xDDDD00, player = 0x0000CC,
                        panel = 0x555555, black = 0;

class Drawing : public ::testing::Test {
  protected:
    void SetUp() override {
        game::init_game_globals();
        test_support::write_solid_png("grafica/muro13.png", 13, 13, opaque | wall);
        test_support::write_solid_png("grafica/soldobase3.png", 13, 13, opaque | base);
        test_support::write_solid_png("grafica/soldoe.png", 13, 13, opaque | coin);
        test_support::write_solid_png("grafica/omino13.png", 13, 13, opaque | player);
        test_support::write_solid_png("grafica/pannello.png", 61, 240, opaque | panel);
        test_support::start_headless("frames 100\n");
        // Sprites 1 and 7 bear the numbers that wall and base have as board tiles. The picture
        // files have to be written before they are loaded here.
        engine::load_sprite("grafica/muro13.png", 1);
        engine::load_sprite("grafica/soldoe.png", 6);
        engine::load_sprite("grafica/soldobase3.png", 7);
        engine::load_sprite("grafica/omino13.png", 9);
        engine::load_sprite("grafica/pannello.png", 20);
        test_support::prepare_level_state();
    }

    // The panel comes after the board, so it hides whatever reaches under it, such as a coin in
    // column 21.
    const engine::Picture& draw() {
        game::draw_board();
        game::draw_hud();
        engine::show_frame();
        return engine::presented_frame();
    }

    // As a member it exists before SetUp writes the pictures and lasts until the test is over.
    test_support::TempFolder folder_;
};

// The colour at the centre of board cell (x, y), whose corner is (13x - 13, 13y - 13).
std::uint32_t cell_colour(const engine::Picture& f, int x, int y) {
    // 6 is the middle of the offsets 0 to 12. Cell (4, 3) has its corner at (39, 26) and is read
    // at (45, 32). Column or row 0 would give -7, so only cells from 1 up can be asked for.
    return rgb_at(f, 13 * x - 13 + 6, 13 * y - 13 + 6);
}

TEST_F(Drawing, TilesCoinsAndPlayerOnTheThirteenPixelGrid) {
    test_support::set_board_picture({"#", ".#...", "..$*.", "....@", ".+"});
    engine::number_array_at(game::board, 20, 18) = 1;
    // Entry 0 and the entry above coin_count are no coins of the level.
    game::coins.at(0) = {5, 5};
    game::coins.at(game::coin_count + 1) = {6, 5};
    const auto& f = draw();

    EXPECT_EQ(cell_colour(f, 1, 1), wall);
    EXPECT_EQ(rgb_at(f, 0, 0), wall);  // column 1 touches the left edge, row 1 the top
    EXPECT_EQ(rgb_at(f, 12, 12), wall);
    EXPECT_EQ(rgb_at(f, 13, 12), black);  // column 2 of row 1 is floor
    EXPECT_EQ(rgb_at(f, 12, 13), black);
    EXPECT_EQ(cell_colour(f, 2, 2), coin);
    EXPECT_EQ(cell_colour(f, 3, 2), base);
    EXPECT_EQ(cell_colour(f, 4, 3), player);
    EXPECT_EQ(rgb_at(f, 39, 26), player);
    EXPECT_EQ(cell_colour(f, 1, 4), coin);  // the coin covers its base
    EXPECT_EQ(cell_colour(f, 5, 5), black);
    EXPECT_EQ(cell_colour(f, 6, 5), black);
    // Column 20 ends at x 259, under the panel's first column.
    EXPECT_EQ(rgb_at(f, 258, 221), wall);
    EXPECT_EQ(rgb_at(f, 259, 221), panel);
}

TEST_F(Drawing, CoinsAndPlayerOnTheRing) {
    test_support::set_board_picture({"", "", "$", "", "", "@"});
    // The picture holds one coin, at (0, 2); the count is raised to 3 so that entries 2 and 3 are
    // drawn too.
    game::coin_count = 3;
    game::coins.at(2) = {21, 3};  // under the side panel
    game::coins.at(3) = {1, 19};  // only its top six rows on the screen
    const auto& f = draw();
    EXPECT_EQ(rgb_at(f, 0, 13), black);    // the coin in column 0 is off the screen
    EXPECT_EQ(rgb_at(f, 0, 52), black);    // and so is the player
    EXPECT_EQ(rgb_at(f, 265, 30), panel);  // column 21 is covered by the panel
    // Row 19 starts at y 13 * 19 - 13 = 234, and the last visible line is 239.
    EXPECT_EQ(rgb_at(f, 0, 234), coin);
    EXPECT_EQ(rgb_at(f, 12, 239), coin);
    EXPECT_EQ(rgb_at(f, 0, 233), black);
}

struct HudCase {
    const char* name;
    double level, steps, score;
    const char* level_text;
    const char* steps_text;
    const char* score_text;
};

// Level is right-aligned in three characters, steps in four, score in five. A longer number is
// shown whole, and 7.6 steps are rounded to 8.
const HudCase hud_cases[] = {
    {"small_numbers", 7, 0, 1100, "  7", "   0", " 1100"},
    {"fields_filled", 100, 9999, 99999, "100", "9999", "99999"},
    {"wider_than_the_fields", 1234, 10000, 123456, "1234", "10000", "123456"},
    {"negative_and_fractional", 101, 7.6, -4713, "101", "   8", "-4713"},
};

class HudTable : public Drawing, public ::testing::WithParamInterface<HudCase> {};

TEST_P(HudTable, SidePanelTextsAndHint) {
    const HudCase& c = GetParam();
    game::play_state.shown_level = c.level;
    game::play_state.steps = c.steps;
    game::play_state.score = c.score;
    const auto& f = draw();
    struct Expect {
        std::string text;
        int x, y;
        std::uint32_t background;
    };
    const Expect texts[] = {
        {" Level ", 261, 50, panel},
        {c.level_text, 273, 66, panel},
        {" Steps ", 261, 86, panel},
        {c.steps_text, 270, 102, panel},
        {" Score ", 261, 122, panel},
        {c.score_text, 270, 138, panel},
        {"Press A for Game Controls!", 32, 223, black},
    };
    for (const Expect& e : texts) {
        EXPECT_EQ(text_mismatch(f, e.text, e.x, e.y, e.background), "")
            << "\"" << e.text << "\" at (" << e.x << ", " << e.y << ")";
    }
    EXPECT_EQ(rgb_at(f, 259, 0), panel);
    EXPECT_EQ(rgb_at(f, 258, 0), black);
}

INSTANTIATE_TEST_SUITE_P(Numbers, HudTable, ::testing::ValuesIn(hud_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
