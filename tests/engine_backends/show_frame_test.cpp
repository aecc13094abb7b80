// show_frame and key_down on the headless backend: pacing on the virtual clock, the
// escape combination, key answers and the busy-poll wait.
#include "engine/show_frame.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/backend.h"
#include "engine/detail/frames.h"
#include "engine/engine_start.h"
#include "engine/headless_backend.h"
#include "engine/input.h"
#include "engine/program.h"
#include "engine/screen.h"
#include "headless_run.h"

namespace {

using namespace engine;
using backends_test::Ending;
using backends_test::ending_of;
using backends_test::HeadlessRun;

// Frame i + 1 must start at i times 41.67 ms, counted from the first frame. Rounding each wait to
// whole milliseconds would add up over the frames and break the 1e-9 tolerance.
TEST(ShowFrame, PacesToTheFrameRateOnTheVirtualClock) {
    HeadlessRun run;
    run.start("frames 100\n");
    set_frame_rate_limit(24);
    std::vector<double> at;
    for (int i = 0; i < 5; ++i) {
        at.push_back(run.headless().now_ms());
        show_frame();
    }
    const double frame = 1000.0 / 24;
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(at[i], i * frame, 1e-9) << "frame " << i + 1;
    EXPECT_EQ(run.headless().frames_presented(), 5u);
}

// The rate is put into the start values before the engine starts, and no later call sets it. Two
// frames of 20 ms each bring the clock to 40.
TEST(ShowFrame, StartsAtTheStartValuesRate) {
    HeadlessRun run;
    start_values().frame_rate_limit = 50;
    run.start("frames 100\n");
    show_frame();
    show_frame();
    EXPECT_NEAR(run.headless().now_ms(), 40, 1e-9);
}

TEST(ShowFrame, LateFrameSkipsWholeFrameTimes) {
    HeadlessRun run;
    run.start("frames 100\n");
    set_frame_rate_limit(25);  // 40 ms a frame
    show_frame();              // presented at 0, waits until 40
    // A busy poll long enough to move the clock: 1024 free polls, then 10 ms each.
    for (int i = 0; i < 1024 + 11; ++i) key_down(30);
    // The first 1024 of the 1035 polls are free and the other 11 cost 10 ms each, so the clock
    // goes from 40 to 150.
    EXPECT_NEAR(run.headless().now_ms(), 40 + 110, 1e-9);
    show_frame();  // deadline 80 is past, and 120; 160 is the first ahead
    EXPECT_NEAR(run.headless().now_ms(), 160, 1e-9);
    // The schedule keeps its 40 ms grid after the skip: the frame following 160 ends at 200, with
    // no burst of short frames to make up for those missed.
    show_frame();
    EXPECT_NEAR(run.headless().now_ms(), 200, 1e-9);
}

// The times are compared exactly, since a free poll must not move the clock at all.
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
    // show_frame itself waits for its deadline, so the time is read after it; from here the 1024
    // polls have to be free again.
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
    // 2000 polls less the 1024 free ones leave 976 that wait 10 ms each, 9760 ms in all.
    EXPECT_EQ(after_wait, after_frame + 976 * 10);
    // The code differs from one poll to the next, so the count keeps starting over and none of the
    // 256 polls waits. The sweep ends on 255, which makes the first poll of code 0 below a change
    // as well.
    for (int code = 0; code < 256; ++code) key_down(code);
    EXPECT_EQ(run.headless().now_ms(), after_wait);
    // A code that stands for nothing, polled again and again, is a busy wait all the same.
    for (int i = 0; i < 1025; ++i) key_down(0);
    EXPECT_EQ(run.headless().now_ms(), after_wait + 10);
}

// held is pasted into the script behind the word press, so several controls are parted by spaces.
struct KeyCase {
    const char* held;  // controls the script presses
    double code;
    number expected;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.held << " / " << c.code;
}

class KeyDownAnswers : public testing::TestWithParam<KeyCase> {};

// No frame is shown before the question, so the controls of the script's first frame must already
// be in force right after the start.
TEST_P(KeyDownAnswers, AnswerForTheHeldControls) {
    const KeyCase& c = GetParam();
    HeadlessRun run;
    run.start(std::string("press ") + c.held + "\nframes 1\n");
    EXPECT_EQ(key_down(c.code), c.expected) << c.held << " / code " << c.code;
}

// One control may answer to several codes, as A does to 30 and 44. Code 1 needs both volume
// buttons: VOLUP alone gives 0. The last two rows hold everything down to show that codes 0 and
// 300 still answer 0.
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

struct EscapeCase {
    const char* held;
    bool allowed;
    bool ends;
};

void PrintTo(const EscapeCase& c, std::ostream* os) {
    *os << c.held << (c.allowed ? " / allowed" : " / not allowed");
}

class Escape : public testing::TestWithParam<EscapeCase> {};

// ending_of reports code 0 for a normal end and -1 when show_frame simply returned.
TEST_P(Escape, BothVolumeButtonsEndTheProgramWhenAllowed) {
    const EscapeCase& c = GetParam();
    HeadlessRun run;
    run.start(std::string("press ") + c.held + "\nframes 5\n");
    // The permission is given after the start because a start takes it back, as StartsAgainAfresh
    // shows.
    set_allow_escape(c.allowed ? 1 : 0);
    Ending ending = ending_of([] { show_frame(); });
    if (c.ends) {
        EXPECT_EQ(ending.code, 0);
        // The combination has to be noticed before the frame goes out, so the count is still 0
        // when the program ends.
        EXPECT_EQ(run.headless().frames_presented(), 0u) << "nothing may be presented";
    } else {
        EXPECT_EQ(ending.code, -1) << ending.detail;
        EXPECT_EQ(run.headless().frames_presented(), 1u);
    }
}

// A further button held along with the two does not spoil the combination, while one volume button
// alone is not enough.
INSTANTIATE_TEST_SUITE_P(Combinations, Escape,
                         testing::Values(EscapeCase{"VOLUP VOLDOWN", true, true},
                                         EscapeCase{"VOLUP VOLDOWN A", true, true},
                                         EscapeCase{"VOLUP VOLDOWN", false, false},
                                         EscapeCase{"VOLUP", true, false},
                                         EscapeCase{"VOLDOWN", true, false},
                                         EscapeCase{"START SELECT", true, false}));

// The 2000 polls go well past the 1024 free ones, so the waiting polls are covered too. Code 1
// keeps answering 1 and the program runs on, because the escape is acted on by show_frame and not
// by key_down.
TEST(Escape, NotSeenByAWaitThatShowsNoFrames) {
    HeadlessRun run;
    run.start("press VOLUP VOLDOWN\nframes 5\n");
    set_allow_escape(1);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(key_down(1), 1);
}

// The pixel is followed from the drawing frame to the backend and to presented_frame, which must
// agree in every pixel. The new drawing frame is opaque black.
TEST(ShowFrame, PresentsTheDrawnFrameAndStartsTheNextBlack) {
    HeadlessRun run;
    run.start("frames 5\n");
    set_screen_size(320, 240, 0);
    screen::drawing().pixels[5] = 0xFF123456u;
    show_frame();
    EXPECT_EQ(run.headless().last_frame().pixels[5], 0xFF123456u);
    EXPECT_EQ(presented_frame().pixels[5], 0xFF123456u);
    EXPECT_EQ(run.headless().last_frame().pixels, presented_frame().pixels);
    EXPECT_EQ(frame_being_drawn().pixels[5], 0xFF000000u);
    // Nothing was drawn since the last call, so this frame must come out black and not repeat the
    // earlier picture.
    show_frame();
    EXPECT_EQ(run.headless().last_frame().pixels[5], 0xFF000000u);
}

// The frame is 640 wide until a size is set. Fractional sizes are cut, not rounded: 320.7 gives
// 320.
TEST(ShowFrame, ScreenSizeSetsTheFrame) {
    HeadlessRun run;
    run.start("frames 5\n");
    EXPECT_EQ(frame_being_drawn().width, 640);
    set_screen_size(320.7, 240.2, 0);
    EXPECT_EQ(frame_being_drawn().width, 320);
    EXPECT_EQ(frame_being_drawn().height, 240);
    show_frame();
    EXPECT_EQ(run.headless().last_frame().width, 320);
    EXPECT_EQ(run.headless().last_frame().height, 240);
}

// The first run changes what the second start has to undo: the escape permission, the rate, the
// clock and the count of frames.
TEST(EngineStart, StartsAgainAfresh) {
    HeadlessRun run;
    run.start("frames 5\n");
    set_allow_escape(1);
    set_frame_rate_limit(10);
    show_frame();
    EXPECT_EQ(engine_title(), "Tovrak");
    // The stream is a temporary, so the file is closed and complete at the end of this statement,
    // before the platform below is given its path.
    std::ofstream(run.folder() / "input.script") << "press VOLUP VOLDOWN\nframes 5\n";
    engine_start("again ", "Other", headless_platform(run.folder() / "input.script"));
    EXPECT_EQ(engine_title(), "Other");
    EXPECT_EQ(run.headless().now_ms(), 0);
    EXPECT_EQ(run.headless().frames_presented(), 0u);
    // The escape is no longer allowed, and the pacing is the start values' again.
    EXPECT_EQ(ending_of([] { show_frame(); }).code, -1);
    // One frame at 60 a second ends at 16.67 ms; had the limit of 10 survived, the clock would
    // stand at 100.
    EXPECT_NEAR(run.headless().now_ms(), 1000.0 / 60, 1e-9);
}

}  // namespace
