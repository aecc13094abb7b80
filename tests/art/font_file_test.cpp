// The committed font file against the engine's glyph table.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "art_support.h"
#include "engine/detail/glyphs.h"

// The font file holds the same glyphs as the table, cell by cell, on the transparent
// colour, so the built-in font and grafica/font2b.bmp look the same.
TEST(FontFile, HoldsEveryGlyphOfTheTableInItsCell) {
    using engine::glyphs::cell_height;
    using engine::glyphs::cell_width;
    const std::string path = art_test::committed("grafica/font2b.bmp").string();
    SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
    ASSERT_NE(loaded, nullptr) << SDL_GetError();
    // Converted to 32 bits a pixel, so the reads below need not depend on the depth the file is
    // stored in.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(argb, nullptr) << SDL_GetError();
    EXPECT_EQ(argb->w, 16 * cell_width);
    EXPECT_EQ(argb->h, 16 * cell_height);
    ASSERT_EQ(SDL_LockSurface(argb), 0);
    auto pixel = [&](int x, int y) {
        std::uint32_t p;
        // The pitch is the length of a row in bytes, which may exceed the width times 4.
        std::memcpy(&p, static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch + x * 4,
                    4);
        // Alpha is forced to full here and in the wanted value, so only the colours are compared.
        return p | 0xFF000000u;
    };
    int mismatches = 0;
    // The size checks above do not stop the test, so a picture of the wrong size skips the loop
    // and no pixel outside it is read.
    for (int code = 0; code < 256 && argb->w == 128 && argb->h == 176; ++code) {
        std::uint32_t cell[cell_height][cell_width];
        engine::glyphs::render_glyph(static_cast<unsigned char>(code), cell);
        for (int y = 0; y < cell_height; ++y)
            for (int x = 0; x < cell_width; ++x) {
                const std::uint32_t want =
                    (cell[y][x] >> 24) != 0 ? cell[y][x] | 0xFF000000u : 0xFFFF0080u;
                // Sixteen cells to a row: code 65 is column 1, row 4, so with cells of 8 by 11 it
                // starts at (8, 44).
                const std::uint32_t got =
                    pixel((code % 16) * cell_width + x, (code / 16) * cell_height + y);
                // Every mismatch is counted, but only the first five are reported one by one.
                if (got != want && mismatches++ < 5)
                    ADD_FAILURE() << "code " << code << " at (" << x << ", " << y
                                  << "): " << std::hex << got << " instead of " << want;
            }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    EXPECT_EQ(mismatches, 0);
}
