// Rooms with shape, laid from small pieces: 3 x 3 patterns of wall and floor, each turned
// and mirrored at random, set side by side on a grid inside an outer wall.
#pragma once

#include <vector>

#include "tools/levels/level.h"
#include "tools/levels/rng.h"

namespace levels {

struct RoomPlan {
    int across = 3;      // pieces along a row: the room is 3 * across + 2 cells wide
    int down = 3;        // pieces down a column
    double solid = 0.1;  // how often a piece is all wall (gives the outline its shape)
    int most_open = 3;   // no open block of 3 x (most_open + 1) cells (or turned)
};

// A room centred on the board: walls set, the floor cells listed in reading order. The
// floor is one connected area with no dead end (a cell walled on three sides) and no
// open block larger than the plan allows; false when the pieces drawn make none.
bool make_room(Rng& rng, const RoomPlan& plan, Level& out, std::vector<int>& floor);

}  // namespace levels
