/*
 * Renders the glyph table once into a 16 x 16 sheet of cells, so that each character becomes a
 * rectangle that blit can copy.
 */
#include "engine/detail/builtin_font.h"

#include "engine/detail/blit.h"
#include "engine/detail/glyphs.h"

namespace engine {

namespace {

Font make_builtin_font() {
    Font font;
    font.char_width = glyphs::cell_width;
    font.char_height = glyphs::cell_height;
    font.sheet.width = font_cells_per_row * glyphs::cell_width;
    font.sheet.height = font_cells_per_row * glyphs::cell_height;
    font.sheet.pixels.assign(static_cast<std::size_t>(font.sheet.width) * font.sheet.height, 0);
    for (int code = 0; code < 256; ++code) {
        std::uint32_t cell[glyphs::cell_height][glyphs::cell_width] = {};
        glyphs::render_glyph(static_cast<unsigned char>(code), cell);
        // Code 65 goes to column 1, row 4, so with 8 x 11 cells its top-left pixel is (8, 44).
        int left = (code % font_cells_per_row) * glyphs::cell_width;
        int top = (code / font_cells_per_row) * glyphs::cell_height;
        for (int y = 0; y < glyphs::cell_height; ++y)
            for (int x = 0; x < glyphs::cell_width; ++x)
                font.sheet.pixels[static_cast<std::size_t>(top + y) * font.sheet.width + left + x] =
                    cell[y][x];
    }
    // Comes after the last pixel is written: blit goes by these runs and no longer looks at alpha.
    find_opaque_runs(font.sheet);
    return font;
}

}  // namespace

const Font& builtin_font() {
    static const Font font = make_builtin_font();
    return font;
}

}  // namespace engine
