// Whether a level asks for no planning: some order of the coins solves it in which each
// coin in turn goes onto a free base in one run, every other coin standing where it
// started or on the base it was brought to. The search is complete: "no" means no such
// order exists.
#pragma once

#include <cstddef>
#include <vector>

#include "tools/levels/level.h"
#include "tools/levels/solver.h"

namespace levels {

enum class Verdict { yes, no, undecided };

struct OneAtATime {
    Verdict verdict = Verdict::undecided;
    size_t positions = 0;      // positions between runs that the search went through
    std::vector<Push> pushes;  // when yes: the runs, one after the other
};

// Searches every order and every run, up to `max_positions` positions between runs.
OneAtATime one_at_a_time(const Level& level, size_t max_positions);

const char* verdict_name(Verdict v);

}  // namespace levels
