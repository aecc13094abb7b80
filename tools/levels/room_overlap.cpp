/*
 * Turns each walkable floor into one bit mask per row, counts the common bits at every shift and
 * divides the best count by the larger floor, so 20 cells wholly inside 50 score 0.4.
 */
#include "tools/levels/room_overlap.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace levels {

namespace {

struct Floor {
    std::array<uint32_t, kRows> rows{};
    int cells = 0;
};

Floor floor_of(const Level& level) {
    Floor f;
    if (level.player < 0) return f;
    const CellFlags region = reach(level, level.player, nullptr);
    for (int c = 0; c < kCells; ++c)
        if (region[c]) f.rows[row_of(c)] |= 1u << column_of(c), ++f.cells;
    return f;
}

}  // namespace

double room_overlap(const Level& a, const Level& b) {
    const Floor fa = floor_of(a), fb = floor_of(b);
    const int larger = std::max(fa.cells, fb.cells);
    if (fa.cells == 0 || fb.cells == 0) return 0;
    int best = 0;
    for (int dy = -(kRows - 1); dy < kRows; ++dy)
        for (int dx = -(kCols - 1); dx < kCols; ++dx) {
            int shared = 0;
            for (int y = std::max(0, dy); y < std::min(kRows, kRows + dy); ++y) {
                const uint32_t other = fb.rows[y - dy];
                // A dx of 2 moves column 3 to column 5; bits moved past the board's columns count
                // for nothing, since fa's row has none there.
                const uint32_t moved = dx >= 0 ? other << dx : other >> -dx;
                shared += std::popcount(fa.rows[y] & moved);
            }
            best = std::max(best, shared);
        }
    return static_cast<double>(best) / larger;
}

}  // namespace levels
