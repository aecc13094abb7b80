// A font file whose picture is not 16 x 16 equal cells is refused: the slot keeps the
// built-in font, and the diagnostic lines name the file.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/detail/frames.h"
#include "engine/fonts.h"
#include "engine/screen.h"
#include "tests/input_limits/limit_files.h"
#include "tests/support/made_files.h"

namespace {

constexpr std::uint32_t green = 0x00FF00;

// What printing "AB" at the top left draws with the font in `slot`.
std::vector<std::uint32_t> printed_with(int slot) {
    engine::screen::resize(320, 240);
    engine::select_font(slot);
    engine::print_text("AB", 0, 0);
    return engine::frame_being_drawn().pixels;
}

struct FontCase {
    int width;
    int height;
    bool loads;
};

TEST(FontLimits, OnlySixteenBySixteenEqualCellsLoad) {
    const FontCase cases[] = {
        {128, 176, true}, {16, 16, true}, {4096, 16, true}, {129, 176, false}, {128, 177, false},
        {15, 16, false},  {16, 8, false}, {8, 11, false},   {4112, 16, false}, {16, 4112, false},
    };
    for (const FontCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        limits_test::WorkFolder folder;
        test_support::write_bytes(
            "font.bmp", test_support::bmp_bytes(c.width, c.height, [](int, int) { return green; }));
        const std::vector<std::uint32_t> builtin = printed_with(3);  // never loaded

        testing::internal::CaptureStdout();
        engine::load_font("font.bmp", 1);
        std::fflush(stdout);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::vector<std::uint32_t> printed = printed_with(1);
        if (c.loads) {
            EXPECT_NE(printed, builtin);
            EXPECT_EQ(engine::frame_being_drawn().at(0, 0), 0xFF000000u | green);
        } else {
            EXPECT_EQ(printed, builtin);
            EXPECT_NE(out.find("font.bmp"), std::string::npos) << out;
        }
    }
}

}  // namespace
