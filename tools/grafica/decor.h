// Drawing pieces that several pictures share, so that panels, title and splash are made
// of the same stone, plates and lettering.
#pragma once

#include <cstdint>
#include <string_view>

#include "tools/grafica/canvas.h"

namespace grafica {

// The wall's brick pattern over a rectangle, darkened by `shade` steps (0: as the walls).
void bricks(Canvas& c, int x, int y, int w, int h, int shade);

// A raised stone frame `border` pixels wide with a line-coloured edge, and its inside
// left as it was. With `round`, the four corner pixels are left transparent.
void stone_frame(Canvas& c, int x, int y, int w, int h, int border, bool round);

// A sunken plate: shadowed top and left, lit bottom and right, `face` inside.
void sunken_plate(Canvas& c, int x, int y, int w, int h, std::uint32_t face);

// The night sky behind the title and the splash: dusk at the top, night below, the
// two tones mixed by an ordered dither between `from_y` and `to_y`.
void night_backdrop(Canvas& c, int from_y, int to_y);

// Large lettering in bold capitals (the letters of "TOVRAK" and "B"): each letter pixel
// becomes a `scale` x `scale` block of gold lit from the top left, ringed by the line
// colour and casting a shadow. Returns the width drawn.
int big_text(Canvas& c, std::string_view text, int x, int y, int scale);
int big_text_width(std::string_view text, int scale);

inline constexpr int bold_width = 8;
inline constexpr int bold_height = 9;
// True where the bold capital `letter` has ink at (col, row) of its 8 x 9 grid.
bool bold_ink(char letter, int col, int row);

// True where the font's glyph for `ch` has ink at (col, row) of its 8 x 11 cell.
bool glyph_ink(unsigned char ch, int col, int row);

}  // namespace grafica
