// Forward search over pushes: A* with the assignment bound, dead cells and frozen coins
// pruned. With weight 1 the first solution it finds has the fewest pushes possible.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tools/levels/level.h"

namespace levels {

struct Push {
    int from;  // the coin's cell before the push
    int dir;   // index into kStep
};

struct SolveLimits {
    double max_seconds = 30;
    size_t max_states = 3'000'000;
    double weight = 1.0;  // above 1: faster, no longer sure to be the fewest pushes
};

struct SolveResult {
    bool found = false;
    bool optimal = false;     // found, and no solution with fewer pushes exists
    bool impossible = false;  // the whole space was searched without a solution
    std::vector<Push> pushes;
    size_t states = 0;
};

SolveResult solve(const Level& level, const SolveLimits& limits);

// The player's walk and pushes as letters (l r u d walk, L R U D push), taking the shortest
// walk to each push; empty when a push cannot be reached.
std::string spell_moves(const Level& level, const std::vector<Push>& pushes);

// Plays a move string by the game's rules.
struct Replay {
    bool valid = true;          // every letter did what its case says
    bool solved_early = false;  // every coin stood on a base before the last letter
    bool solved = false;        // every coin on a base after the last letter
    int moves = 0;
    int pushes = 0;
    int switches = 0;  // pushes of another coin than the push before moved
    std::string error;
};
Replay replay(const Level& level, const std::string& moves);

}  // namespace levels
