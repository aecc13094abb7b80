// Pictures beyond the engine's bounds are refused as a missing file is: the sprite slot
// stays empty and the last diagnostic line names the file.
#include <gtest/gtest.h>

#include <string>

#include "engine/detail/frames.h"
#include "engine/picture.h"
#include "engine/screen.h"
#include "engine/sprites.h"
#include "tests/input_limits/limit_files.h"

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
        limits_test::write_file("picture.png", c.file);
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
            EXPECT_EQ(limits_test::last_line(out), "LOADSPRITE: failed to open file: picture.png");
        }

        // As a background, over one that was set before: a refused picture leaves none,
        // so the next frame starts black.
        engine::screen::resize(320, 240);
        limits_test::write_file("before.png", limits_test::rgba_png(2, 2));
        engine::set_background_picture("before.png");
        engine::set_background_picture("picture.png");
        engine::screen::finish_frame();
        EXPECT_EQ(engine::frame_being_drawn().at(0, 0), c.pixels != 0 ? 0xFF0A141Eu : 0xFF000000u);
        engine::clear_background_picture();
    }
}

}  // namespace
