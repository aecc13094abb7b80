// The test whether every coin of the level stands on a base.
#pragma once

namespace game {

// Sets level_complete to 1 when every coin stands on a base cell; never clears it.
void check_level_complete();

}  // namespace game
