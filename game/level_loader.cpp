#include "game/level_loader.h"

#include <iostream>

#include "engine/arrays.h"
#include "engine/files.h"
#include "engine/program.h"
#include "game/state.h"
#include "game/tiles.h"

namespace game {

namespace {

bool is_blank(const text& c) {
    return c == " " || c == "\t";
}

}  // namespace

text repeat_text(number count, const text& piece) {
    text out;
    for (number k = 1; k <= count; k = k + 1) out += piece;
    return out;
}

text trim_text(const text& source) {
    number first = 0;
    number last = engine::text_length(source) - 1;
    while (first <= last && is_blank(engine::text_mid(source, first, 1))) first = first + 1;
    while (last >= first && is_blank(engine::text_mid(source, last, 1))) last = last - 1;
    return engine::text_mid(source, first, last - first + 1);
}

void load_level() {
    // An end from here on, in the load or in play, names the level it came from.
    engine::set_end_context("while playing level " + engine::number_to_text(current_level) +
                            " of " + level_file);
    play_state.undo_player_x = 0;
    play_state.undo_player_y = 0;
    play_state.undo_coin_index = 0;
    play_state.undo_coin_x = 0;
    play_state.undo_coin_y = 0;
    for (i = 0; i <= 19; i = i + 1) engine::text_array_at(level_rows, i) = repeat_text(22, " ");

    text line;
    engine::open_channel(0, level_file, 1);
    engine::read_line(0, line);

    engine::text_assign_number(level_marker, current_level);
    level_marker = trim_text(level_marker);

    // The search starts at the file's top at every call, and every line counts,
    // rows included: the first line equal to the marker is the number line.
    while (engine::text_differs(line, level_marker) != 0) {
        if (engine::end_of_channel(0) == 1) break;
        engine::read_line(0, line);
    }
    if (engine::text_differs(line, level_marker) != 0) {
        engine::close_channel(0);
        // Without coins the level counts as solved at once; a damaged file would
        // otherwise pass every level in silence.
        std::cerr << level_file << " holds no level " << level_marker << "; it counts as solved\n";
        return;
    }

    // Rows up to the "~"; a block without one reads on into what follows.
    // Each row gets a blank in front, so board column 0 stays a blank margin.
    engine::read_line(0, line);
    row_counter = 1;
    while (engine::text_differs_literal(line, "~") != 0) {
        engine::text_array_at(level_rows, row_counter) = " " + line;
        engine::read_line(0, line);
        row_counter = row_counter + 1;
    }
    engine::close_channel(0);

    // Rows 0..18, columns 0..20: row 19 of level_rows is kept but never parsed.
    for (i = 0; i <= 18; i = i + 1) {
        for (j = 0; j <= 20; j = j + 1) {
            cell_value = engine::text_to_number(
                engine::text_mid(engine::text_array_at(level_rows, i), j, 1));
            if (cell_value == tile_wall) {
                engine::number_array_at(board, j, i) = tile_wall;
            } else if (cell_value == tile_coin) {
                engine::number_array_at(board, j, i) = tile_floor;
                coin_count = coin_count + 1;
                coin& c = coin_array_at(coins, coin_count);
                c.x = j;
                c.y = i;
            } else if (cell_value == tile_base) {
                engine::number_array_at(board, j, i) = tile_base;
            } else if (cell_value == tile_player) {
                engine::number_array_at(board, j, i) = tile_floor;
                play_state.player_x = j;
                play_state.undo_player_x = j;
                play_state.player_y = i;
                play_state.undo_player_y = i;
            } else {
                engine::number_array_at(board, j, i) = tile_floor;
            }
        }
    }
}

}  // namespace game
