// The screen of falling coins shown once the last level is solved.
#pragma once

#include "engine/values.h"

namespace game {

void run_final_screen();

// Moves coin k of `falling_coins` down by its speed; a coin that passes row 240
// starts again at row 0 with a new speed. Returns the coin's new row.
engine::number fall_one_coin(int k);

}  // namespace game
