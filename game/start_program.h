// The start glue: sets the engine's start values, starts it and runs the game.
#pragma once

namespace game {

// Never returns in practice: run_game ends the program through the engine.
int start_program(const char* command_line);

}  // namespace game
