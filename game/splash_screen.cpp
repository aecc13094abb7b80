#include "engine/input.h"
#include "engine/screen.h"
#include "engine/show_frame.h"
#include "game/splash_title.h"
#include "game/state.h"

namespace game {

// Shown once at start-up: one frame of the splash picture, then a wait for B to be
// pressed and released. The picture stays the background until the title replaces it.
void show_splash_screen() {
    splash_active = 1;
    engine::set_background_picture("grafica/pelmsplash.png");
    engine::show_frame();
    while (splash_active == 1) {
        if (engine::key_down(engine::key_b) == 1) {
            while (engine::key_down(engine::key_b) == 1) {
            }
            splash_active = 0;
        }
    }
}

}  // namespace game
