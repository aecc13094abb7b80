// Engine-internal: putting pictures into a frame turned by any angle.
#pragma once

#include <cstdint>

#include "engine/picture.h"

namespace engine {

// Draws `source` turned by `degrees` (counter-clockwise on screen, any angle taken
// modulo 360) about its centre, which stays where it is for a picture with its
// top-left at (x, y). The whole turned picture is drawn, sampling the nearest
// source pixel; quarter turns are exact pixel rotations. Non-finite angles draw nothing.
void blit_rotated(Picture& target, const Picture& source, std::int64_t x, std::int64_t y,
                  double degrees);

}  // namespace engine
