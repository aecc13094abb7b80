// The screen of falling coins shown once the last level is solved.
#pragma once

namespace game {

void run_final_screen();

}  // namespace game
