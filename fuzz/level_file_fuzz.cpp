// The level loader on a level file of arbitrary bytes: several level numbers are
// looked up, each from the state the game starts in, and a few moves and undos are
// made on what was loaded. The program's own ends (a read past the file's end, a
// row or coin beyond its array) are normal outcomes; anything else the loader or
// the moves leave behind that no level file can explain aborts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/arrays.h"
#include "engine/program.h"
#include "fuzz/fuzz_support.h"
#include "game/level_loader.h"
#include "game/moves.h"
#include "game/state.h"

namespace {

using game::number;

void check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "level file fuzz: %s\n", what);
    std::abort();
}

void start_as_the_game_does() {
    game::init_game_globals();
    game::define_constants();
    game::level_total = 100;
    game::level_file = "tovrak.dat";
    game::coin_count = 0;
    engine::dim_text_array(game::level_rows, 20);
    engine::dim_number_array(game::board, 22, 20);
    game::dim_coin_array(game::coins, 40);
}

// What every load leaves, found or not: tile codes the loader writes, the ring of
// column 21 and row 19 untouched, coins on floor cells of the level's area.
void check_after_load() {
    for (number y = 0; y < 20; ++y) {
        for (number x = 0; x < 22; ++x) {
            const number tile = engine::number_array_at(game::board, x, y);
            check(tile == 0 || tile == 1 || tile == 7, "a tile code the loader never writes");
            if (x == 0 || x == 21 || y == 0 || y >= 19)
                check(tile == 0, "the board's ring written");
        }
    }
    check(game::coin_count >= 0 && game::coin_count <= 39, "coin count outside 0..39");
    for (number n = 1; n <= game::coin_count; ++n) {
        const game::coin& c = game::coin_array_at(game::coins, n);
        check(c.x >= 1 && c.x <= 20 && c.y >= 1 && c.y <= 18, "a coin outside the level's area");
        check(engine::number_array_at(game::board, c.x, c.y) == 0, "a coin not on floor");
    }
    const auto& p = game::play_state;
    check(p.undo_coin_x == 0 && p.undo_coin_y == 0 && p.undo_coin_index == 0,
          "the undo record holds a coin after a load");
    check(p.undo_player_x == 0 || (p.undo_player_x == p.player_x && p.undo_player_y == p.player_y),
          "the undo player is neither the start cell nor 0, 0");
}

struct snapshot {
    game::play_state_record play;
    game::coin coins[40];
};

snapshot take_snapshot() {
    snapshot s{game::play_state, {}};
    for (number n = 1; n <= game::coin_count; ++n)
        s.coins[int(n)] = game::coin_array_at(game::coins, n);
    return s;
}

// A move either changes nothing or takes one step: the player one cell, at most one
// coin one cell the same way, the step count one up.
void check_move(const snapshot& before, number dx, number dy) {
    const auto& now = game::play_state;
    const number taken = now.steps - before.play.steps;
    check(taken == 0 || taken == 1, "a move counted other than 0 or 1 steps");
    const bool player_moved =
        now.player_x != before.play.player_x || now.player_y != before.play.player_y;
    check(player_moved == (taken == 1), "the step count and the player's cell disagree");
    if (player_moved)
        check(
            now.player_x == before.play.player_x + dx && now.player_y == before.play.player_y + dy,
            "the player moved other than one cell the chosen way");
    int moved = 0;
    for (number n = 1; n <= game::coin_count; ++n) {
        const game::coin& c = game::coin_array_at(game::coins, n);
        const game::coin& was = before.coins[int(n)];
        if (c.x == was.x && c.y == was.y) continue;
        ++moved;
        check(c.x == was.x + dx && c.y == was.y + dy, "a coin moved other than one cell the way");
        check(c.x == now.player_x + dx && c.y == now.player_y + dy,
              "a pushed coin is not just ahead of the player");
    }
    check(moved <= 1, "more than one coin moved in one step");
    if (moved == 1) check(player_moved, "a coin moved without the player");
}

void run_level(number level, const std::uint8_t* data, std::size_t size) {
    start_as_the_game_does();
    game::current_level = level;
    try {
        game::load_level();
    } catch (const engine::ProgramEnd& end) {
        // The file ran out inside a block, or a block had too many rows or coins.
        check(end.code == engine::error_read || end.code == engine::error_bounds,
              "the loader ended the program with an unexpected code");
        return;
    }
    check_after_load();

    // The moves: taken from the input's last bytes, so the fuzzer can steer them.
    static constexpr number dx[] = {-1, 1, 0, 0};
    static constexpr number dy[] = {0, 0, -1, 1};
    try {
        for (std::size_t k = 0; k < 24; ++k) {
            const unsigned choice = k < size ? data[size - 1 - k] : unsigned(k * 7);
            if (choice % 8 == 7) {
                game::undo_last_step();
                continue;
            }
            const snapshot before = take_snapshot();
            game::try_move(dx[choice % 4], dy[choice % 4]);
            check_move(before, dx[choice % 4], dy[choice % 4]);
        }
    } catch (const engine::ProgramEnd& end) {
        // A level open to the board's ring lets a move read beyond the board.
        check(end.code == engine::error_bounds, "a move ended the program with another code");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::enter_scratch_folder();
    fuzz::write_bytes("tovrak.dat", data, size);
    for (number level : {1.0, 2.0, 3.0, 100.0, 0.0, 7.0}) run_level(level, data, size);
    return 0;
}
