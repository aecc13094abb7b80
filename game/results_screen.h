// The screen between two levels that scores the level just solved.
#pragma once

namespace game {

// Shows the points of the level before current_level, adds them to score, sets
// steps to 0, and returns once B has been pressed and released.
void show_results_screen();

}  // namespace game
