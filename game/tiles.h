// The codes of a level file's cells. A board cell keeps floor, wall or base; a coin
// and the player stand on floor. Each code is also the sprite slot of its picture,
// so that the board draws a cell's code as it is and the floor's empty slot draws nothing.
#pragma once

#include "engine/values.h"

namespace game {

inline constexpr engine::number tile_floor = 0;
inline constexpr engine::number tile_wall = 1;
inline constexpr engine::number tile_coin = 6;
inline constexpr engine::number tile_base = 7;
inline constexpr engine::number tile_player = 9;

}  // namespace game
