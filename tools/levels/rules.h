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

// The rules over the whole file: how many levels may be solved one coin at a time (each
// coin pushed home in one run, in some order), from which level on none may, and how much
// of a room two levels may share.
struct FileRules {
    int most_one_at_a_time = 10;
    int first_planned_level = 21;
    size_t one_at_a_time_budget = 3'000'000;  // positions, for each level
    double most_shared_room = 0.9;            // shares at or above this are problems
    int threads = 1;
};

// Every problem of a level file holding levels 1..count.
std::vector<Problem> check_file(const std::string& bytes, int count,
                                const FileRules& rules = FileRules{});

std::string describe(const Problem& p);

}  // namespace levels
