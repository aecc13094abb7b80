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

// The variables below, grouped by how long a value lives. Every one exists for the
// whole run and is 0, empty or never dimensioned at program start.

// Set once by the start-up (run_game), read for the rest of the run.
extern text level_file;     // "tovrak.dat"; read by the loader
extern number level_total;  // 100; read by the game loop's level change
// The key codes of the game loop's buttons, set by define_constants as the start-up's
// first step; read by the game loop's button handling, through key_state.
extern number button_a;       // controls screen
extern number button_b;       // undo
extern number button_x;       // save
extern number button_y;       // load
extern number button_start;   // back to the title
extern number button_select;  // restart the level
extern number stick_up;       // the moves
extern number stick_down;
extern number stick_left;
extern number stick_right;

// One level: the arrays, dimensioned once by the start-up, and coin_count are rewritten by
// every load.
extern text_array level_rows;  // 20 rows of the level block; written and read by the loader
// 22 x 20 tile codes (game/tiles.h), set by the loader; read by the moves, the drawing
// and the completion test. Column 21 and row 19 stay floor for the whole run.
extern number_array board;
// Entries 1..coin_count: set by the loader, moved by the moves and the undo; read by the
// drawing and the completion test. Entries above coin_count keep older levels' coins.
extern coin_array coins;
// 0 before every load (game loop), counted up by the loader; read by the moves, the drawing
// and the completion test.
extern number coin_count;

// One game: reset by the outer loop before each title screen.
// +1 at each level change (game loop), set by a load; read by the game loop, the loader and
// the results screen.
extern number current_level;
extern number level_complete;      // 1 from the completion test; 0 after a level change's load
extern number first_load_pending;  // 1 until a game's first level is loaded: no results screen
extern number in_game;       // the game loop runs; 0 on Start, A on the title, past the last level
extern number title_active;  // the title runs; 0 on B or A there
// player_x/y and the undo fields: set by the loader and the moves, read by the moves and
// the drawing. steps, shown_level and score: reset at a new game, set by the game loop, the
// moves, the results screen and a load; read by the side panel, the results screen, save.
extern play_state_record play_state;

// Across games: set by one screen or button, served by the game loop.
extern number app_running;        // 1 after the splash; 0 on A on the title ends the program
extern number restart_requested;  // 1 on Select or after a load; 0 when the level is reloaded,
                                  // untouched by the new-game reset

// One waiting screen.
extern number splash_active;        // the splash waits for B
extern number_array falling_coins;  // 150 x 3 (x, y, speed), dimensioned by each final screen

// The key states: dimensioned at the run's first game frame, sampled every game frame by
// update_key_states, read through key_state by the game loop.
extern number_array key_held;    // 256: 1 while the code was down at the last sampling
extern number_array key_states;  // 256: 2 pressed, 1 held, -1 released, 0 up

// Scratch: set and read within one routine, never carried from one call to the next.
extern number i;  // shared loop index; the title alone keeps it as its angle between passes,
                  // from 0 set by the outer loop
extern number j;  // second loop index (loader, moves)
extern number row_counter;    // loader: next level_rows index
extern number cell_value;     // loader: the number of one cell character
extern text level_marker;     // loader: current_level as the line to look for
extern number coins_on_base;  // completion test
extern number coin_met;       // moves: a coin stands ahead of the player
extern number push_blocked;   // moves: another coin stands behind that coin
extern text ini_section;      // save and load: the save file's section, "sezione"

// Puts every variable back to its program-start value: numbers 0, texts empty,
// arrays never dimensioned.
void init_game_globals();
// Sets the game loop's key codes from the engine's names of the console's codes.
void define_constants();

void dim_coin_array(coin_array& array, number size1, number size2 = 0, number size3 = 0,
                    number size4 = 0);
coin& coin_array_at(coin_array& array, number index1, number index2 = 0, number index3 = 0,
                    number index4 = 0);

}  // namespace game
