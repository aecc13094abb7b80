/*
 * Compares each key's reading with the held flag kept from the previous call and stores the
 * resulting state for key_state to look up. Sampling must come first, as it sizes both arrays.
 */
#include "game/key_states.h"

#include "engine/arrays.h"
#include "engine/input.h"
#include "game/state.h"

namespace game {

number update_key_states() {
    // key_held has no size only before the first frame of the run.
    if (engine::array_dimension(key_held, 0) == 0) {
        engine::dim_number_array(key_held, 256);
        engine::dim_number_array(key_states, 256);
    }
    for (i = 0; i <= 255; i = i + 1) {
        const bool down = engine::key_down(i) != 0;
        number& held = engine::number_array_at(key_held, i);
        number& state = engine::number_array_at(key_states, i);
        // Down for three frames, then let go, a key gives 2, 1, 1, -1, 0.
        if (down && held == 0) {
            held = 1;
            state = 2;
        } else if (down) {
            state = 1;
        } else if (held != 0) {
            held = 0;
            state = -1;
        } else {
            state = 0;
        }
    }
    return 0;
}

number key_state(number code) {
    return engine::number_array_at(key_states, code);
}

}  // namespace game
