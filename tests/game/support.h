// Helpers shared by the game's tests: the level arrays as the start-up leaves them,
// and the board as a picture in characters.
#pragma once

#include <string>
#include <vector>

namespace test_support {

// Program-start values, then the level file name and the three level arrays
// dimensioned as the start-up dimensions them.
void prepare_level_state();

// The board as rows of characters: '#' wall, '*' base, '.' floor, '?' any other
// code, '$' a coin, '@' the player (coins 1..coin_count drawn over the tiles,
// the player over both). 20 rows of 22 columns.
std::vector<std::string> board_picture();

// Builds board, coins and the player from a picture in the characters above,
// with '+' a coin on a base; coins are numbered in reading order.
void set_board_picture(const std::vector<std::string>& rows);

}  // namespace test_support
