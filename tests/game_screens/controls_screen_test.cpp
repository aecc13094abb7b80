// The controls screen: its panel, its nine lines and the wait for B.
#include "game/controls_screen.h"

#include <ostream>
#include <string>

#include "engine/fonts.h"
#include "engine/picture.h"
#include "engine/program.h"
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

constexpr std::uint32_t panel_colour = 0xFF3050A0u;

class ControlsScreen : public testing::Test {
  protected:
    // The font and panel files are written first because load_font and load_sprite read them
    // further down. The globals are set before the headless run begins.
    void start(const std::string& script) {
        screens_test::write_code_font("grafica/font2b.bmp");
        test_support::write_solid_png("grafica/paninfo.png", 240, 188, panel_colour);
        game::init_game_globals();
        test_support::start_headless(script);
        engine::load_font("grafica/font2b.bmp", 1);
        engine::select_font(1);
        engine::load_sprite("grafica/paninfo.png", 21);
    }
    // True when the screen returned by itself, false when the script ran out and ended the program
    // while it still waited.
    bool run() {
        return test_support::program_end_of(game::show_controls_screen).code ==
               test_support::not_ended;
    }
    TempFolder folder;
};

TEST_F(ControlsScreen, PrintsEachLineWhereItBelongs) {
    // B is down from 300 to 600 ms. The long last wait keeps the script from running out, which
    // would end the program and make run false.
    start("ms 300\npress B\nms 300\nrelease B\nms 100000\n");
    ASSERT_TRUE(run());
    ASSERT_EQ(frames_presented(), 1);
    const engine::Picture& frame = engine::presented_frame();
    struct Line {
        int x, y;
        const char* text;
    } lines[] = {
        {45, 30, "        Game Controls"},
        {45, 55, "   X  :save current level"},
        {45, 70, "   Y  :load level        "},
        {45, 85, "   B  :undo last step"},
        {45, 100, "Select:repeat current level"},
        {45, 115, "Start :exit to main menu"},
        {47, 150, "      press B to play"},
        {47, 175, "Tovrak By the Tovrak team 2007"},
        {47, 190, "  email : team@tovrak.example.org "},
    };
    for (const Line& line : lines) {
        SCOPED_TRACE(line.y);
        // Blanks are visible in this font, so leading and trailing spaces must match too, and
        // reading goes on to the first unprinted cell, so extra characters would show.
        EXPECT_EQ(screens_test::read_code_font_text(frame, line.x, line.y), line.text);
        // Nothing printed just before the line's start.
        EXPECT_NE(frame.at(line.x - 1, line.y + 1), screens_test::white);
    }
    // The panel's corner, and black outside it.
    EXPECT_EQ(frame.at(40, 26), panel_colour);
    // The 240 x 188 panel starts at (40, 26), so its last pixel is at 40 + 239 = 279 and 26 + 187
    // = 213.
    EXPECT_EQ(frame.at(279, 213), panel_colour);
    EXPECT_EQ(frame.at(39, 26), screens_test::black);
    EXPECT_EQ(frame.at(40, 25), screens_test::black);
}

// The returns field tells whether the screen closes before the script runs out.
struct WaitCase {
    const char* name;
    const char* script;
    bool returns;
};

void PrintTo(const WaitCase& c, std::ostream* out) {
    *out << c.name;
}

class ControlsWait : public ControlsScreen, public testing::WithParamInterface<WaitCase> {};

// The frame count must be 1 in the cases that end early too: the screen waits without presenting
// again. With B held on entry, the release alone closes it.
TEST_P(ControlsWait, ClosesOnlyOnceBIsReleasedAndShowsOneFrame) {
    start(GetParam().script);
    EXPECT_EQ(run(), GetParam().returns);
    EXPECT_EQ(frames_presented(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ControlsWait,
    testing::Values(WaitCase{"PressAndRelease", "ms 300\npress B\nms 300\nrelease B\nms 9000\n",
                             true},
                    WaitCase{"HeldOnEntry", "press B\nms 300\nrelease B\nms 9000\n", true},
                    WaitCase{"StillHeld", "ms 300\npress B\nms 300\n", false},
                    WaitCase{"OtherButtons", "press A X Y START SELECT\nms 300\n", false},
                    WaitCase{"NothingPressed", "ms 300\n", false}),
    [](const testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

}  // namespace
