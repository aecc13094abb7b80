// show_frame on the headless backend: pacing on the virtual clock, the escape
// combination, the frame presented and the next one started; and the engine's start.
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
#include "tests/support/headless.h"
#include "tests/support/program_end.h"

namespace {

using namespace engine;
using test_support::HeadlessRun;
using test_support::program_end_of;

TEST(ShowFrame, PacesToTheFrameRateOnTheVirtualClock) {
    HeadlessRun run;
    run.start("frames 100\n");
    set_frame_rate_limit(24);
    std::vector<double> at;
    for (int i = 0; i < 5; ++i) {
        // Read before the call, the clock gives the moment this frame is presented; the wait for
        // its deadline comes afterwards, inside show_frame.
        at.push_back(run.headless().now_ms());
        show_frame();
    }
    const double frame = 1000.0 / 24;
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(at[i], i * frame, 1e-9) << "frame " << i + 1;
    EXPECT_EQ(run.headless().frames_presented(), 5u);
}

TEST(ShowFrame, StartsAtTheStartValuesRate) {
    HeadlessRun run;
    // The start takes its rate from here, so this has to come first. At 50 frames a second, two
    // waits of 20 ms end at 40.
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
    EXPECT_NEAR(run.headless().now_ms(), 40 + 110, 1e-9);
    show_frame();  // deadline 80 is past, and 120; 160 is the first ahead
    EXPECT_NEAR(run.headless().now_ms(), 160, 1e-9);
    // The lateness is not carried on: the next deadline is 160 + 40, still a whole number of frame
    // times from the start.
    show_frame();
    EXPECT_NEAR(run.headless().now_ms(), 200, 1e-9);
}

// The controls in held are pasted into the script after the word press, so they are written as the
// script spells them, with spaces between.
struct EscapeCase {
    const char* held;
    bool allowed;
    bool ends;
};

void PrintTo(const EscapeCase& c, std::ostream* os) {
    *os << c.held << (c.allowed ? " / allowed" : " / not allowed");
}

class Escape : public testing::TestWithParam<EscapeCase> {};

TEST_P(Escape, BothVolumeButtonsEndTheProgramWhenAllowed) {
    const EscapeCase& c = GetParam();
    HeadlessRun run;
    run.start(std::string("press ") + c.held + "\nframes 5\n");
    // Set after the start, because engine_start withdraws the permission, as StartsAgainAfresh
    // checks.
    set_allow_escape(c.allowed ? 1 : 0);
    const ProgramEnd ending = program_end_of([] { show_frame(); });
    if (c.ends) {
        EXPECT_EQ(ending.code, 0);
        // The combination is looked at before the frame goes out, so an ending program leaves the
        // count at zero.
        EXPECT_EQ(run.headless().frames_presented(), 0u) << "nothing may be presented";
    } else {
        // Code -1 stands for a show_frame that came back without ending the program.
        EXPECT_EQ(ending.code, -1) << ending.detail;
        EXPECT_EQ(run.headless().frames_presented(), 1u);
    }
}

// A further button held with the two does not prevent the end, but one volume button alone, or
// another pair, does not bring it about.
INSTANTIATE_TEST_SUITE_P(Combinations, Escape,
                         testing::Values(EscapeCase{"VOLUP VOLDOWN", true, true},
                                         EscapeCase{"VOLUP VOLDOWN A", true, true},
                                         EscapeCase{"VOLUP VOLDOWN", false, false},
                                         EscapeCase{"VOLUP", true, false},
                                         EscapeCase{"VOLDOWN", true, false},
                                         EscapeCase{"START SELECT", true, false}));

TEST(Escape, NotSeenByAWaitThatShowsNoFrames) {
    HeadlessRun run;
    run.start("press VOLUP VOLDOWN\nframes 5\n");
    set_allow_escape(1);
    // Code 1 answers 1 while both volume buttons are held. 2000 polls go beyond the 1024 free
    // ones, so 976 polls that wait are covered too.
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(key_down(1), 1);
}

// The backend keeps the frame it was shown for a script that takes snaps.
TEST(ShowFrame, PresentsTheDrawnFrameAndStartsTheNextBlack) {
    HeadlessRun run;
    run.start("frames 5\nsnap later\n");
    set_screen_size(320, 240, 0);
    // Written straight into the frame being drawn, so the test needs no picture or sprite.
    screen::drawing().pixels[5] = 0xFF123456u;
    show_frame();
    EXPECT_EQ(run.headless().last_frame().pixels[5], 0xFF123456u);
    EXPECT_EQ(presented_frame().pixels[5], 0xFF123456u);
    EXPECT_EQ(run.headless().last_frame().pixels, presented_frame().pixels);
    // The new frame must not inherit the old pixels, or whatever was drawn once would stay on the
    // screen. The second show_frame below confirms this on the backend's side.
    EXPECT_EQ(frame_being_drawn().pixels[5], 0xFF000000u);
    show_frame();
    EXPECT_EQ(run.headless().last_frame().pixels[5], 0xFF000000u);
}

TEST(ShowFrame, ScreenSizeSetsTheFrame) {
    HeadlessRun run;
    run.start("frames 5\nsnap later\n");
    EXPECT_EQ(frame_being_drawn().width, 640);
    // Fractions are cut off, not rounded: 320.7 gives 320.
    set_screen_size(320.7, 240.2, 0);
    EXPECT_EQ(frame_being_drawn().width, 320);
    EXPECT_EQ(frame_being_drawn().height, 240);
    show_frame();
    EXPECT_EQ(run.headless().last_frame().width, 320);
    EXPECT_EQ(run.headless().last_frame().height, 240);
}

TEST(EngineStart, StartsAgainAfresh) {
    HeadlessRun run;
    run.start("frames 5\n");
    set_allow_escape(1);
    set_frame_rate_limit(10);
    show_frame();
    EXPECT_EQ(engine_title(), "Tovrak");
    // The script has to be in place before the second start, which is given its path. It holds the
    // escape combination, so a permission left over from the first start would end the program at
    // the next show_frame.
    std::ofstream(run.folder() / "input.script") << "press VOLUP VOLDOWN\nframes 5\n";
    engine_start("again ", "Other", headless_platform(run.folder() / "input.script"));
    EXPECT_EQ(engine_title(), "Other");
    // The first start had presented one frame and waited 100 ms, so a clock or count carried over
    // would show.
    EXPECT_EQ(run.headless().now_ms(), 0);
    EXPECT_EQ(run.headless().frames_presented(), 0u);
    // The escape is no longer allowed, and the pacing is the start values' again.
    EXPECT_EQ(program_end_of([] { show_frame(); }).code, -1);
    // One frame time at 60 a second, about 16.7 ms; the old limit of 10 would have given 100.
    EXPECT_NEAR(run.headless().now_ms(), 1000.0 / 60, 1e-9);
}

}  // namespace
