#include "game/final_screen.h"

#include "engine/arrays.h"
#include "engine/fonts.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/show_frame.h"
#include "engine/sprites.h"
#include "game/state.h"
#include "game/tiles.h"

namespace game {

namespace {
constexpr int coin_total = 150;
constexpr int column_x = 0;
constexpr int column_y = 1;
constexpr int column_speed = 2;
}  // namespace

number fall_one_coin(int k) {
    number new_y = engine::number_array_at(falling_coins, k, column_y) +
                   engine::number_array_at(falling_coins, k, column_speed);
    // A coin at exactly 240 is drawn just below the screen and wraps a frame later.
    if (new_y > 240) {
        engine::number_array_at(falling_coins, k, column_speed) = engine::random_int(5) + 1;
        new_y = 0;
    }
    engine::number_array_at(falling_coins, k, column_y) = new_y;
    return new_y;
}

// Coins fall behind three lines of congratulation until B goes down; then the screen
// waits for B's release without showing frames. B is tested before the coins move,
// so B held on entry shows no frame at all.
void run_final_screen() {
    engine::dim_number_array(falling_coins, coin_total, 3);
    for (int k = 0; k < coin_total; ++k) {
        engine::number_array_at(falling_coins, k, column_x) = engine::random_int(300) + 1;
        engine::number_array_at(falling_coins, k, column_y) = engine::random_int(30) + 1;
        engine::number_array_at(falling_coins, k, column_speed) = engine::random_int(5) + 1;
    }
    while (engine::key_down(engine::key_b) != 1) {
        for (int k = 0; k < coin_total; ++k) {
            const number y = fall_one_coin(k);
            engine::draw_sprite(tile_coin, engine::number_array_at(falling_coins, k, column_x), y);
        }
        engine::print_text("CONGRATULATIONS !!", 90, 40);
        engine::print_text("YOU HAVE COMPLETED", 90, 60);
        engine::print_text("  ALL 100 LEVELS  ", 90, 80);
        engine::show_frame();
    }
    while (engine::key_down(engine::key_b) == 1) {
    }
}

}  // namespace game
