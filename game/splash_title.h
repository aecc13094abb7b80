// The splash picture shown once at start-up, and the title screen of every game.
#pragma once

namespace game {

void show_splash_screen();
void show_title_screen();

}  // namespace game
