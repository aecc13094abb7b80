// key_down on the headless backend: the answer for the controls held, and the
// busy-poll wait of a screen that polls without showing frames.
#include <gtest/gtest.h>

#include <string>

#include "engine/input.h"
#include "engine/show_frame.h"
#include "tests/support/headless.h"

namespace {

using namespace engine;
using test_support::HeadlessRun;

TEST(KeyDown, BusyPollWaitsOnlyAfter1024PollsSinceTheLastFrame) {
    HeadlessRun run;
    run.start("frames 100\n");
    set_frame_rate_limit(25);
    show_frame();
    const double after_frame = run.headless().now_ms();
    for (int i = 0; i < 1024; ++i) key_down(32);
    EXPECT_EQ(run.headless().now_ms(), after_frame);
    key_down(32);
    EXPECT_EQ(run.headless().now_ms(), after_frame + 10);
    key_down(32);
    EXPECT_EQ(run.headless().now_ms(), after_frame + 20);
    // A frame starts the count afresh.
    show_frame();
    const double next = run.headless().now_ms();
    for (int i = 0; i < 1024; ++i) key_down(32);
    EXPECT_EQ(run.headless().now_ms(), next);
}

// A waiting screen polls one code; the game's key sampling asks 256 codes in turn.
// Right after a long wait, that sampling must not crawl at 10 ms a code.
TEST(KeyDown, PollsOfChangingCodesAreNoBusyWait) {
    HeadlessRun run;
    run.start("frames 100\n");
    set_frame_rate_limit(25);
    show_frame();
    const double after_frame = run.headless().now_ms();
    for (int i = 0; i < 2000; ++i) key_down(32);  // a long wait for B
    const double after_wait = run.headless().now_ms();
    EXPECT_EQ(after_wait, after_frame + 976 * 10);
    for (int code = 0; code < 256; ++code) key_down(code);
    EXPECT_EQ(run.headless().now_ms(), after_wait);
    // A code that stands for nothing, polled again and again, is a busy wait all the same.
    for (int i = 0; i < 1025; ++i) key_down(0);
    EXPECT_EQ(run.headless().now_ms(), after_wait + 10);
}

struct KeyCase {
    const char* held;  // controls the script presses
    double code;
    number expected;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.held << " / " << c.code;
}

class KeyDownAnswers : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyDownAnswers, AnswerForTheHeldControls) {
    const KeyCase& c = GetParam();
    HeadlessRun run;
    run.start(std::string("press ") + c.held + "\nframes 1\n");
    EXPECT_EQ(key_down(c.code), c.expected) << c.held << " / code " << c.code;
}

INSTANTIATE_TEST_SUITE_P(
    Script, KeyDownAnswers,
    testing::Values(
        KeyCase{"A", 30, 1}, KeyCase{"A", 44, 1}, KeyCase{"A", 32, 0}, KeyCase{"B", 45, 1},
        KeyCase{"X", 29, 1}, KeyCase{"Y", 58, 1}, KeyCase{"START", 28, 1}, KeyCase{"SELECT", 15, 1},
        KeyCase{"L", 42, 1}, KeyCase{"R", 54, 1}, KeyCase{"R", 42, 0}, KeyCase{"CLICK", 57, 1},
        KeyCase{"UP LEFT", 200, 1}, KeyCase{"UP LEFT", 203, 1}, KeyCase{"UP LEFT", 205, 0},
        KeyCase{"DOWN", 208, 1}, KeyCase{"VOLUP", 201, 1}, KeyCase{"VOLUP", 1, 0},
        KeyCase{"VOLDOWN", 209, 1}, KeyCase{"VOLUP VOLDOWN", 1, 1},
        KeyCase{"A B X Y START SELECT UP DOWN LEFT RIGHT L R CLICK VOLUP VOLDOWN", 0, 0},
        KeyCase{"A B X Y START SELECT UP DOWN LEFT RIGHT L R CLICK VOLUP VOLDOWN", 300, 0}));

}  // namespace
