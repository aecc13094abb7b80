// Makes the game's levels: a walled room, bases, and a start found by pulling the coins
// backwards off their bases, so that every level has a known solution.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/levels/level.h"
#include "tools/levels/solver.h"

namespace levels {

struct Generated {
    Level level;
    std::string moves;
    int pushes = 0;
    bool optimal = false;  // no solution with fewer pushes exists
    int bound = 0;         // the assignment bound at the start
};

// The pushes a level's place in the game aims at (1-based level number).
int target_pushes(int number);

// Level `number` of the set made from `seed`; the same pair always gives the same level.
Generated generate_level(uint64_t seed, int number);

// Levels 1..count, made in parallel on `threads` threads.
std::vector<Generated> generate_all(uint64_t seed, int count, int threads);

}  // namespace levels
