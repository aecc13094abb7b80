#include "game/board_drawing.h"

#include "engine/arrays.h"
#include "engine/fonts.h"
#include "engine/sprites.h"
#include "game/state.h"
#include "game/tiles.h"

namespace game {

namespace {

// Cell (x, y) has its top-left corner at (13x - 13, 13y - 13): column 1 and row 1
// touch the screen's edges, column 0 and row 0 lie just off it.
number cell_pixel(number cell) {
    return 13 * cell - 13;
}

constexpr number panel_slot = 20;

}  // namespace

void draw_board() {
    // The tile code is the sprite slot; the floor's slot is empty.
    for (number y = 0; y <= 18; y = y + 1) {
        for (number x = 0; x <= 20; x = x + 1) {
            engine::draw_sprite(engine::number_array_at(board, x, y), cell_pixel(x), cell_pixel(y));
        }
    }
    for (i = 1; i <= coin_count; i = i + 1) {
        const coin& c = coin_array_at(coins, i);
        engine::draw_sprite(tile_coin, cell_pixel(c.x), cell_pixel(c.y));
    }
    engine::draw_sprite(tile_player, cell_pixel(play_state.player_x),
                        cell_pixel(play_state.player_y));
}

void draw_hud() {
    engine::draw_sprite(panel_slot, 259, 0);
    engine::print_text(" Level ", 261, 50);
    engine::print_text(engine::format_number(3, 0, play_state.shown_level), 273, 66);
    engine::print_text(" Steps ", 261, 86);
    engine::print_text(engine::format_number(4, 0, play_state.steps), 270, 102);
    engine::print_text(" Score ", 261, 122);
    engine::print_text(engine::format_number(5, 0, play_state.score), 270, 138);
    engine::print_text("Press A for Game Controls!", 32, 223);
}

}  // namespace game
