// The game's glyph table, shared by the engine's built-in font and the tool that
// writes grafica/font2b.bmp, so that both look the same.
#pragma once

#include <cstdint>

namespace engine::glyphs {

inline constexpr int cell_width = 8;
inline constexpr int cell_height = 11;

// Renders character code `c` into an 8 x 11 cell of 0xAARRGGBB pixels: a light glyph
// with a dark outline, alpha 0 everywhere else. Codes without a glyph give an empty cell.
void render_glyph(unsigned char c, std::uint32_t (&cell)[cell_height][cell_width]);
// True when code `c` has a visible glyph (every printable ASCII character 33..126).
bool has_glyph(unsigned char c);

}  // namespace engine::glyphs
