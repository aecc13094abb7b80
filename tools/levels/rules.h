// The rules a shipped level file keeps: the format's own limits, and a layout that makes
// sense to a player.
#pragma once

#include <string>
#include <vector>

#include "tools/levels/level.h"
#include "tools/levels/level_file.h"

namespace levels {

struct Problem {
    int level;  // 0: the file as a whole
    int line;   // 1-based; 0 when no line fits
    std::string message;
};

// Problems of one level's layout (the block gives the lines to report).
std::vector<Problem> layout_problems(const Block& block, const Parsed& parsed);

// True when pushing coins one by one straight onto their nearest free base solves it.
bool solved_by_straight_pushes(const Level& level);

// Every problem of a level file holding levels 1..count.
std::vector<Problem> check_file(const std::string& bytes, int count);

std::string describe(const Problem& p);

}  // namespace levels
