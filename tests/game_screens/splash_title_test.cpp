// The splash and the title screen, driven by headless input scripts.
#include "game/splash_title.h"

#include <ostream>
#include <string>

#include "engine/picture.h"
#include "engine/program.h"
#include "engine/screen.h"
#include "engine/show_frame.h"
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
using test_support::start_headless;
using test_support::TempFolder;

// The button colours have no blue, while every title pixel has 0x40 of it, so a button pixel can't
// be mistaken for the title.
constexpr std::uint32_t b_button_colour = 0xFF00C000u;
constexpr std::uint32_t a_button_colour = 0xFFC00000u;

// Each pixel's colour holds its own position, x in red and y in green, so a shifted or scaled
// picture would show. Above 255 x starts again at 0: column 300 gives 44.
std::uint32_t title_pattern(int x, int y) {
    return 0xFF000040u | static_cast<std::uint32_t>(x & 0xFF) << 16 |
           static_cast<std::uint32_t>(y & 0xFF) << 8;
}
// With x in blue here and red fixed at 0x80, no pixel has the colour title_pattern gives it, so
// one picture can't pass for the other.
std::uint32_t splash_pattern(int x, int y) {
    return 0xFF800000u | static_cast<std::uint32_t>(y & 0xFF) << 8 |
           static_cast<std::uint32_t>(x & 0xFF);
}

// True when the frame shows the pattern over all of the screen.
bool shows_pattern(const engine::Picture& frame, std::uint32_t (*pattern)(int, int)) {
    // Checked first so that the loops do not read outside a smaller frame.
    if (frame.width != 320 || frame.height != 240) return false;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            if (frame.at(x, y) != pattern(x, y)) return false;
    return true;
}

bool all_black(const engine::Picture& frame) {
    for (std::uint32_t p : frame.pixels)
        if (p != screens_test::black) return false;
    // The loop finds nothing wrong in an empty picture, so that has to count as false here.
    return !frame.empty();
}

// Runs a screen; true when it returned, false when the script ran out while it waited.
bool returns(void (*screen)()) {
    const engine::ProgramEnd end = test_support::program_end_of(screen);
    if (end.code == test_support::not_ended) return true;
    // A script that runs out ends the program with code 0; another code is a different failure,
    // reported here.
    EXPECT_EQ(end.code, 0);
    return false;
}

// A long wait at a script's end keeps it from ending the program once the screen is over.
const std::string keep_going = "ms 100000\n";

class Screens : public testing::Test {
  protected:
    // Runs before the test body, so a test can still overwrite or remove a picture before start
    // loads the buttons and the screen loads its own.
    void SetUp() override {
        test_support::write_pattern_png("grafica/titolo.png", 320, 240, title_pattern);
        test_support::write_pattern_png("grafica/pelmsplash.png", 320, 240, splash_pattern);
        test_support::write_solid_png("grafica/tastob.png", 20, 20, b_button_colour);
        test_support::write_solid_png("grafica/tastoa.png", 20, 20, a_button_colour);
    }
    void start(const std::string& script) {
        game::init_game_globals();
        start_headless(script);
        engine::load_sprite("grafica/tastob.png", 23);
        engine::load_sprite("grafica/tastoa.png", 24);
    }
    // The flags are set after start, which resets the globals. Both in_game and app_running begin
    // at 1, so the quitting cases have to see them cleared.
    void start_title(const std::string& script) {
        start(script);
        game::i = 0;
        game::title_active = 1;
        game::in_game = 1;
        game::app_running = 1;
    }
    TempFolder folder;
};

struct SplashCase {
    const char* name;
    const char* script;
    bool returns;
};

void PrintTo(const SplashCase& c, std::ostream* out) {
    *out << c.name;
}

class Splash : public Screens, public testing::WithParamInterface<SplashCase> {};

TEST_P(Splash, ShowsOneFrameAndEndsOnlyOnceBIsReleased) {
    start(GetParam().script);
    EXPECT_EQ(returns(game::show_splash_screen), GetParam().returns);
    // One frame even in the cases that wait on: the screen does not present again while waiting.
    EXPECT_EQ(frames_presented(), 1);
    EXPECT_TRUE(shows_pattern(engine::presented_frame(), splash_pattern));
    // In the cases that end early the script runs out inside the screen, so splash_active is still
    // 1.
    EXPECT_EQ(game::splash_active, GetParam().returns ? 0 : 1);
    if (GetParam().returns) {
        // The splash picture stays the background until the title replaces it.
        engine::show_frame();
        EXPECT_TRUE(shows_pattern(engine::presented_frame(), splash_pattern));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Splash,
    testing::Values(SplashCase{"PressAndRelease", "ms 300\npress B\nms 300\nrelease B\nms 100000\n",
                               true},
                    SplashCase{"HeldFromTheStart", "press B\nms 300\nrelease B\nms 100000\n", true},
                    SplashCase{"StillHeld", "ms 300\npress B\nms 300\n", false},
                    SplashCase{"OtherButtonsDoNothing",
                               "press A X Y START\nms 300\nrelease A X Y START\n", false},
                    SplashCase{"NeverPressed", "ms 500\n", false}),
    [](const testing::TestParamInfo<SplashCase>& info) { return std::string(info.param.name); });

// The script field holds just the button steps; the test puts two frames before it and the long
// wait after it.
struct TitleCase {
    const char* name;
    std::string script;
    double in_game;
    double app_running;
};

void PrintTo(const TitleCase& c, std::ostream* out) {
    *out << c.name;
}

class TitleOutcome : public Screens, public testing::WithParamInterface<TitleCase> {};

// No frame is shown while a button is held, however long: the frame count stays at 2.
TEST_P(TitleOutcome, SetsTheFlagsAndShowsNoFrameWhileAButtonIsHeld) {
    start_title("frames 2\n" + GetParam().script + keep_going);
    ASSERT_TRUE(returns(game::show_title_screen));
    EXPECT_EQ(game::title_active, 0);
    EXPECT_EQ(game::in_game, GetParam().in_game);
    EXPECT_EQ(game::app_running, GetParam().app_running);
    EXPECT_EQ(frames_presented(), 2);
    // Each pass moves the angle on by 2, so two frames leave 4.
    EXPECT_EQ(game::i, 4);
    // The background is gone and the frame being drawn is black, buttons and all.
    EXPECT_TRUE(all_black(engine::frame_being_drawn()));
    engine::show_frame();
    EXPECT_TRUE(all_black(engine::presented_frame()));
}

// The button released last decides: releasing B while A is down and then A quits, the reverse
// plays. When both come up together, B wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, TitleOutcome,
    testing::Values(
        TitleCase{"BPlays", "press B\nms 500\nrelease B\n", 1, 1},
        TitleCase{"AQuits", "press A\nms 500\nrelease A\n", 0, 0},
        TitleCase{"APressedWhileBHeldQuits",
                  "press B\nms 300\npress A\nms 300\nrelease B\nms 300\nrelease A\n", 0, 0},
        TitleCase{"BothPressedAReleasedFirstPlays",
                  "press A B\nms 300\nrelease A\nms 300\nrelease B\n", 1, 1},
        TitleCase{"BothReleasedTogetherPlays", "press A B\nms 300\nrelease A B\nms 300\n", 1, 1}),
    [](const testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.name); });

TEST_F(Screens, TitleIgnoresOtherButtons) {
    start_title(
        "frames 2\npress X Y START SELECT UP\nframes 5\nrelease X Y START SELECT UP\n"
        "press B\nms 50\nrelease B\n" +
        keep_going);
    ASSERT_TRUE(returns(game::show_title_screen));
    // 2 + 5: unlike A and B, these buttons don't stop the frames while they are held.
    EXPECT_EQ(frames_presented(), 7);
    EXPECT_EQ(game::in_game, 1);
}

class TitleTurn : public Screens, public testing::WithParamInterface<int> {};

// Pass n draws at angle 2(n - 1) up to 360, then starts again at 0: 181 passes a turn.
TEST_P(TitleTurn, AngleAfterNFrames) {
    const int n = GetParam();
    start_title("frames " + std::to_string(n) + "\npress B\nms 50\nrelease B\n" + keep_going);
    ASSERT_TRUE(returns(game::show_title_screen));
    EXPECT_EQ(frames_presented(), n);
    // After 180 passes the angle is 360; pass 181 draws it and goes back to 0, so n = 181 gives 0
    // and 182 gives 2.
    EXPECT_EQ(game::i, 2 * (n % 181));
}

INSTANTIATE_TEST_SUITE_P(Frames, TitleTurn, testing::Values(1, 2, 179, 180, 181, 182, 362));

TEST_F(Screens, TitleFirstFrameHasNoButtonsAndTheSecondHasThem) {
    start_title("frames 2\npress A\nms 50\nrelease A\n" + keep_going);
    ASSERT_TRUE(returns(game::show_title_screen));
    ASSERT_EQ(frames_presented(), 2);
    // A frame shows what the pass before it drew, so the first buttons, drawn by pass 1 at angle
    // 0, appear in frame 2.
    const engine::Picture& second = engine::presented_frame();
    // The 20 x 20 pictures at angle 0 and 360 stand where drawn unturned.
    EXPECT_EQ(second.at(97, 151), b_button_colour);
    EXPECT_EQ(second.at(179, 151), a_button_colour);
    // These points lie clear of both buttons, so the title still shows there.
    EXPECT_EQ(second.at(5, 5), title_pattern(5, 5));
    EXPECT_EQ(second.at(200, 200), title_pattern(200, 200));
}

// Two colours make a quarter turn visible, which a solid square would not.
std::uint32_t top_green_bottom_blue(int, int y) {
    return y < 10 ? 0xFF00C000u : 0xFF0000C0u;
}
std::uint32_t top_red_bottom_yellow(int, int y) {
    return y < 10 ? 0xFFC00000u : 0xFFC0C000u;
}

// Frame 47 shows pass 46, drawn at 90 degrees: B turned a quarter counter-clockwise
// (its top to the left), A a quarter clockwise (its top to the right).
TEST_F(Screens, TitleButtonsTurnOppositeWays) {
    // These replace SetUp's solid pictures and must be written before start_title loads them.
    test_support::write_pattern_png("grafica/tastob.png", 20, 20, top_green_bottom_blue);
    test_support::write_pattern_png("grafica/tastoa.png", 20, 20, top_red_bottom_yellow);
    // Pass 46 draws at 2 x 45 = 90 degrees.
    start_title("frames 47\npress B\nms 50\nrelease B\n" + keep_going);
    ASSERT_TRUE(returns(game::show_title_screen));
    const engine::Picture& frame = engine::presented_frame();
    // Ten columns apart, the two samples fall in opposite halves of the turned picture.
    EXPECT_EQ(frame.at(92, 151), 0xFF00C000u);
    EXPECT_EQ(frame.at(102, 151), 0xFF0000C0u);
    EXPECT_EQ(frame.at(174, 151), 0xFFC0C000u);
    EXPECT_EQ(frame.at(184, 151), 0xFFC00000u);
}

TEST_F(Screens, TitleFirstFrameIsThePictureAlone) {
    start_title("frames 1\npress A\nms 50\nrelease A\n" + keep_going);
    ASSERT_TRUE(returns(game::show_title_screen));
    ASSERT_EQ(frames_presented(), 1);
    // Comparing all 320 x 240 pixels also shows that no button is drawn yet.
    EXPECT_TRUE(shows_pattern(engine::presented_frame(), title_pattern));
}

TEST_F(Screens, TitleWithoutItsPictureTurnsTheButtonsOnBlack) {
    // Removed before the screen runs, as start loads only the buttons.
    std::filesystem::remove("grafica/titolo.png");
    start_title("frames 3\npress B\nms 50\nrelease B\n" + keep_going);
    ASSERT_TRUE(returns(game::show_title_screen));
    const engine::Picture& frame = engine::presented_frame();
    EXPECT_EQ(frame.at(5, 5), screens_test::black);
    // Frame 3 shows the buttons at angle 2; the point lies far enough inside that so small a turn
    // keeps it covered.
    EXPECT_EQ(frame.at(97, 151), b_button_colour);
}

}  // namespace
