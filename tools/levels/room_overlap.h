// How much two levels share a room: the floor of one laid over the other at every shift.
#pragma once

#include "tools/levels/level.h"

namespace levels {

// The share of the larger floor (the cells the player could walk with no coins about)
// that the other floor covers, at the shift where they agree most; 0 when either level
// has no player.
double room_overlap(const Level& a, const Level& b);

}  // namespace levels
