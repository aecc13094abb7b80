// Searches backwards from the solved position: the player pulls coins off their bases.
// Every position reached this way can be solved by playing the pulls back as pushes, and
// breadth-first, a position's depth is the fewest pushes from it back to where the
// search began.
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
    int switches = 0;          // how often those pushes turn from one coin to another
    bool exact = false;        // pushes.size() is the fewest possible
};

struct PullPlan {
    size_t max_states = 1'000'000;
    int least = 1;               // pushes a start must take at least
    int most = 1 << 14;          // and at most
    double switch_weight = 3.0;  // a start's score: its pushes plus this for each switch
    int keep = 8;                // the best starts returned
};

// Breadth-first over pulls from `from` (with no coins: from every solved position of
// `room`, or with a player cell only from the one with the player there), up to `plan.max_states`
// positions. Returns the best-scoring starts whose depth lies in the plan's range, no coin on a
// base and the player off the bases, best first; their pushes lead back to `from`.
std::vector<Start> pulled_starts(const Level& room, const Start& from, const PullPlan& plan,
                                 Rng& rng);

}  // namespace levels
