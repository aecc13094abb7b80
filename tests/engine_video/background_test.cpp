// The background picture: drawn at once, copied opaque into every new frame, cut to
// the frame, and removed again.
#include <gtest/gtest.h>

#include "engine/detail/engine_state.h"
#include "engine/detail/frames.h"
#include "engine/picture.h"
#include "engine/screen.h"
#include "engine/sprites.h"
#include "fixtures.h"
#include "tests/support/made_files.h"
#include "tests/support/png_files.h"
#include "tests/support/temp_folder.h"

namespace {

// The alpha is part of the comparison, so a black pixel with alpha 0 would not match.
constexpr std::uint32_t black = 0xFF000000u;

// 3 x 2: its own colours, the transparent colour at (1, 0).
const std::vector<std::uint32_t> bg_pixels = {
    0xFF010101, engine::transparent_key, 0xFF030303, 0xFF040404, 0xFF050505, 0xFF060606};

// The frame expected with the background alone: the picture opaque, black elsewhere.
std::vector<std::uint32_t> with_background(int w, int h) {
    std::vector<std::uint32_t> want(static_cast<std::size_t>(w) * h, black);
    // The two widths differ, hence the two strides: in a frame 5 wide, the pixel at (1, 1) is
    // index 6 and comes from index 4 of the picture. The transparent colour is copied like the
    // others.
    for (int y = 0; y < std::min(h, 2); ++y)
        for (int x = 0; x < std::min(w, 3); ++x) want[y * w + x] = bg_pixels[y * 3 + x];
    return want;
}

// Gives each test a 5 x 3 frame, a background file smaller than it, and a one-pixel sprite in slot
// 1 whose colour occurs nowhere in the background.
class Background : public testing::Test {
  protected:
    void SetUp() override {
        video_test::fresh_screen(5, 3);
        test_support::write_bytes("bg.png", test_support::rgb_png(3, 2, bg_pixels, false));
        test_support::write_bytes("dot.png", test_support::rgb_png(1, 1, {0xFFABCDEF}, false));
        // What the loading prints is caught and dropped, which keeps it out of the test's own
        // output.
        testing::internal::CaptureStdout();
        engine::load_sprite("dot.png", 1);
        testing::internal::GetCapturedStdout();
    }
    // Returns a copy, so a frame saved in a variable stays as it was when drawing goes on.
    static std::vector<std::uint32_t> drawn() { return engine::frame_being_drawn().pixels; }
    // Built before SetUp runs, so the files written there under bare names land in this folder.
    test_support::TempFolder folder_;
};

TEST_F(Background, DrawnAtOnceAndIntoEveryNewFrame) {
    engine::draw_sprite(1, 4, 2);  // outside the picture: setting it keeps this
    engine::set_background_picture("bg.png");
    std::vector<std::uint32_t> want = with_background(5, 3);
    // Index 14, the pixel at (4, 2), where the sprite was drawn before the background was set.
    want[2 * 5 + 4] = 0xFFABCDEF;
    EXPECT_EQ(drawn(), want);

    // This sprite covers a background pixel. It must reach the presented frame, while the next
    // frame gets the background back unmarked.
    engine::draw_sprite(1, 0, 0);
    std::vector<std::uint32_t> shown = drawn();
    engine::screen::finish_frame();
    EXPECT_EQ(engine::presented_frame().pixels, shown);
    EXPECT_EQ(drawn(), with_background(5, 3));
    engine::screen::finish_frame();
    EXPECT_EQ(engine::presented_frame().pixels, with_background(5, 3));
    EXPECT_EQ(drawn(), with_background(5, 3));
}

TEST_F(Background, CutToTheFrame) {
    video_test::fresh_screen(2, 1);
    engine::set_background_picture("bg.png");
    EXPECT_EQ(drawn(), with_background(2, 1));
    engine::screen::finish_frame();
    EXPECT_EQ(drawn(), with_background(2, 1));
}

TEST_F(Background, ClearingMakesFramesBlack) {
    engine::set_background_picture("bg.png");
    engine::draw_sprite(1, 4, 2);
    engine::clear_background_picture();
    const std::vector<std::uint32_t> all_black(15, black);
    // Clearing blackens the whole frame at once, the sprite at (4, 2) included, whereas setting a
    // picture leaves pixels outside it alone.
    EXPECT_EQ(drawn(), all_black);
    engine::draw_sprite(1, 0, 0);
    engine::screen::finish_frame();
    EXPECT_EQ(engine::presented_frame().pixels[0], 0xFFABCDEFu);
    EXPECT_EQ(drawn(), all_black);
}

TEST_F(Background, APictureThatCannotBeLoadedLeavesNone) {
    // This file can be opened but ends after four bytes, so it fails in decoding, unlike the
    // missing one.
    test_support::write_bytes("broken.png", {0x89, 'P', 'N', 'G'});
    for (const char* name : {"missing.png", "broken.png"}) {
        // Set anew for each name, so that the failed call has a background to remove.
        engine::set_background_picture("bg.png");
        testing::internal::CaptureStdout();
        engine::set_background_picture(name);
        std::string output = testing::internal::GetCapturedStdout();
        EXPECT_NE(output.find(name), std::string::npos) << output;
        const std::vector<std::uint32_t> all_black(15, black);
        EXPECT_EQ(drawn(), all_black) << name;
        // Going on to another frame shows that the old picture is gone for good, not just painted
        // over.
        engine::screen::finish_frame();
        EXPECT_EQ(drawn(), all_black) << name;
    }
}

TEST_F(Background, ResizeAndResetStartBlack) {
    engine::set_background_picture("bg.png");
    engine::screen::resize(4, 4);
    EXPECT_EQ(engine::frame_being_drawn().width, 4);
    // Resizing blackens both frames without drawing the background, which returns with the frame
    // that finish_frame starts.
    EXPECT_EQ(drawn(), std::vector<std::uint32_t>(16, black));
    EXPECT_EQ(engine::presented_frame().pixels, std::vector<std::uint32_t>(16, black));
    engine::screen::finish_frame();
    EXPECT_EQ(drawn(), with_background(4, 4)) << "the background stays set";
    engine::reset_engine_state();
    EXPECT_EQ(engine::frame_being_drawn().width, 640);
    EXPECT_EQ(engine::frame_being_drawn().height, 480);
    engine::screen::finish_frame();
    // With the background still set, this pixel would be 0xFF010101.
    EXPECT_EQ(drawn()[0], black) << "reset removes the background";
}

}  // namespace
