// Font slots 0..7: bitmap fonts of 16 x 16 glyph cells, and printing with the current one.
#pragma once

#include "engine/values.h"

namespace engine {

// Loads a bitmap font into a font slot and makes it current; a font that cannot be
// loaded leaves the built-in font in the slot.
void load_font(const text& name, number slot);
void select_font(number slot);
void print_text(const text& s, number x, number y);

}  // namespace engine
