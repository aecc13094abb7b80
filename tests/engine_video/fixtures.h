// Pictures and a fresh screen for the picture, font and media pack tests.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/picture.h"

namespace video_test {

engine::Picture picture(int width, int height, const std::vector<std::uint32_t>& pixels);
engine::Picture filled(int width, int height, std::uint32_t pixel);

// Start-up state with a black frame of the given size.
void fresh_screen(int width, int height);

}  // namespace video_test
