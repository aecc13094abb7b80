// Helpers shared by the game's tests: a private working folder, the level
// arrays as the start-up leaves them, the headless engine and frame checks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/picture.h"
#include "engine/program.h"
#include "tests/support/temp_folder.h"

namespace test_support {

// Program-start values, then the level file name and the three level arrays
// dimensioned as the start-up dimensions them.
void prepare_level_state();

// Runs `body`; the ProgramEnd it threw, or nothing when it returned.
std::optional<engine::ProgramEnd> program_end_of(const std::function<void()>& body);

// Starts the engine headless on `script` (written to the current folder),
// staying in the current folder, with a 320 x 240 screen.
void start_headless(const std::string& script);

// A solid square picture written as a PNG file (creating its folder).
void write_solid_png(const std::string& name, int width, int height, std::uint32_t colour);

// The colour of the frame's pixel, without alpha.
std::uint32_t rgb_at(const engine::Picture& frame, int x, int y);

// Empty when the frame shows `s` printed in the built-in font with its top-left
// corner at (x, y) over a uniform `background`: every glyph pixel in place and
// every other pixel of the text's box the background. Else what differs.
std::string text_mismatch(const engine::Picture& frame, const std::string& s, int x, int y,
                          std::uint32_t background);

// The board as rows of characters: '#' wall, '*' base, '.' floor, '?' any other
// code, '$' a coin, '@' the player (coins 1..coin_count drawn over the tiles,
// the player over both). 20 rows of 22 columns.
std::vector<std::string> board_picture();

// Builds board, coins and the player from a picture in the characters above,
// with '+' a coin on a base; coins are numbered in reading order.
void set_board_picture(const std::vector<std::string>& rows);

}  // namespace test_support
