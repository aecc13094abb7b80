#include "game/completion.h"

#include "engine/arrays.h"
#include "game/state.h"
#include "game/tiles.h"

namespace game {

void check_level_complete() {
    coins_on_base = 0;
    for (i = 1; i <= coin_count; i = i + 1) {
        const coin& c = coins.at(i);
        if (engine::number_array_at(board, c.x, c.y) == tile_base)
            coins_on_base = coins_on_base + 1;
    }
    // Empty bases do not matter; a level without coins is solved at once.
    if (coins_on_base == coin_count) level_complete = 1;
}

}  // namespace game
