#include "tools/levels/room.h"

#include <algorithm>

namespace levels {

namespace {

// Wall pieces dropped inside a room, as offsets from their top-left cell.
struct Piece {
    int cells;
    int dx[4];
    int dy[4];
};
constexpr Piece kPieces[] = {
    {1, {0}, {0}},
    {2, {0, 1}, {0, 0}},
    {2, {0, 0}, {0, 1}},
    {3, {0, 1, 2}, {0, 0, 0}},
    {3, {0, 0, 0}, {0, 1, 2}},
    {3, {0, 1, 0}, {0, 0, 1}},
    {3, {0, 1, 1}, {0, 0, 1}},
    {4, {0, 1, 0, 1}, {0, 0, 1, 1}},
};

}  // namespace

bool make_room(Rng& rng, const RoomPlan& plan, Level& out, std::vector<int>& floor) {
    const int w = std::clamp(plan.width, 5, kCols - 2);
    const int h = std::clamp(plan.height, 5, kRows - 2);
    const int ox = 1 + (kCols - 2 - w) / 2, oy = 1 + (kRows - 2 - h) / 2;
    CellFlags open{};
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) open[cell_of(ox + x, oy + y)] = 1;

    // Bites out of the outline, each from a corner or from the middle of a side.
    for (int k = 0; k < plan.cuts; ++k) {
        int cw = rng.between(1, std::max(1, (w - 2) / 3));
        int ch = rng.between(1, std::max(1, (h - 2) / 3));
        int side = rng.below(8);
        int x0 = 1, y0 = 1;
        if (side == 1 || side == 3 || side == 6) x0 = w - 1 - cw;
        if (side == 2 || side == 3 || side == 7) y0 = h - 1 - ch;
        if (side == 4 || side == 5) x0 = rng.between(2, std::max(2, w - 2 - cw));
        if (side == 5) y0 = h - 1 - ch;
        if (side == 6 || side == 7)
            y0 = rng.between(2, std::max(2, h - 2 - ch)), x0 = side == 6 ? w - 1 - cw : 1;
        for (int y = y0; y < y0 + ch; ++y)
            for (int x = x0; x < x0 + cw; ++x)
                if (x >= 1 && y >= 1 && x < w - 1 && y < h - 1) open[cell_of(ox + x, oy + y)] = 0;
    }

    const int inside = (w - 2) * (h - 2);
    int budget = static_cast<int>(plan.obstacles * inside);
    for (int tries = 0; budget > 0 && tries < inside * 4; ++tries) {
        const Piece& p = kPieces[rng.below(static_cast<int>(std::size(kPieces)))];
        int x = rng.between(1, w - 2), y = rng.between(1, h - 2);
        bool fits = true;
        for (int k = 0; k < p.cells; ++k) {
            int px = x + p.dx[k], py = y + p.dy[k];
            fits = fits && px < w - 1 && py < h - 1 && open[cell_of(ox + px, oy + py)];
        }
        if (!fits) continue;
        for (int k = 0; k < p.cells; ++k) open[cell_of(ox + x + p.dx[k], oy + y + p.dy[k])] = 0;
        budget -= p.cells;
    }

    // Keep the largest connected floor.
    Level probe;
    for (int c = 0; c < kCells; ++c) probe.wall[c] = !open[c];
    CellFlags best{}, done{};
    int best_size = 0;
    for (int c = 0; c < kCells; ++c) {
        if (!open[c] || done[c]) continue;
        CellFlags part = reach(probe, c, nullptr);
        int size = 0;
        for (int k = 0; k < kCells; ++k) {
            size += part[k];
            done[k] |= part[k];
        }
        if (size > best_size) best_size = size, best = part;
    }
    if (best_size < 6) return false;

    // Walls around the floor; what the walls enclose is wall too, the rest stays outside.
    CellFlags near{};
    for (int c = 0; c < kCells; ++c) {
        if (!best[c]) continue;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) near[c + dy * kCols + dx] = 1;
    }
    Level shell;
    for (int c = 0; c < kCells; ++c) shell.wall[c] = near[c] && !best[c];
    for (int c = 0; c < kCells; ++c) shell.wall[c] = shell.wall[c] || best[c];
    const CellFlags outside = reach(shell, 0, nullptr);
    out = Level{};
    floor.clear();
    for (int c = 0; c < kCells; ++c) {
        out.wall[c] = !best[c] && !outside[c];
        if (best[c]) floor.push_back(c);
    }
    return true;
}

}  // namespace levels
