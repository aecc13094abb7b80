// Random walled rooms of varied outline, with pillars and wall pieces inside.
#pragma once

#include <vector>

#include "tools/levels/level.h"
#include "tools/levels/rng.h"

namespace levels {

struct RoomPlan {
    int width = 8;           // the room with its walls, at most 20
    int height = 7;          // at most 18
    double obstacles = 0.1;  // share of the inside given to wall pieces
    int cuts = 1;            // rectangles taken off the outline
};

// A room centred on the board: walls set, the floor cells listed in reading order. The
// floor is one connected area and every non-floor cell it encloses is wall.
bool make_room(Rng& rng, const RoomPlan& plan, Level& out, std::vector<int>& floor);

}  // namespace levels
