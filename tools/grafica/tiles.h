// The board's pictures: wall and base tiles (13 x 13, opaque), the coin and the little
// man (13 x 13, transparent around them).
#pragma once

#include "tools/grafica/canvas.h"

namespace grafica {

inline constexpr int tile_size = 13;

Canvas wall_tile();
Canvas base_tile();
Canvas coin_sprite();
Canvas player_sprite();

}  // namespace grafica
