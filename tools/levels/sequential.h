// A quick forward solver for crowded levels: brings the coins home one at a time, each
// along its shortest run of pushes to a free base, in randomised orders. It proves
// nothing about the fewest pushes, but often finds far shorter solutions than the
// backward search that made the level.
#pragma once

#include <vector>

#include "tools/levels/level.h"
#include "tools/levels/rng.h"
#include "tools/levels/solver.h"

namespace levels {

// The shortest solution found in `tries` orders; false when none worked.
bool sequential_solve(const Level& level, int tries, Rng& rng, std::vector<Push>& out);

}  // namespace levels
