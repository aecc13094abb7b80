#include "game/run_game.h"

#include "engine/arrays.h"
#include "engine/fonts.h"
#include "engine/program.h"
#include "engine/screen.h"
#include "engine/show_frame.h"
#include "engine/sprites.h"
#include "game/board_drawing.h"
#include "game/completion.h"
#include "game/controls_screen.h"
#include "game/final_screen.h"
#include "game/key_states.h"
#include "game/level_loader.h"
#include "game/moves.h"
#include "game/results_screen.h"
#include "game/save_load.h"
#include "game/splash_title.h"
#include "game/state.h"
#include "game/tiles.h"

namespace game {

namespace {

struct sprite_file {
    const char* name;
    number slot;
};

// The board's pictures go to the slots of their tile codes, which the board draws.
constexpr sprite_file sprite_files[] = {
    {"grafica/muro13.png", tile_wall},
    {"grafica/soldoe.png", tile_coin},
    {"grafica/soldobase3.png", tile_base},
    {"grafica/omino13.png", tile_player},
    {"grafica/pannello.png", 20},
    {"grafica/paninfo.png", 21},
    {"grafica/livello.png", 22},
    {"grafica/tastob.png", 23},
    {"grafica/tastoa.png", 24},
};

void start_up() {
    define_constants();
    engine::set_screen_size(320, 240, 0);
    engine::set_frame_rate_limit(24);
    engine::set_allow_escape(1);
    engine::set_media_packs("tovrak.sbx", "");
    engine::load_font("grafica/font2b.bmp", 1);
    engine::select_font(1);
    for (const sprite_file& s : sprite_files) engine::load_sprite(s.name, s.slot);
    level_total = 100;
    level_file = "tovrak.dat";
    coin_count = 0;
    engine::dim_text_array(level_rows, 20);
    engine::dim_number_array(board, 22, 20);
    dim_coin_array(coins, 40);
}

// restart_requested is left alone: a restart asked for at the end of one game
// is served in the first pass of the next.
void reset_for_new_game() {
    engine::set_end_context("");  // no level is played until the game loads one
    i = 0;
    title_active = 1;
    current_level = 0;
    level_complete = 0;
    play_state.steps = 0;
    play_state.shown_level = 0;
    play_state.score = 0;
    first_load_pending = 1;
    in_game = 1;
}

// A pending restart goes first; a level change that is due then waits a pass.
void decide_level() {
    if (restart_requested == 1) {
        restart_requested = 0;
        play_state.steps = 0;
        play_state.shown_level = current_level;
        coin_count = 0;
        load_level();
        return;
    }
    if (level_complete != 1 && first_load_pending != 1) return;

    coin_count = 0;
    current_level = current_level + 1;
    play_state.shown_level = current_level;
    if (current_level > level_total) {
        engine::set_end_context("");
        run_final_screen();
        in_game = 0;
        first_load_pending = 0;
        return;
    }
    if (first_load_pending == 0) show_results_screen();
    load_level();
    level_complete = 0;
    first_load_pending = 0;
}

bool pressed(number code) {
    return key_state(code) == 2;
}

void handle_buttons() {
    if (pressed(button_a)) show_controls_screen();
    if (pressed(button_b)) undo_last_step();
    if (pressed(button_select)) restart_requested = 1;
    if (pressed(button_start)) in_game = 0;
    if (pressed(button_x)) save_game();
    if (pressed(button_y)) load_game();
    // At most one move a frame: left, right, up, down.
    if (pressed(stick_left)) {
        try_move(-1, 0);
    } else if (pressed(stick_right)) {
        try_move(+1, 0);
    } else if (pressed(stick_up)) {
        try_move(0, -1);
    } else if (pressed(stick_down)) {
        try_move(0, +1);
    }
}

}  // namespace

// The buttons are handled after the frame is shown, on the key states sampled at its start.
void run_game_frame() {
    update_key_states();
    decide_level();
    draw_board();
    draw_hud();
    check_level_complete();
    engine::show_frame();
    handle_buttons();
}

void run_game() {
    start_up();
    show_splash_screen();
    app_running = 1;

    while (app_running == 1) {
        reset_for_new_game();
        show_title_screen();
        while (in_game == 1) run_game_frame();
    }
    engine::end_program_ok();
}

}  // namespace game
