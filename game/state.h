// The game's program-wide state: every routine reads and writes these directly.
#pragma once

#include "engine/arrays.h"
#include "engine/values.h"

namespace game {

using engine::number;
using engine::number_array;
using engine::text;
using engine::text_array;

// One coin's cell on the board.
struct coin {
    number x = 0;  // column
    number y = 0;  // row
};
using coin_array = engine::TestedArray<coin>;

struct play_state_record {
    number player_x = 0;
    number player_y = 0;
    number steps = 0;
    number shown_level = 0;
    number score = 0;
    number undo_player_x = 0;
    number undo_player_y = 0;
    number undo_coin_index = 0;
    number undo_coin_x = 0;  // 0: the last step moved no coin
    number undo_coin_y = 0;
};

// Texts.
extern text level_file;
extern text level_marker;
extern text ini_section;

// Arrays.
extern text_array level_rows;     // 20 rows of the level block being loaded
extern number_array board;        // 22 x 20 tile codes: 0 floor, 1 wall, 7 base
extern coin_array coins;          // entries 1..coin_count
extern number_array falling_coins;  // 150 x 3: x, y, speed
extern number_array key_held;     // 256
extern number_array key_states;   // 256: 2 pressed, 1 held, -1 released, 0 up

extern play_state_record play_state;

// Numbers.
extern number coin_count;
extern number current_level;
extern number level_total;
extern number i;
extern number j;
extern number row_counter;
extern number cell_value;
extern number coins_on_base;

// Flags (0 or 1).
extern number splash_active;
extern number app_running;
extern number title_active;
extern number in_game;
extern number first_load_pending;
extern number level_complete;
extern number restart_requested;
extern number coin_met;
extern number push_blocked;

// Key-code constants, set by define_constants.
extern number button_a;
extern number button_b;
extern number button_x;
extern number button_y;
extern number button_start;
extern number button_select;
extern number stick_up;
extern number stick_down;
extern number stick_left;
extern number stick_right;

// Puts every variable back to its program-start value: numbers 0, texts empty,
// arrays never dimensioned.
void init_game_globals();
void define_constants();

void dim_coin_array(coin_array& array, number size1, number size2 = 0, number size3 = 0,
                    number size4 = 0);
coin& coin_array_at(coin_array& array, number index1, number index2 = 0, number index3 = 0,
                    number index4 = 0);

}  // namespace game
