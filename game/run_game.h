// The game's main routine: start-up, splash, title and the game loop.
#pragma once

namespace game {

// Never returns: the program ends through the engine (A on the title, the escape
// combination, or a failure).
void run_game();

// One pass of the game loop: one frame.
void run_game_frame();

}  // namespace game
