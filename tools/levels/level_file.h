// Reading and writing level files the way the game's loader reads them: a number line,
// row lines, and a "~" line, searched from the top of the file for each level.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/levels/level.h"

namespace levels {

inline constexpr int kLevelCount = 100;
inline constexpr int kMaxRowLines = 18;  // rows that take effect
inline constexpr int kMaxRowCells = 20;  // cells of a row that take effect

// The file's lines as the game's line reader hands them out: "\n" or "\r\n" ends a line,
// and a line longer than 1023 bytes arrives in pieces of 1023 bytes.
std::vector<std::string> split_lines(const std::string& bytes);
bool read_file(const std::string& path, std::string& bytes);

// One level block found as the loader finds it.
struct Block {
    int number = 0;
    int number_line = 0;  // 1-based line of the number line; 0 when the level is missing
    std::vector<std::string> rows;
    std::vector<int> row_lines;  // 1-based line of each row
    int end_line = 0;            // 1-based line of "~"; 0 when the file ended first
    bool overflow = false;       // a 20th row line came before "~"
};

// The block of level `number` by the loader's search (the first line equal to the
// number), with at most 20 row lines gathered.
Block find_block(const std::vector<std::string>& lines, int number);

// The level the loader builds from a block's first 18 rows, 20 cells each. Extra "9"s
// leave the last one as the player, as in the game.
struct Parsed {
    Level level;
    int players = 0;
    int coin_total = 0;  // all "6" cells, even past the 39 that the game can hold
};
Parsed parse_block(const Block& block);

// Writes levels 1..n as blocks, each drawn at `offset` columns/rows.
std::string format_level(int number, const Level& level);
std::string format_file(const std::vector<Level>& levels);

// The solutions file: "<level> <moves>" a line.
std::vector<std::pair<int, std::string>> read_solutions(const std::string& bytes);

}  // namespace levels
