// Drawing the game screen: the board with its coins and the player, and the
// side panel with the level, steps and score.
#pragma once

namespace game {

void draw_board();
void draw_hud();

}  // namespace game
