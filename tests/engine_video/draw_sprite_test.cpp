// Loading sprites into slots and drawing them: clipping at every edge, positions
// truncated to whole pixels, both transparency rules, and failed loads.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/picture.h"
#include "engine/screen.h"
#include "engine/sprites.h"
#include "fixtures.h"
#include "tests/support/capture_stderr.h"
#include "tests/support/made_files.h"
#include "tests/support/png_files.h"
#include "tests/support/temp_folder.h"

using test_support::Bytes;

namespace {

// The 12 x 9 frame is larger than the 4 x 3 sprite both ways, so each position in the table cuts
// the sprite at one edge or corner at a time, or not at all.
constexpr int frame_w = 12, frame_h = 9;
constexpr std::uint32_t black = 0xFF000000u;

// A 4 x 3 sprite, every pixel its own colour, the key colour at (1, 1).
std::vector<std::uint32_t> sprite_pixels() {
    std::vector<std::uint32_t> p;
    // Red grows with y and blue stays 0x11 while green grows with x: the pixel at (3, 2) is
    // 0xFF121311. No colour equals black, so a drawn pixel can be told from the background and a
    // shifted one from its neighbour.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) p.push_back(0xFF101010u + (y << 16) + (x << 8) + 1);
    // Index 5 is (1, 1), which would otherwise be 0xFF111111. It lies inside the sprite, so
    // leaving it out cannot be mistaken for clipping.
    p[1 * 4 + 1] = engine::transparent_key;
    return p;
}

class DrawSprite : public testing::Test {
  protected:
    // The screen comes first because fresh_screen also resets the engine state and would empty
    // slot 5 again if the sprite were loaded before it. folder_ is a member, so it already exists
    // here and lasts until the test is over.
    void SetUp() override {
        video_test::fresh_screen(frame_w, frame_h);
        test_support::write_bytes("s.png", test_support::rgb_png(4, 3, sprite_pixels(), false));
        testing::internal::CaptureStdout();
        engine::load_sprite("s.png", 5);
        // Kept for the placement test, which expects it to be empty: a load that succeeds prints
        // nothing.
        output_ = testing::internal::GetCapturedStdout();
    }
    test_support::TempFolder folder_;
    std::string output_;
};

struct Place {
    const char* name;
    double x, y;
    int expect_x, expect_y;  // where the top-left pixel lands (may be off the frame)
    // When false, the expected position is ignored and the whole frame has to stay black.
    bool drawn;
};

class DrawSpriteAt : public DrawSprite, public testing::WithParamInterface<Place> {};

// Rebuilds the expected frame pixel by pixel and compares all of it, so a stray pixel outside the
// sprite fails as surely as a missing one inside.
TEST_P(DrawSpriteAt, DrawsTheVisiblePartOnly) {
    const Place& p = GetParam();
    EXPECT_EQ(output_, "");
    engine::draw_sprite(5, p.x, p.y);
    const engine::Picture& frame = engine::frame_being_drawn();
    std::vector<std::uint32_t> src = sprite_pixels();
    int drawn = 0;
    for (int fy = 0; fy < frame_h; ++fy)
        for (int fx = 0; fx < frame_w; ++fx) {
            // Maps a frame pixel back to the sprite. With left_edge the sprite starts at -2, so
            // frame column 0 takes sprite column 2, column 1 takes column 3, and column 2 is past
            // the sprite and stays black.
            int sx = fx - p.expect_x, sy = fy - p.expect_y;
            std::uint32_t want = black;
            if (p.drawn && sx >= 0 && sx < 4 && sy >= 0 && sy < 3 && !(sx == 1 && sy == 1))
                want = src[sy * 4 + sx];
            // Counts the expected pixels, not the ones found. The check after the loop then fails
            // for a table entry marked as drawn whose position shows nothing at all.
            drawn += want != black;
            EXPECT_EQ(frame.at(fx, fy), want) << "at " << fx << "," << fy;
        }
    if (p.drawn) {
        EXPECT_GT(drawn, 0);
    }
}

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// The fractions separate truncation from rounding down: -1.7 and -0.5 give -1 and 0, where floor
// would give -2 and -1. At x = -4 the last sprite column lands on -1, just outside, and y = 9 is
// the first row below the frame. In C++ the conversion to int is undefined for NaN, infinity and
// values beyond its range, so those entries have to be sorted out before any cast.
INSTANTIATE_TEST_SUITE_P(
    Places, DrawSpriteAt,
    testing::Values(
        Place{"inside", 3, 2, 3, 2, true}, Place{"left_edge", -2, 4, -2, 4, true},
        Place{"right_edge", 10, 4, 10, 4, true}, Place{"top_edge", 5, -1, 5, -1, true},
        Place{"bottom_edge", 5, 7, 5, 7, true}, Place{"top_left_corner", -3, -2, -3, -2, true},
        Place{"bottom_right_corner", 11, 8, 11, 8, true}, Place{"wholly_left", -4, 2, 0, 0, false},
        Place{"wholly_below", 2, 9, 0, 0, false}, Place{"truncated", 2.9, 1.99, 2, 1, true},
        Place{"truncated_toward_zero", -1.7, -0.5, -1, 0, true},
        Place{"huge", 1e300, 3, 0, 0, false}, Place{"huge_negative", 3, -1e18, 0, 0, false},
        Place{"nan", nan, 3, 0, 0, false}, Place{"infinite", 3, inf, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawSprite, SlotsAreTruncatedAndBounded) {
    const engine::Picture* loaded = engine::sprite_picture(5);
    ASSERT_NE(loaded, nullptr);
    // The same pointer is expected, not merely an equal picture: 5.9 truncates to slot 5.
    EXPECT_EQ(engine::sprite_picture(5.9), loaded);
    // 4 and 6 are valid but were never loaded, which also shows that loading slot 5 left its
    // neighbours alone. The others name no slot.
    for (double slot : {-1.0, 256.0, 1e20, nan, 4.0, 6.0})
        EXPECT_EQ(engine::sprite_picture(slot), nullptr) << slot;
    // Slots 0 and 255 are the ends of the range; -0.5 truncates to 0.
    engine::load_sprite("s.png", 255);
    engine::load_sprite("s.png", -0.5);
    EXPECT_NE(engine::sprite_picture(255), nullptr);
    EXPECT_NE(engine::sprite_picture(0), nullptr);
    // Neither 256 nor NaN names a slot, so these loads must not write anywhere beyond slot 255.
    engine::load_sprite("s.png", 256);
    engine::load_sprite("s.png", nan);
    // By now all three slots have been filled, so a null result here comes from the reset inside
    // fresh_screen.
    for (double slot : {0.0, 5.0, 255.0}) {
        video_test::fresh_screen(frame_w, frame_h);
        EXPECT_EQ(engine::sprite_picture(slot), nullptr) << "reset empties slot " << slot;
    }
}

TEST_F(DrawSprite, EmptyAndOutsideSlotsDrawNothing) {
    for (double slot : {4.0, -1.0, 256.0, nan}) engine::draw_sprite(slot, 0, 0);
    for (std::uint32_t pixel : engine::frame_being_drawn().pixels) ASSERT_EQ(pixel, black);
}

// Over opaque blue, the pixel with alpha 0 leaves the blue, 0x80112233 becomes 0xFF112233 with no
// blending, and even alpha 1 counts as opaque. 0xFF0080, which the font tests treat as
// transparent, is drawn here like any other colour.
TEST(DrawSpriteAlpha, AlphaZeroLeftOutOtherAlphaOpaque) {
    test_support::TempFolder folder;
    video_test::fresh_screen(4, 1);
    test_support::write_bytes(
        "under.png",
        test_support::rgb_png(4, 1, {0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF}, false));
    test_support::write_bytes(
        "over.png",
        test_support::rgb_png(4, 1, {0x00112233, 0x80112233, 0x01FF0080, 0xFFFF0080}, true));
    testing::internal::CaptureStdout();
    engine::load_sprite("under.png", 1);
    engine::load_sprite("over.png", 2);
    testing::internal::GetCapturedStdout();
    engine::draw_sprite(1, 0, 0);
    engine::draw_sprite(2, 0, 0);
    const engine::Picture& frame = engine::frame_being_drawn();
    std::vector<std::uint32_t> want = {0xFF0000FF, 0xFF112233, 0xFFFF0080, 0xFFFF0080};
    EXPECT_EQ(frame.pixels, want);
}

// Files that are no usable picture: the slot ends empty (also when it held a
// picture before) and the last line printed names the file.
struct BadFile {
    const char* name;
    // Called from the test body, after the temporary folder has been set up. Writing the file
    // while the parameter table is built would be too early.
    std::function<void()> make;  // writes "bad.png", or nothing
};

Bytes good_png() {
    return test_support::rgb_png(2, 2, {black, black, black, black}, false);
}

class LoadSpriteFails : public testing::TestWithParam<BadFile> {};

TEST_P(LoadSpriteFails, LeavesTheSlotEmpty) {
    test_support::TempFolder folder;
    video_test::fresh_screen(8, 8);
    test_support::write_bytes("good.png", good_png());
    GetParam().make();
    testing::internal::CaptureStdout();
    engine::load_sprite("good.png", 7);
    // Proves that the slot held a picture, so the null expected after the second load means that
    // the failure emptied it.
    ASSERT_NE(engine::sprite_picture(7), nullptr);
    std::string before = testing::internal::GetCapturedStdout();
    EXPECT_EQ(before, "");
    testing::internal::CaptureStdout();
    engine::load_sprite("bad.png", 7);
    std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(engine::sprite_picture(7), nullptr);
    // Stops the test on empty output, because back() on an empty string is undefined.
    ASSERT_FALSE(output.empty());
    EXPECT_EQ(output.back(), '\n');
    EXPECT_EQ(test_support::last_line(output), "LOADSPRITE: failed to open file: bad.png");
    // If the first newline is also the last character, only one line was printed. At least two are
    // wanted, the cause and then the line naming the file.
    EXPECT_NE(output.find('\n'), output.size() - 1)
        << "a line on the cause comes first: " << output;
    engine::draw_sprite(7, 0, 0);
    for (std::uint32_t pixel : engine::frame_being_drawn().pixels) ASSERT_EQ(pixel, black);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LoadSpriteFails,
    testing::Values(BadFile{"missing", [] {}},
                    BadFile{"zero_bytes", [] { test_support::write_bytes("bad.png", {}); }},
                    BadFile{"truncated",
                            [] {
                                Bytes b = good_png();
                                b.resize(b.size() / 2);
                                test_support::write_bytes("bad.png", b);
                            }},
                    BadFile{"corrupt",
                            [] {
                                Bytes b = good_png();
                                // The first 16 bytes of a PNG are its signature and the length and
                                // type of the first chunk. They stay intact, so the file still
                                // looks like a PNG and the damage is met only while decoding it.
                                for (std::size_t i = 16; i < b.size(); i += 3) b[i] ^= 0xA5;
                                test_support::write_bytes("bad.png", b);
                            }},
                    BadFile{"wider_than_4096",
                            [] {
                                // One pixel over the limit in the case's name and otherwise well
                                // formed, so it is the width that has to be refused.
                                test_support::write_bytes(
                                    "bad.png",
                                    test_support::rgb_png(
                                        4097, 1, std::vector<std::uint32_t>(4097, black), false));
                            }},
                    BadFile{"a_folder", [] { std::filesystem::create_directory("bad.png"); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
