// Walking, pushing a coin, and the one-step undo.
#pragma once

#include "engine/values.h"

namespace game {

// One move attempt by (dx, dy): push the coin ahead when the cell behind it is
// free, else walk when the cell ahead is floor or base.
void try_move(engine::number dx, engine::number dy);
// Puts back the player, and the coin of the last push, as the undo record holds them.
void undo_last_step();

}  // namespace game
