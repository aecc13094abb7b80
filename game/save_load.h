// Saving the level number and score to tovrak.sav (X) and loading them back (Y).
#pragma once

#include "engine/values.h"

namespace game {

// The masking offset added to every value stored in the save file.
inline constexpr engine::number save_mask_offset = 4713;

void save_game();
void load_game();

}  // namespace game
