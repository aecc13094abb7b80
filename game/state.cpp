/*
 * Defines the storage that the game's routines share, with the helpers that reset, fill and size
 * it. The key codes start at 0 and get their values from define_constants. Since init_game_globals
 * clears them again, define_constants has to run after it and before any button is read. The
 * arrays likewise have to be dimensioned again after a reset.
 */
#include "game/state.h"

#include "engine/input.h"

namespace game {

text level_file;
text level_marker;
text ini_section;

text_array level_rows{"level_rows"};
number_array board{"board"};
coin_array coins{"coins"};
number_array falling_coins{"falling_coins"};
number_array key_held{"key_held"};
number_array key_states{"key_states"};

play_state_record play_state;

number coin_count = 0;
number current_level = 0;
number level_total = 0;
number i = 0;
number j = 0;
number row_counter = 0;
number cell_value = 0;
number coins_on_base = 0;

number splash_active = 0;
number app_running = 0;
number title_active = 0;
number in_game = 0;
number first_load_pending = 0;
number level_complete = 0;
number restart_requested = 0;
number coin_met = 0;
number push_blocked = 0;

number button_a = 0;
number button_b = 0;
number button_x = 0;
number button_y = 0;
number button_start = 0;
number button_select = 0;
number stick_up = 0;
number stick_down = 0;
number stick_left = 0;
number stick_right = 0;

void init_game_globals() {
    level_file.clear();
    level_rows.reset();
    board.reset();
    coins.reset();
    // A fresh record brings back the member initialisers, so a field added to the record is reset
    // without a change here.
    play_state = {};
    ini_section.clear();
    level_marker.clear();
    falling_coins.reset();
    key_held.reset();
    key_states.reset();

    // The plain numbers are reset through a hand-kept list of addresses: a number added above
    // keeps its old value unless it is entered here too.
    for (number* n : {&coin_count,
                      &current_level,
                      &level_total,
                      &i,
                      &j,
                      &row_counter,
                      &cell_value,
                      &coins_on_base,
                      &splash_active,
                      &app_running,
                      &title_active,
                      &in_game,
                      &first_load_pending,
                      &level_complete,
                      &restart_requested,
                      &coin_met,
                      &push_blocked,
                      &button_a,
                      &button_b,
                      &button_x,
                      &button_y,
                      &button_start,
                      &button_select,
                      &stick_up,
                      &stick_down,
                      &stick_left,
                      &stick_right}) {
        *n = 0;
    }
}

void define_constants() {
    button_a = engine::key_a;
    button_b = engine::key_b;
    button_x = engine::key_x;
    button_y = engine::key_y;
    button_start = engine::key_start;
    button_select = engine::key_select;
    stick_up = engine::key_stick_up;
    stick_down = engine::key_stick_down;
    stick_left = engine::key_stick_left;
    stick_right = engine::key_stick_right;
}

// The header defaults the sizes after the first to 0, so dim_coin_array(coins, 40) passes on 40,
// 0, 0, 0.
void dim_coin_array(coin_array& array, number size1, number size2, number size3, number size4) {
    array.dim(size1, size2, size3, size4);
}

// Returns a reference and not a copy, so a caller can change a coin's cell through the result.
coin& coin_array_at(coin_array& array, number index1, number index2, number index3, number index4) {
    return array.at(index1, index2, index3, index4);
}

}  // namespace game
