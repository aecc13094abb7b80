// Pictures beyond the engine's bounds are refused as a missing file is: the sprite slot
// stays empty and the last diagnostic line names the file.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/detail/engine_state.h"
#include "engine/detail/frames.h"
#include "engine/fonts.h"
#include "engine/picture.h"
#include "engine/screen.h"
#include "engine/sprites.h"
#include "tests/input_limits/limit_files.h"
#include "tests/support/capture_stderr.h"
#include "tests/support/made_files.h"
#include "tests/support/png_files.h"

namespace {

using limits_test::Bytes;

struct PictureCase {
    const char* what;
    Bytes file;
    int pixels;  // of the loaded picture; 0: refused
};

Bytes with_chunk(const std::string& name, std::size_t size) {
    Bytes data(size, 'x');
    if (name[0] == 't' || name[0] == 'i') {  // a keyword and its NUL first, as text chunks have
        const std::string keyword = "Comment";
        std::copy(keyword.begin(), keyword.end(), data.begin());
        data[keyword.size()] = 0;
        if (name == "iTXt") std::fill(data.begin() + keyword.size() + 1, data.begin() + 13, 0);
    }
    return limits_test::rgba_png(2, 2, limits_test::png_chunk(name, data));
}

constexpr std::size_t MB = 1024 * 1024;

std::vector<PictureCase> picture_cases() {
    return {
        {"4096 wide", limits_test::rgba_png(4096, 1), 4096},
        {"4096 tall", limits_test::rgba_png(1, 4096), 4096},
        {"4097 wide", limits_test::rgba_png(4097, 1), 0},
        {"4097 tall", limits_test::rgba_png(1, 4097), 0},
        {"a text chunk of 1 MB", with_chunk("tEXt", MB), 4},
        {"a private chunk of 1 MB", with_chunk("ruSt", MB), 4},
        {"a text chunk over 8 MB", with_chunk("tEXt", 8 * MB + 1), 0},
        {"a compressed text chunk over 8 MB", with_chunk("zTXt", 8 * MB + 1), 0},
        {"an international text chunk over 8 MB", with_chunk("iTXt", 8 * MB + 1), 0},
        {"a private chunk over 8 MB", with_chunk("ruSt", 8 * MB + 1), 0},
        {"a colour profile over 8 MB", with_chunk("iCCP", 8 * MB + 1), 0},
    };
}

TEST(PictureLimits, PicturesBeyondTheBoundsAreRefusedAsMissingFiles) {
    for (const PictureCase& c : picture_cases()) {
        SCOPED_TRACE(c.what);
        limits_test::WorkFolder folder;
        test_support::write_bytes("picture.png", c.file);
        testing::internal::CaptureStdout();
        engine::load_sprite("picture.png", 5);
        std::fflush(stdout);
        const std::string out = testing::internal::GetCapturedStdout();
        const engine::Picture* loaded = engine::sprite_picture(5);
        if (c.pixels != 0) {
            ASSERT_NE(loaded, nullptr) << out;
            EXPECT_EQ(loaded->width * loaded->height, c.pixels);
        } else {
            EXPECT_EQ(loaded, nullptr);
            EXPECT_EQ(test_support::last_line(out), "LOADSPRITE: failed to open file: picture.png");
        }

        // As a background, over one that was set before: a refused picture leaves none,
        // so the next frame starts black.
        engine::screen::resize(320, 240);
        test_support::write_bytes("before.png", limits_test::rgba_png(2, 2));
        engine::set_background_picture("before.png");
        engine::set_background_picture("picture.png");
        engine::screen::finish_frame();
        EXPECT_EQ(engine::frame_being_drawn().at(0, 0), c.pixels != 0 ? 0xFF0A141Eu : 0xFF000000u);
        engine::clear_background_picture();
    }
}

}  // namespace

// All the pictures loaded at one time hold at most 256 MB: three sprites of 4096 x 4096
// and their runs leave less than a fourth needs, and a picture past the bound is
// refused as a missing file is, until a slot is emptied or loaded anew.
class PictureMemory : public testing::Test {
  protected:
    void TearDown() override { engine::reset_engine_state(); }
    // Loads `name` into `slot`; true when it loaded, else the last line must be the
    // missing file's.
    bool sprite(const char* name, int slot) {
        testing::internal::CaptureStdout();
        engine::load_sprite(name, slot);
        std::fflush(stdout);
        out = testing::internal::GetCapturedStdout();
        const bool loaded = engine::sprite_picture(slot) != nullptr;
        if (!loaded) {
            EXPECT_EQ(test_support::last_line(out),
                      std::string("LOADSPRITE: failed to open file: ") + name);
        }
        return loaded;
    }
    // Loads the font into `slot`; true when it loaded, not leaving the built-in font.
    bool font(const char* name, int slot) {
        testing::internal::CaptureStdout();
        engine::load_font(name, slot);
        std::fflush(stdout);
        out = testing::internal::GetCapturedStdout();
        return out.find(std::string("load_font: failed to load font: ") + name) ==
               std::string::npos;
    }
    limits_test::WorkFolder folder;
    std::string out;  // what the last load printed
};

TEST_F(PictureMemory, AllLoadedPicturesTogetherStayWithin256Megabytes) {
    ASSERT_EQ(engine::pictures::max_loaded_bytes, 256u * 1024 * 1024);
    // 64 MB of pixels, 32 MB, 16 MB, and a font sheet of 21.25 MB.
    test_support::write_bytes("big.png", limits_test::rgba_png(4096, 4096));
    test_support::write_bytes("half.png", limits_test::rgba_png(4096, 2048));
    test_support::write_bytes("quarter.png", limits_test::rgba_png(4096, 1024));
    test_support::write_bytes(
        "font.bmp", test_support::bmp_bytes(4096, 1360, [](int, int) { return 0x00FF00; }));
    engine::screen::resize(320, 240);

    struct Step {
        const char* what;
        std::function<bool()> load;
        bool loads;
    };
    const Step steps[] = {
        {"sprite 1", [&] { return sprite("big.png", 1); }, true},
        {"sprite 2", [&] { return sprite("big.png", 2); }, true},
        {"sprite 3", [&] { return sprite("big.png", 3); }, true},
        {"a fourth of 64 MB would pass the bound", [&] { return sprite("big.png", 4); }, false},
        {"so would a background of 64 MB",
         [&] {
             testing::internal::CaptureStdout();
             engine::set_background_picture("big.png");
             out = testing::internal::GetCapturedStdout();
             engine::screen::finish_frame();
             return engine::frame_being_drawn().at(0, 0) != 0xFF000000u;
         },
         false},
        {"32 MB still fit", [&] { return sprite("half.png", 4); }, true},
        {"and 16 MB", [&] { return sprite("quarter.png", 6); }, true},
        {"then the font does not", [&] { return font("font.bmp", 2); }, false},
        {"sprite 1 loaded anew in its own room", [&] { return sprite("big.png", 1); }, true},
        {"sprite 2 emptied", [&] { return sprite("missing.png", 2); }, false},
        {"then sprite 5 has its room", [&] { return sprite("big.png", 5); }, true},
        {"sprite 3 emptied", [&] { return sprite("missing.png", 3); }, false},
        {"then the font has its room", [&] { return font("font.bmp", 2); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(step.load(), step.loads);
        const bool emptied = std::string(step.what).find("emptied") != std::string::npos;
        EXPECT_EQ(out.find("memory bound") != std::string::npos, !step.loads && !emptied) << out;
    }
}

// What a sprite holds for drawing counts too: a picture of many runs of drawn pixels
// holds as much again in runs as in pixels.
TEST_F(PictureMemory, TheRunsWorkedOutForDrawingCountToo) {
    test_support::write_bytes("big.png", limits_test::rgba_png(4096, 4096));
    test_support::write_bytes("half.png", limits_test::rgba_png(4096, 2048));
    // Every other pixel transparent: 2048 runs a row, 8 bytes each.
    test_support::write_pattern_png("striped.png", 4096, 2048, [](int x, int) {
        return x % 2 == 0 ? 0xFF102030u : 0x00000000u;
    });
    for (int slot = 1; slot <= 3; ++slot) EXPECT_TRUE(sprite("big.png", slot));
    // 64 MB are left: the striped picture's 32 MB of pixels fit, with its runs it does not.
    EXPECT_FALSE(sprite("striped.png", 4));
    EXPECT_NE(out.find("memory bound"), std::string::npos) << out;
    EXPECT_TRUE(sprite("half.png", 4));
}
