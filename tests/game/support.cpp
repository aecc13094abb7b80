/*
 * Resets the level globals, then turns board, coins and player into a character picture and back,
 * so a test can set up a position and compare the outcome as text. Both directions work on the
 * same game globals. set_board_picture dimensions the board itself but not the coins, so
 * prepare_level_state has to come first.
 */
#include "tests/game/support.h"

#include "engine/arrays.h"
#include "game/state.h"

namespace test_support {

void prepare_level_state() {
    game::init_game_globals();
    game::level_file = "tovrak.dat";
    engine::dim_text_array(game::level_rows, 20);
    engine::dim_number_array(game::board, 22, 20);
    game::dim_coin_array(game::coins, 40);
}

std::vector<std::string> board_picture() {
    std::vector<std::string> rows(20, std::string(22, '.'));
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 22; ++x) {
            const engine::number t = engine::number_array_at(game::board, x, y);
            rows[y][x] = t == 0 ? '.' : t == 1 ? '#' : t == 7 ? '*' : '?';
        }
    }
    // Coins count from 1, so slot 0 is left out.
    for (int k = 1; k <= game::coin_count; ++k) {
        const game::coin& c = game::coins.at(k);
        // A coin off the board is skipped, as its position would index outside the strings.
        if (c.x >= 0 && c.x < 22 && c.y >= 0 && c.y < 20)
            rows[static_cast<int>(c.y)][static_cast<int>(c.x)] = '$';
    }
    const auto& p = game::play_state;
    if (p.player_x >= 0 && p.player_x < 22 && p.player_y >= 0 && p.player_y < 20)
        rows[static_cast<int>(p.player_y)][static_cast<int>(p.player_x)] = '@';
    return rows;
}

void set_board_picture(const std::vector<std::string>& rows) {
    engine::dim_number_array(game::board, 22, 20);
    game::coin_count = 0;
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            const char c = rows[y][x];
            engine::number_array_at(game::board, x, y) = c == '#'                 ? 1
                                                         : (c == '*' || c == '+') ? 7
                                                                                  : 0;
            // A '+' has already set tile 7 above and adds a coin here; board_picture then shows
            // '$' there, hiding the base.
            if (c == '$' || c == '+') {
                game::coin_count = game::coin_count + 1;
                game::coin& k = game::coin_array_at(game::coins, game::coin_count);
                k.x = static_cast<double>(x);
                k.y = static_cast<double>(y);
            }
            // Without an '@' the player keeps the earlier position.
            if (c == '@') {
                game::play_state.player_x = static_cast<double>(x);
                game::play_state.player_y = static_cast<double>(y);
            }
        }
    }
}

}  // namespace test_support
