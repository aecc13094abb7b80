// Makes the game's levels: a room laid from small pieces, bases, and a start found by
// pulling the coins backwards off the bases, so that every level has a known solution.
// Starts are chosen for the planning they ask for: many turns from one coin to another in
// the fewest-push solution, and no order that brings the coins home one at a time.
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
    int switches = 0;
    bool optimal = false;  // no solution with fewer pushes exists
    bool one_at_a_time = false;
    int bound = 0;  // the assignment bound at the start
    int salt = 0;   // the draw of the level's random stream that made it
};

// The pushes a level's place in the game aims at (1-based level number).
int target_pushes(int number);

// The last level that may be solved one coin at a time.
inline constexpr int kLastEasyLevel = 4;

// Level `number` of the set made from `seed`; the same pair (and salt) always gives the same
// level, whatever else is made. A level's random stream depends on nothing but these.
Generated generate_level(uint64_t seed, int number, int salt = 0);

// Levels first..last (1-based) into `levels`, made in parallel on `threads` threads; a level
// whose room repeats one of the levels before it is drawn again with the next salt.
void generate_range(uint64_t seed, int first, int last, int threads,
                    std::vector<Generated>& levels);

// The first of the levels that are put in order of their pushes once made: the knots of
// a room add up to lengths that vary more than a tenth of the game's rise, so the tiers
// set by a level's number give the shape of the curve, and the order its rise.
inline constexpr int kFirstOrderedLevel = 11;

// Levels kFirstOrderedLevel..100 of a whole set in order of their pushes, fewest first
// (ties keep their order), so that the last tenths rise.
void order_the_last_levels(std::vector<Generated>& levels);

}  // namespace levels
