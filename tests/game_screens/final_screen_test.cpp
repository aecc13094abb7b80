// The final screen: 150 coins falling behind three lines until B.
#include "game/final_screen.h"

#include <ostream>
#include <string>
#include <vector>

#include "engine/arrays.h"
#include "engine/fonts.h"
#include "engine/picture.h"
#include "engine/program.h"
#include "engine/random.h"
#include "engine/screen.h"
#include "engine/sprites.h"
#include "game/state.h"
#include "gtest/gtest.h"
#include "screen_harness.h"
#include "tests/support/headless.h"
#include "tests/support/png_files.h"
#include "tests/support/program_end.h"
#include "tests/support/temp_folder.h"

namespace {

using test_support::frames_presented;
using test_support::TempFolder;

constexpr std::uint32_t coin_colour = 0xFF20E020u;

struct Coin {
    double x, y, speed;
};

// The coins as the screen draws them from `seed`: x, y and speed of each in turn.
std::vector<Coin> coins_from_seed(std::uint64_t seed) {
    // Leaves the generator just after the 450 numbers used, so a caller has to seed again before
    // running the screen.
    engine::seed_random(seed);
    std::vector<Coin> coins;
    for (int k = 0; k < 150; ++k) {
        Coin c{};
        // The order x, y, speed has to match the screen's, since all three come from one random
        // sequence. random_int includes its upper bound, so x is 1 to 301, y 1 to 31 and speed 1
        // to 6.
        c.x = engine::random_int(300) + 1;
        c.y = engine::random_int(30) + 1;
        c.speed = engine::random_int(5) + 1;
        coins.push_back(c);
    }
    return coins;
}

// Row k of falling_coins holds x, y and speed in columns 0, 1 and 2; k runs from 0 to 149.
Coin stored(int k) {
    return {engine::number_array_at(game::falling_coins, k, 0),
            engine::number_array_at(game::falling_coins, k, 1),
            engine::number_array_at(game::falling_coins, k, 2)};
}

class FinalScreen : public testing::Test {
  protected:
    // Writes the font and coin pictures before loading them. A coin_size of 1 makes each coin a
    // single pixel, so its stored position can be looked up in the frame.
    void start(const std::string& script, int coin_size = 13) {
        screens_test::write_code_font("grafica/font2b.bmp");
        test_support::write_solid_png("grafica/soldoe.png", coin_size, coin_size, coin_colour);
        game::init_game_globals();
        test_support::start_headless(script);
        engine::load_font("grafica/font2b.bmp", 1);
        engine::select_font(1);
        engine::load_sprite("grafica/soldoe.png", 6);
    }
    bool run() {
        return test_support::program_end_of(game::run_final_screen).code == test_support::not_ended;
    }
    TempFolder folder;
};

TEST_F(FinalScreen, BHeldOnEntryShowsNoFrameButDrawsAllItsRandomNumbers) {
    start("press B\nms 300\nrelease B\nms 9000\n");
    const std::vector<Coin> expected = coins_from_seed(31);
    // This is number 451 of the sequence, the one after the 150 coins' three numbers each.
    const double next = engine::random_int(1000000);
    // Seeding again makes the screen draw the numbers that expected was built from.
    engine::seed_random(31);
    ASSERT_TRUE(run());
    EXPECT_EQ(frames_presented(), 0);
    for (int k = 0; k < 150; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(stored(k).x, expected[k].x);
        EXPECT_EQ(stored(k).y, expected[k].y);
        EXPECT_EQ(stored(k).speed, expected[k].speed);
    }
    // A match shows that the screen took exactly 450 numbers even though it presented nothing; one
    // more or fewer would shift the sequence.
    EXPECT_EQ(engine::random_int(1000000), next);
}

TEST_F(FinalScreen, StillHeldOrNeverPressedKeepsItWaiting) {
    // The first script ends with B still down, the second after 20 frames without B; both end the
    // program while the screen is running.
    for (const char* script : {"ms 300\npress B\nms 300\n", "frames 20\n"}) {
        SCOPED_TRACE(script);
        start(script);
        EXPECT_FALSE(run());
    }
}

TEST_F(FinalScreen, CoinsFallBySpeedEachFrameInTheirOwnColumn) {
    start("frames 3\npress B\nms 300\nrelease B\nms 9000\n");
    const std::vector<Coin> first = coins_from_seed(8);
    engine::seed_random(8);
    ASSERT_TRUE(run());
    // B is tested before the coins move, so three frames means three steps; no coin
    // starting at row 31 or above can pass 240 that soon.
    EXPECT_EQ(frames_presented(), 3);
    for (int k = 0; k < 150; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(stored(k).x, first[k].x);
        // The lowest and fastest start, row 31 at speed 6, reaches 31 + 18 = 49, so no wrap
        // changes a speed here.
        EXPECT_EQ(stored(k).y, first[k].y + 3 * first[k].speed);
        EXPECT_EQ(stored(k).speed, first[k].speed);
    }
}

TEST_F(FinalScreen, PrintsTheThreeLinesOverTheCoins) {
    start("frames 2\npress B\nms 300\nrelease B\nms 9000\n");
    ASSERT_TRUE(run());
    const engine::Picture& frame = engine::presented_frame();
    // The coins are not white, so one drawn over a line would break its white marker row and cut
    // the text short.
    EXPECT_EQ(screens_test::read_code_font_text(frame, 90, 40), "CONGRATULATIONS !!");
    EXPECT_EQ(screens_test::read_code_font_text(frame, 90, 60), "YOU HAVE COMPLETED");
    EXPECT_EQ(screens_test::read_code_font_text(frame, 90, 80), "  ALL 100 LEVELS  ");
}

// With one-pixel coins every coin is one pixel on screen at its own cell.
TEST_F(FinalScreen, NoCoinStandsInColumnZeroOrPastColumn301) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        start("frames 1\npress B\nms 300\nrelease B\nms 9000\n", 1);
        engine::seed_random(seed);
        ASSERT_TRUE(run());
        const engine::Picture& frame = engine::presented_frame();
        for (int y = 0; y < 240; ++y) {
            EXPECT_NE(frame.at(0, y), coin_colour);
            for (int x = 302; x < 320; ++x) EXPECT_NE(frame.at(x, y), coin_colour) << x;
        }
        for (int k = 0; k < 150; ++k) {
            const Coin c = stored(k);
            EXPECT_GE(c.x, 1);
            EXPECT_LE(c.x, 301);
            // After one step a coin is at row 31 + 6 = 37 at most, above the first text line at
            // row 40, so no letter can cover its pixel.
            EXPECT_EQ(frame.at(static_cast<int>(c.x), static_cast<int>(c.y)), coin_colour);
        }
    }
}

TEST_F(FinalScreen, EachCallStartsFromNewCoins) {
    // Two presses, one for each run; the first run must use up only the first.
    start("press B\nms 100\nrelease B\nms 100\npress B\nms 100\nrelease B\nms 9000\n");
    ASSERT_TRUE(run());
    std::vector<double> first;
    for (int k = 0; k < 150; ++k) first.push_back(stored(k).x);
    ASSERT_TRUE(run());
    int same = 0;
    for (int k = 0; k < 150; ++k) same += stored(k).x == first[k] ? 1 : 0;
    // With 301 columns, about 150 / 301, or half a coin, keeps its x by chance. Fewer than 20
    // leaves ample room, while repeated coins would give 150.
    EXPECT_LT(same, 20);
}

struct FallCase {
    double y, speed;
    double new_y;  // the row returned and stored
    bool wraps;    // a wrap also draws a new speed
};

void PrintTo(const FallCase& c, std::ostream* out) {
    *out << c.y << " by " << c.speed;
}

class FallRule : public testing::TestWithParam<FallCase> {};

TEST_P(FallRule, MovesOrWrapsOneCoin) {
    game::init_game_globals();
    engine::dim_number_array(game::falling_coins, 150, 3);
    const FallCase c = GetParam();
    engine::number_array_at(game::falling_coins, 149, 0) = 77;
    engine::number_array_at(game::falling_coins, 149, 1) = c.y;
    engine::number_array_at(game::falling_coins, 149, 2) = c.speed;
    // Reads ahead from seed 4: the first number gives the speed a wrap would draw, and the second
    // is what comes next after a wrap.
    engine::seed_random(4);
    const double drawn_speed = engine::random_int(5) + 1;
    const double after = engine::random_int(1000000);
    engine::seed_random(4);
    EXPECT_EQ(game::fall_one_coin(149), c.new_y);
    EXPECT_EQ(stored(149).y, c.new_y);
    EXPECT_EQ(stored(149).x, 77);
    EXPECT_EQ(stored(149).speed, c.wraps ? drawn_speed : c.speed);
    // A wrap takes one random number, a plain move none.
    EXPECT_EQ(engine::random_int(1000000) == after, c.wraps);
}

// A coin wraps to row 0 when y + speed exceeds 240: 235 + 5 = 240 stays, 236 + 5 = 241 wraps.
INSTANTIATE_TEST_SUITE_P(Cases, FallRule,
                         testing::Values(FallCase{1, 1, 2, false}, FallCase{235, 5, 240, false},
                                         FallCase{236, 5, 0, true}, FallCase{240, 1, 0, true},
                                         FallCase{239, 6, 0, true}, FallCase{234, 6, 240, false},
                                         FallCase{0, 3, 3, false}),
                         [](const testing::TestParamInfo<FallCase>& info) {
                             // gtest needs different names, so no two cases may share both y and
                             // speed.
                             return "From" + std::to_string(static_cast<int>(info.param.y)) + "By" +
                                    std::to_string(static_cast<int>(info.param.speed));
                         });

TEST(FallRuleOverFrames, ACoinReachingRow240WrapsOneFrameLater) {
    game::init_game_globals();
    engine::dim_number_array(game::falling_coins, 150, 3);
    engine::number_array_at(game::falling_coins, 0, 1) = 230;
    engine::number_array_at(game::falling_coins, 0, 2) = 5;
    EXPECT_EQ(game::fall_one_coin(0), 235);
    EXPECT_EQ(game::fall_one_coin(0), 240);
    EXPECT_EQ(game::fall_one_coin(0), 0);
    // The wrap has drawn a new speed, so the next step goes from row 0 to exactly that row.
    const double speed = stored(0).speed;
    EXPECT_EQ(game::fall_one_coin(0), speed);
}

}  // namespace
