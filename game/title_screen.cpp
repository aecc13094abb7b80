#include "engine/input.h"
#include "engine/screen.h"
#include "engine/show_frame.h"
#include "engine/sprites.h"
#include "game/splash_title.h"
#include "game/state.h"

namespace game {

// The title: the B and A button pictures turn in opposite directions, one frame a
// pass, until B (play) or A (quit) has been pressed and released. `i` is the angle
// and lives on from pass to pass; the caller sets it to 0 before each title.
void show_title_screen() {
    engine::set_background_picture("grafica/titolo.png");
    while (title_active == 1) {
        // Presents what the previous pass drew: the first frame has no buttons yet.
        engine::show_frame();
        engine::draw_sprite_rotated(23, 87, 141, i);
        engine::draw_sprite_rotated(24, 169, 141, 360 - i);
        i = i + 2;
        if (i > 360) i = 0;  // 360 itself is drawn once before the wrap
        if (engine::key_down(engine::key_b) == 1) {
            while (engine::key_down(engine::key_b) == 1) {
            }
            title_active = 0;
        }
        // A is tested even in a pass that saw B, so A pressed while B was held quits.
        if (engine::key_down(engine::key_a) == 1) {
            while (engine::key_down(engine::key_a) == 1) {
            }
            title_active = 0;
            in_game = 0;
            app_running = 0;
        }
    }
    // Play frames start black.
    engine::clear_background_picture();
}

}  // namespace game
