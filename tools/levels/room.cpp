#include "tools/levels/room.h"

#include <algorithm>
#include <array>

namespace levels {

namespace {

// The pieces: '#' wall, '.' floor. The all-wall piece is drawn apart, by the plan.
constexpr std::array<const char*, 15> kPieces = {
    ".........",
    "....#...."  // a pillar
    ,
    "#........"  // a corner stone
    ,
    "###......"  // a wall along one side
    ,
    "###.#...."  // a wall with a spur
    ,
    "##.#....."  // a corner bend
    ,
    "...###..."  // a wall across the middle
    ,
    "##.##...."  // a block in the corner
    ,
    "#.#......"  // a doorway in a wall
    ,
    "#...#...#"  // stones on the diagonal
    ,
    "##.#..#.."  // a corner store
    ,
    "#.##.#..."  // a narrow passage
    ,
    ".#..#...."  // a stub
    ,
    "#.#...#.#"  // four corner stones
    ,
    "##..#...."  // a hook
};

// Piece cell (x, y) after `turn` quarter turns and an optional mirror.
char piece_at(const char* piece, int turn, bool mirror, int x, int y) {
    if (mirror) x = 2 - x;
    for (int t = 0; t < turn; ++t) {
        const int nx = 2 - y, ny = x;
        x = nx, y = ny;
    }
    return piece[y * 3 + x];
}

// Floor walled on three sides leads nowhere: it becomes wall, until none is left.
void fill_dead_ends(CellFlags& open) {
    for (bool changed = true; changed;) {
        changed = false;
        for (int c = 0; c < kCells; ++c) {
            if (!open[c]) continue;
            int walls = 0;
            for (int d = 0; d < 4; ++d) walls += !open[c + kStep[d]];
            if (walls >= 3) open[c] = 0, changed = true;
        }
    }
}

// The top-left cell of an all-floor rectangle of w x h cells, or -1.
int open_block(const CellFlags& open, int w, int h) {
    for (int y = 1; y + h <= kRows - 1; ++y)
        for (int x = 1; x + w <= kCols - 1; ++x) {
            bool all = true;
            for (int dy = 0; dy < h && all; ++dy)
                for (int dx = 0; dx < w && all; ++dx) all = open[cell_of(x + dx, y + dy)] != 0;
            if (all) return cell_of(x, y);
        }
    return -1;
}

}  // namespace

bool make_room(Rng& rng, const RoomPlan& plan, Level& out, std::vector<int>& floor) {
    const int across = std::clamp(plan.across, 2, (kCols - 4) / 3);
    const int down = std::clamp(plan.down, 2, (kRows - 4) / 3);
    const int w = 3 * across, h = 3 * down;
    const int ox = 1 + (kCols - 2 - w) / 2, oy = 1 + (kRows - 2 - h) / 2;
    CellFlags open{};
    for (int py = 0; py < down; ++py)
        for (int px = 0; px < across; ++px) {
            if (rng.chance(plan.solid)) continue;
            const char* piece = kPieces[rng.below(static_cast<int>(kPieces.size()))];
            const int turn = rng.below(4);
            const bool mirror = rng.chance(0.5);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 3; ++x)
                    if (piece_at(piece, turn, mirror, x, y) == '.')
                        open[cell_of(ox + 3 * px + x, oy + 3 * py + y)] = 1;
        }
    // An open block too large gets a pillar inside it, away from its rim.
    for (int guard = 0; guard < 64; ++guard) {
        fill_dead_ends(open);
        const int w = 3, h = plan.most_open + 1;
        int at = open_block(open, w, h);
        int bw = w, bh = h;
        if (at < 0) at = open_block(open, h, w), std::swap(bw, bh);
        if (at < 0) break;
        open[at + kCols * rng.between(1, bh - 2) + rng.between(1, bw - 2)] = 0;
    }
    if (open_block(open, 3, plan.most_open + 1) >= 0 ||
        open_block(open, plan.most_open + 1, 3) >= 0)
        return false;

    // One connected floor, or none.
    Level probe;
    for (int c = 0; c < kCells; ++c) probe.wall[c] = !open[c];
    const int first = lowest_cell(open);
    if (first < 0) return false;
    const CellFlags part = reach(probe, first, nullptr);
    for (int c = 0; c < kCells; ++c)
        if (open[c] && !part[c]) return false;

    // Walls around the floor; what the walls enclose is wall too, the rest stays outside.
    CellFlags near{};
    for (int c = 0; c < kCells; ++c) {
        if (!open[c]) continue;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) near[c + dy * kCols + dx] = 1;
    }
    Level shell;
    for (int c = 0; c < kCells; ++c) shell.wall[c] = near[c] || open[c];
    const CellFlags outside = reach(shell, 0, nullptr);
    out = Level{};
    floor.clear();
    for (int c = 0; c < kCells; ++c) {
        out.wall[c] = !open[c] && !outside[c];
        if (open[c]) floor.push_back(c);
    }
    return true;
}

}  // namespace levels
