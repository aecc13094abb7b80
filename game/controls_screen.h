// The help page listing the buttons, shown on A until B is pressed and released.
#pragma once

namespace game {

void show_controls_screen();

}  // namespace game
