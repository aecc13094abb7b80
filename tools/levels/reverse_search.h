// Searches backwards from the solved position: the player pulls coins off their bases.
// Every position reached this way can be solved by playing the pulls back as pushes.
#pragma once

#include <cstddef>
#include <vector>

#include "tools/levels/level.h"
#include "tools/levels/rng.h"
#include "tools/levels/solver.h"

namespace levels {

struct Start {
    std::vector<int> coins;
    int player = -1;
    std::vector<Push> pushes;  // a solution from this start, in playing order
    int bound = 0;             // the assignment bound of the start
    bool exact = false;        // pushes.size() is the fewest possible
};

// Breadth-first over pulls from every solved position of `room` (walls and bases), up to
// `max_states` positions; each position's depth is then its fewest pushes. Picks a start
// whose depth is nearest `target` (the deepest when none reaches it), no coin or player on
// a base.
bool deepest_start(const Level& room, size_t max_states, int target, Rng& rng, Start& out);

// A long random run of pulls that favours moving coins away from the bases; keeps the
// position with the highest assignment bound, with no coin or player on a base.
bool scrambled_start(const Level& room, int pulls, Rng& rng, Start& out);

// Pulls the coins out one at a time, each along a run of pulls to a far cell that leaves
// the free floor in one piece; fails when some coin cannot leave its base.
bool carried_start(const Level& room, Rng& rng, Start& out);

}  // namespace levels
