// Engine-internal: a font as the font slots hold it, and the built-in one drawn from
// the glyph table, which every slot holds until a font file is loaded into it.
#pragma once

#include "engine/picture.h"

namespace engine {

inline constexpr int font_cells_per_row = 16;  // 16 x 16 cells: codes 0..255, row by row

// A fixed-width font: glyph c is the cell at column c % 16, row c / 16 of the sheet.
struct Font {
    int char_width = 0;
    int char_height = 0;
    Picture sheet;
    bool from_file = false;  // else the built-in font, which counts for no picture memory
};

const Font& builtin_font();

}  // namespace engine
