// A level as the game lays it out on its 22 x 20 board, and the analyses that the
// solver, the generator and the checker share.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace levels {

// Columns 0..21 and rows 0..19; a level's own cells are columns 1..20 and rows 1..18, the
// rest is the loader's floor margin (the outer ring).
inline constexpr int kCols = 22;
inline constexpr int kRows = 20;
inline constexpr int kCells = kCols * kRows;
inline constexpr int kMaxCoins = 39;
inline constexpr int kUnreachable = 0xffff;

// Directions in the order l r u d.
inline constexpr int kStep[4] = {-1, +1, -kCols, +kCols};
inline constexpr char kWalkLetter[4] = {'l', 'r', 'u', 'd'};
inline constexpr char kPushLetter[4] = {'L', 'R', 'U', 'D'};

inline int cell_of(int x, int y) {
    return y * kCols + x;
}
inline int column_of(int cell) {
    return cell % kCols;
}
inline int row_of(int cell) {
    return cell / kCols;
}
inline bool on_ring(int cell) {
    int x = column_of(cell), y = row_of(cell);
    return x == 0 || y == 0 || x == kCols - 1 || y == kRows - 1;
}

using CellFlags = std::array<uint8_t, kCells>;

// A cell of the board off its outer ring.
inline bool inside(int cell) {
    return cell >= 0 && cell < kCells && !on_ring(cell);
}
// The first flagged cell in reading order (-1: none); it names a region whatever
// cell the region was reached from.
inline int lowest_cell(const CellFlags& flags) {
    for (int c = 0; c < kCells; ++c)
        if (flags[c]) return c;
    return -1;
}

struct Level {
    CellFlags wall{};
    CellFlags base{};
    std::vector<int> coins;  // cells in reading order
    int player = -1;         // -1: no player cell
};

// Cells a walker from `start` reaches without crossing walls or the cells marked in
// `blocked` (may be null). The ring is walkable floor, as in the game.
CellFlags reach(const Level& level, int start, const CellFlags* blocked);

// For every cell, the fewest pushes that bring a lone coin from it onto base `target`
// (kUnreachable when none can); only walls stand in the way.
std::vector<uint16_t> push_distances_to(const Level& level, int target);

// Distances of the coin cells to each base, and which cells no base can be reached from.
struct Distances {
    std::vector<int> bases;                 // base cells
    std::vector<std::vector<uint16_t>> to;  // to[b][cell]
    CellFlags dead{};                       // 1: no base reachable by pushes
};
Distances distances(const Level& level);

// Fewest total pushes over an assignment of coins to distinct bases (a lower bound of
// any solution); kUnreachable when no assignment exists.
int matching_bound(const Distances& dist, const std::vector<int>& coin_cells);

// A coin at `cell` that can move along neither axis, given the other coins in `occupied`,
// and that (or one of the coins it leans on) stands off a base: the level is lost.
bool frozen_off_base(const Level& level, const CellFlags& dead, const CellFlags& occupied,
                     int cell);

}  // namespace levels
