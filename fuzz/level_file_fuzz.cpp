// The level loader on a level file of arbitrary bytes: several level numbers are
// looked up, each from the state the game starts in, and a few moves and undos are
// made on what was loaded. The program's own ends (a read past the file's end, a
// row or coin beyond its array) are normal outcomes. What the loader makes of the
// file is compared with a plain reading of the same bytes done here; a difference,
// or a move that breaks the rules of play, aborts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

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

// The level file read here as the game's rules read it: lines of at most 1023 bytes,
// up to and including a "\n", which goes with a "\r" before it.
std::vector<std::string> file_lines(const std::string& file) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < file.size()) {
        std::size_t take = std::min<std::size_t>(1023, file.size() - at);
        const std::size_t newline = file.find('\n', at);
        if (newline != std::string::npos && newline - at < take) take = newline - at + 1;
        std::string line = file.substr(at, take);
        at += take;
        if (line.back() == '\n') {
            line.pop_back();
            if (!line.empty() && line.back() == '\r') line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

enum class outcome { found, not_found, read_past_end, row_or_coin_beyond };

struct expected_load {
    outcome result = outcome::found;
    number board[22][20] = {};
    std::vector<game::coin> coins;
    std::optional<game::coin> player;  // the last "9", if any
};

expected_load ended(outcome how) {
    expected_load e;
    e.result = how;
    return e;
}

expected_load expect_load(const std::vector<std::string>& lines, const std::string& marker) {
    expected_load e;
    std::size_t next = 0;
    if (next == lines.size()) return ended(outcome::read_past_end);
    while (lines[next] != marker) {
        if (next + 1 == lines.size()) return ended(outcome::not_found);
        ++next;
    }
    ++next;
    std::vector<std::string> rows(20, std::string(22, ' '));
    for (int row = 1;; ++row) {
        if (next == lines.size()) return ended(outcome::read_past_end);
        if (lines[next] == "~") break;
        if (row >= 20) return ended(outcome::row_or_coin_beyond);
        rows[row] = " " + lines[next++];
    }
    for (int y = 0; y <= 18; ++y) {
        for (int x = 0; x <= 20; ++x) {
            const char c = x < int(rows[y].size()) ? rows[y][x] : ' ';
            const int value = c >= '0' && c <= '9' ? c - '0' : 0;
            e.board[x][y] = value == 1 ? 1 : value == 7 ? 7 : 0;
            if (value == 6) {
                if (e.coins.size() == 39) return ended(outcome::row_or_coin_beyond);
                e.coins.push_back(game::coin{number(x), number(y)});
            }
            if (value == 9) e.player = game::coin{number(x), number(y)};
        }
    }
    return e;
}

void check_as_expected(const expected_load& e) {
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 22; ++x)
            check(engine::number_array_at(game::board, x, y) == e.board[x][y],
                  "a board cell differs from the file's");
    check(game::coin_count == number(e.coins.size()), "the coin count differs from the file's");
    for (std::size_t n = 0; n < e.coins.size(); ++n) {
        const game::coin& c = game::coin_array_at(game::coins, number(n + 1));
        check(c.x == e.coins[n].x && c.y == e.coins[n].y, "a coin's cell differs from the file's");
    }
    const game::coin start = e.player.value_or(game::coin{0, 0});
    check(game::play_state.player_x == start.x && game::play_state.player_y == start.y,
          "the player's start differs from the file's");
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

void run_level(number level, const std::vector<std::string>& lines, const std::uint8_t* data,
               std::size_t size) {
    start_as_the_game_does();
    game::current_level = level;
    const expected_load e = expect_load(lines, engine::number_to_text(level));
    try {
        game::load_level();
    } catch (const engine::ProgramEnd& end) {
        // The file ran out inside a block, or a block had too many rows or coins.
        check(end.code ==
                  (e.result == outcome::read_past_end ? engine::error_read : engine::error_bounds),
              "the loader ended the program with another code than the file calls for");
        check(e.result == outcome::read_past_end || e.result == outcome::row_or_coin_beyond,
              "the loader ended the program on a file that loads");
        return;
    }
    check(e.result == outcome::found || e.result == outcome::not_found,
          "the loader went on where the file calls for the program's end");
    check_as_expected(e);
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
    // Half the inputs stand behind filler lines that end a few bytes before the
    // loader's 64 KB read window does, so their lines straddle the window's edge.
    std::string file;
    if (size > 0 && (data[0] & 1) != 0) {
        const std::size_t filler = 65536 - std::size_t(data[0] >> 1);
        while (file.size() + 1001 < filler) file += std::string(1000, 'x') + "\n";
        file += std::string(filler - file.size() - 1, 'x') + "\n";
    }
    file.append(reinterpret_cast<const char*>(data), size);
    fuzz::write_bytes("tovrak.dat", reinterpret_cast<const std::uint8_t*>(file.data()),
                      file.size());
    const std::vector<std::string> lines = file_lines(file);
    for (number level : {1.0, 2.0, 3.0, 100.0, 0.0, 7.0}) run_level(level, lines, data, size);
    return 0;
}
