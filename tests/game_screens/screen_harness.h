// Helpers for the screen tests: a font written on the spot that tells which
// characters were printed.
#pragma once

#include <cstdint>
#include <string>

#include "engine/picture.h"

namespace screens_test {

// A bitmap font whose every character, the blank too, is visible and tells its own
// code: an 8 x 2 cell, the top row the code's bits (white for 1, from the highest bit
// on the left), the bottom row all white.
void write_code_font(const std::string& name);
inline constexpr int code_font_width = 8;
// Reads back the characters printed with that font from (x, y) on, until a cell
// without the white bottom row.
std::string read_code_font_text(const engine::Picture& frame, int x, int y);

inline constexpr std::uint32_t white = 0xFFFFFFFFu;
inline constexpr std::uint32_t black = 0xFF000000u;

}  // namespace screens_test
