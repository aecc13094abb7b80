// The state of every key code in the current game frame: pressed, held,
// released or up, sampled once at the start of the frame.
#pragma once

#include "engine/values.h"

namespace game {

// Samples all 256 key codes; dimensions the state arrays on the first call.
// Returns 0.
engine::number update_key_states();
// 2 pressed in this frame, 1 held, -1 released in this frame, 0 up.
engine::number key_state(engine::number code);

}  // namespace game
