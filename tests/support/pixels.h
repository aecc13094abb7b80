// Reading the frames and pictures that a test gets back.
#pragma once

#include <cstdint>
#include <string>

#include "engine/picture.h"

namespace test_support {

// The colour of the picture's pixel, without alpha.
std::uint32_t rgb_at(const engine::Picture& frame, int x, int y);

// Perceived brightness 0..255 of a 0xAARRGGBB pixel.
int luminance(std::uint32_t pixel);

// Empty when the frame shows `s` printed in the built-in font with its top-left
// corner at (x, y) over a uniform `background`: every glyph pixel in place and
// every other pixel of the text's box the background. Else what differs.
std::string text_mismatch(const engine::Picture& frame, const std::string& s, int x, int y,
                          std::uint32_t background);

}  // namespace test_support
