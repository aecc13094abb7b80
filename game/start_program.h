// The start glue: sets the engine's start values, starts it on the platform the
// program's entry chose and runs the game.
#pragma once

#include "engine/engine_start.h"

namespace game {

// Never returns in practice: run_game ends the program through the engine.
int start_program(const char* command_line, const engine::Platform& platform);

}  // namespace game
