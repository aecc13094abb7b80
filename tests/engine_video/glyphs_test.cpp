// The glyph table behind the engine's built-in font (and grafica/font2b.bmp).
#include "engine/detail/glyphs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/pixels.h"

namespace {

using engine::glyphs::cell_height;
using engine::glyphs::cell_width;
using Cell = std::uint32_t[cell_height][cell_width];

bool opaque(std::uint32_t p) {
    return (p >> 24) != 0;
}

// Every text the game prints, beside the numbers it formats.
const std::vector<std::string> game_texts = {
    // side panel and the hint line
    " Level ", " Steps ", " Score ", "Press A for Game Controls!",
    // results screen
    "      Congratulations!      ", " You passed the level n. ",
    "      Points: ", "      Bonus : ", "  End Level : ", "    Bonus : none ",
    " End Level: ", "       Score: ", "   Press B for next level",
    // controls screen
    "        Game Controls", "   X  :save current level", "   Y  :load level        ",
    "   B  :undo last step", "Select:repeat current level", "Start :exit to main menu",
    "      press B to play", "Tovrak By the Tovrak team 2007", "  email : team@tovrak.example.org ",
    // final screen
    "CONGRATULATIONS !!", "YOU HAVE COMPLETED", "  ALL 100 LEVELS  ",
    // numbers: digits, a minus sign, the point of a fraction
    "0123456789-."};

}  // namespace

TEST(Glyphs, EveryCharacterTheGamePrintsIsVisibleAndBlanksAreEmpty) {
    for (const std::string& text : game_texts)
        for (unsigned char ch : text) {
            SCOPED_TRACE(std::string("'") + static_cast<char>(ch) + "' in \"" + text + "\"");
            Cell cell;
            engine::glyphs::render_glyph(ch, cell);
            int ink = 0;
            for (auto& row : cell)
                for (std::uint32_t p : row) ink += opaque(p);
            if (ch == ' ') {
                EXPECT_FALSE(engine::glyphs::has_glyph(ch));
                EXPECT_EQ(ink, 0);
            } else {
                EXPECT_TRUE(engine::glyphs::has_glyph(ch));
                EXPECT_GT(ink, 0);
            }
        }
}

TEST(Glyphs, OnlyPrintableAsciiHasGlyphs) {
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        const bool printable = code >= 33 && code <= 126;
        EXPECT_EQ(engine::glyphs::has_glyph(static_cast<unsigned char>(code)), printable);
        Cell cell;
        // Stale pixels in the caller's cell must not survive.
        for (auto& row : cell)
            for (std::uint32_t& p : row) p = 0xFFFFFFFFu;
        engine::glyphs::render_glyph(static_cast<unsigned char>(code), cell);
        bool any = false;
        for (auto& row : cell)
            for (std::uint32_t p : row) any = any || opaque(p);
        EXPECT_EQ(any, printable);
    }
}

// Light ink, wholly ringed by a dark outline that stays inside the cell, so that a
// text reads on black, on the panels and over walls alike.
TEST(Glyphs, InkIsLightAndWhollyRingedByADarkOutlineInsideTheCell) {
    for (int code = 33; code <= 126; ++code) {
        SCOPED_TRACE(std::string(1, static_cast<char>(code)));
        Cell cell;
        engine::glyphs::render_glyph(static_cast<unsigned char>(code), cell);
        int ink = 0, outline = 0;
        for (int y = 0; y < cell_height; ++y)
            for (int x = 0; x < cell_width; ++x) {
                if (!opaque(cell[y][x])) continue;
                const int lum = test_support::luminance(cell[y][x]);
                // Two tones only: light ink and a dark outline, nothing between.
                EXPECT_TRUE(lum >= 150 || lum <= 60) << "(" << x << ", " << y << ")";
                if (lum <= 60) {
                    ++outline;
                    continue;
                }
                ++ink;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        const bool inside =
                            nx >= 0 && ny >= 0 && nx < cell_width && ny < cell_height;
                        EXPECT_TRUE(inside && opaque(cell[ny][nx]))
                            << "ink at (" << x << ", " << y << ") is not ringed";
                    }
            }
        EXPECT_GT(ink, 0);
        EXPECT_GT(outline, ink / 2);
    }
}

TEST(Glyphs, NoTwoCharactersLookAlike) {
    std::vector<std::vector<std::uint32_t>> seen;
    for (int code = 33; code <= 126; ++code) {
        Cell cell;
        engine::glyphs::render_glyph(static_cast<unsigned char>(code), cell);
        std::vector<std::uint32_t> pixels(&cell[0][0], &cell[0][0] + cell_width * cell_height);
        for (std::size_t other = 0; other < seen.size(); ++other)
            EXPECT_NE(pixels, seen[other]) << "'" << static_cast<char>(code) << "' and '"
                                           << static_cast<char>(33 + other) << "'";
        seen.push_back(pixels);
    }
}
