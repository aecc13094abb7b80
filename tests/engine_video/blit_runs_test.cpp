// Drawing a loaded picture copies its runs of drawn pixels; the frame it gives must be
// the one that drawing the same picture pixel by pixel gives, wherever it is put, cut
// to any rectangle and clipped at any edge.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/detail/blit.h"
#include "engine/picture.h"
#include "engine/sprites.h"
#include "fixtures.h"
#include "tests/support/made_files.h"
#include "tests/support/png_files.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr std::uint32_t ground = 0xFF123456u;

// Rows of every kind: transparent at either end and in the middle, all transparent,
// all drawn, drawn pixels of alphas other than 255, and single pixels.
engine::Picture mixed_picture() {
    const char* rows[] = {
        "..##.#...#",  // runs inside and at the end
        "##########",  // one run, the whole row
        "..........",  // none
        "#.#.#.#.#.",  // single pixels
        "aa..#a#..a",  // alphas 0x80 beside alpha 255
        "#........#", "...####...",
    };
    std::vector<std::uint32_t> pixels;
    std::uint32_t colour = 0x010203u;
    for (const char* row : rows)
        for (const char* c = row; *c; ++c, colour += 0x030507u)
            pixels.push_back(*c == '.'   ? (colour & 0x00FFFFFFu)
                             : *c == 'a' ? 0x80000000u | (colour & 0x00FFFFFFu)
                                         : 0xFF000000u | colour);
    return video_test::picture(10, 7, pixels);
}

TEST(OpaqueRuns, EachRowsRunsOfDrawnPixels) {
    engine::Picture p = mixed_picture();
    engine::find_opaque_runs(p);
    const std::vector<std::vector<std::pair<int, int>>> expected = {
        {{2, 4}, {5, 6}, {9, 10}},
        {{0, 10}},
        {},
        {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}},
        {{0, 2}, {4, 7}, {9, 10}},
        {{0, 1}, {9, 10}},
        {{3, 7}},
    };
    ASSERT_EQ(p.run_rows.size(), expected.size() + 1);
    for (std::size_t y = 0; y < expected.size(); ++y) {
        std::vector<std::pair<int, int>> got;
        for (std::uint32_t k = p.run_rows[y]; k < p.run_rows[y + 1]; ++k)
            got.emplace_back(p.runs[k].begin, p.runs[k].end);
        EXPECT_EQ(got, expected[y]) << "row " << y;
    }
}

struct Cut {
    int sx, sy, width, height;
};

TEST(OpaqueRuns, DrawTheSameFrameAsPixelByPixel) {
    const engine::Picture plain = mixed_picture();
    engine::Picture with_runs = plain;
    engine::find_opaque_runs(with_runs);
    ASSERT_FALSE(with_runs.runs.empty());
    // The whole picture, and cells that cut runs at either side (as a font's glyphs do).
    const Cut cuts[] = {{0, 0, 10, 7}, {3, 0, 4, 7}, {1, 3, 9, 4}, {5, 4, 1, 1}, {0, 2, 10, 1}};
    constexpr int frame_w = 13, frame_h = 9;
    int compared = 0;
    for (const Cut& cut : cuts)
        for (int y = -cut.height - 1; y <= frame_h + 1; ++y)
            for (int x = -cut.width - 1; x <= frame_w + 1; ++x) {
                engine::Picture by_pixel = video_test::filled(frame_w, frame_h, ground);
                engine::Picture by_run = by_pixel;
                engine::blit(by_pixel, plain, cut.sx, cut.sy, cut.width, cut.height, x, y);
                engine::blit(by_run, with_runs, cut.sx, cut.sy, cut.width, cut.height, x, y);
                ASSERT_EQ(by_run.pixels, by_pixel.pixels)
                    << "cut " << cut.sx << "," << cut.sy << " " << cut.width << "x" << cut.height
                    << " at " << x << "," << y;
                ++compared;
            }
    EXPECT_GT(compared, 500);
}

// Pixel by pixel is the rule itself: the drawn pixels opaque, the transparent ones
// leaving the frame as it was.
TEST(OpaqueRuns, RunsDrawOpaqueAndLeaveTransparentPixels) {
    engine::Picture p = mixed_picture();
    engine::find_opaque_runs(p);
    engine::Picture frame = video_test::filled(10, 7, ground);
    engine::blit(frame, p, 0, 0);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 10; ++x) {
            const std::uint32_t source = p.at(x, y);
            const std::uint32_t want = (source >> 24) == 0 ? ground : source | 0xFF000000u;
            EXPECT_EQ(frame.at(x, y), want) << "at " << x << "," << y;
        }
}

TEST(OpaqueRuns, LoadedSpritesCarryTheirRuns) {
    test_support::TempFolder folder;
    video_test::fresh_screen(8, 8);
    std::vector<std::uint32_t> pixels(6, 0xFF204060u);
    pixels[2] = engine::transparent_key;
    test_support::write_bytes("r.png", test_support::rgb_png(3, 2, pixels, false));
    testing::internal::CaptureStdout();
    engine::load_sprite("r.png", 3);
    testing::internal::GetCapturedStdout();
    const engine::Picture* sprite = engine::sprite_picture(3);
    ASSERT_NE(sprite, nullptr);
    ASSERT_EQ(sprite->run_rows, (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(sprite->runs[0].begin, 0);
    EXPECT_EQ(sprite->runs[0].end, 2);
    EXPECT_EQ(sprite->runs[1].end, 3);
}

}  // namespace
