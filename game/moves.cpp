#include "game/moves.h"

#include "engine/arrays.h"
#include "game/state.h"
#include "game/tiles.h"

namespace game {

namespace {

bool enterable(number tile) {
    return tile == tile_floor || tile == tile_base;
}

}  // namespace

void try_move(number dx, number dy) {
    play_state_record& p = play_state;
    coin_met = 0;

    // Only the first coin found on the cell ahead is looked at.
    for (i = 1; i <= coin_count; i = i + 1) {
        coin& ahead = coin_array_at(coins, i);
        if (!(ahead.y == p.player_y + dy && ahead.x == p.player_x + dx)) continue;

        const number behind = engine::number_array_at(board, ahead.x + dx, ahead.y + dy);
        if (enterable(behind)) {
            // Every coin is checked for standing behind this one, with no early end.
            push_blocked = 0;
            for (j = 1; j <= coin_count; j = j + 1) {
                const coin& other = coin_array_at(coins, j);
                if (other.y == ahead.y + dy && other.x == ahead.x + dx) push_blocked = 1;
            }
            if (push_blocked == 0) {
                p.undo_player_x = p.player_x;
                p.undo_player_y = p.player_y;
                p.undo_coin_x = ahead.x;
                p.undo_coin_y = ahead.y;
                p.undo_coin_index = i;
                p.player_x = p.player_x + dx;
                p.player_y = p.player_y + dy;
                p.steps = p.steps + 1;
                ahead.x = ahead.x + dx;
                ahead.y = ahead.y + dy;
            }
        }
        coin_met = 1;
        break;
    }

    // The board is read before coin_met is looked at; after a push the read
    // falls on the pushed coin's new cell, already read above.
    const number tile = engine::number_array_at(board, p.player_x + dx, p.player_y + dy);
    if (enterable(tile) && coin_met == 0) {
        p.undo_player_x = p.player_x;
        p.undo_player_y = p.player_y;
        p.undo_coin_x = 0;  // undo_coin_index is kept
        p.undo_coin_y = 0;
        p.player_x = p.player_x + dx;
        p.player_y = p.player_y + dy;
        p.steps = p.steps + 1;
    }
}

void undo_last_step() {
    play_state_record& p = play_state;
    p.player_x = p.undo_player_x;
    p.player_y = p.undo_player_y;
    // A coin column of 0 marks a step that moved no coin.
    if (p.undo_coin_x != 0) {
        coin& c = coin_array_at(coins, p.undo_coin_index);
        c.x = p.undo_coin_x;
        c.y = p.undo_coin_y;
    }
}

}  // namespace game
