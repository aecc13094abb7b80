#include "tools/levels/level.h"

#include <algorithm>
#include <limits>

namespace levels {

namespace {

// The neighbour of `cell` in direction `d`, or -1 off the 22 x 20 board.
int neighbour(int cell, int d) {
    int x = column_of(cell), y = row_of(cell);
    switch (d) {
        case 0:
            return x > 0 ? cell - 1 : -1;
        case 1:
            return x < kCols - 1 ? cell + 1 : -1;
        case 2:
            return y > 0 ? cell - kCols : -1;
        default:
            return y < kRows - 1 ? cell + kCols : -1;
    }
}

bool solid(const Level& level, int cell) {
    return cell < 0 || level.wall[cell];
}

// The freeze test: a coin is stuck along an axis when a wall (or a coin already assumed
// stuck, higher up the recursion) stands on either side, when both sides are dead
// cells, or when a neighbouring coin on that axis is itself stuck.
struct FreezeTest {
    const Level& level;
    const CellFlags& dead;
    const CellFlags& occupied;
    CellFlags assumed{};

    bool hard(int cell) const { return solid(level, cell) || assumed[cell]; }

    bool axis_blocked(int cell, int first_dir) {
        int a = neighbour(cell, first_dir), b = neighbour(cell, first_dir + 1);
        if (hard(a) || hard(b)) return true;
        if (dead[a] && dead[b]) return true;
        if (occupied[a] && frozen(a)) return true;
        if (occupied[b] && frozen(b)) return true;
        return false;
    }

    bool frozen(int cell) {
        assumed[cell] = 1;
        bool result = axis_blocked(cell, 0) && axis_blocked(cell, 2);
        assumed[cell] = 0;
        return result;
    }
};

}  // namespace

CellFlags reach(const Level& level, int start, const CellFlags* blocked) {
    CellFlags seen{};
    if (start < 0 || start >= kCells || level.wall[start]) return seen;
    std::vector<int> todo{start};
    seen[start] = 1;
    while (!todo.empty()) {
        int c = todo.back();
        todo.pop_back();
        for (int d = 0; d < 4; ++d) {
            int n = neighbour(c, d);
            if (n < 0 || seen[n] || level.wall[n] || (blocked && (*blocked)[n])) continue;
            seen[n] = 1;
            todo.push_back(n);
        }
    }
    return seen;
}

std::vector<uint16_t> push_distances_to(const Level& level, int target) {
    std::vector<uint16_t> dist(kCells, kUnreachable);
    if (solid(level, target)) return dist;
    std::vector<int> queue{target};
    dist[target] = 0;
    for (size_t head = 0; head < queue.size(); ++head) {
        int y = queue[head];
        for (int d = 0; d < 4; ++d) {
            // The coin came to y from x = y - d, pushed by a player standing at x - d.
            int x = neighbour(y, d ^ 1);
            int p = x < 0 ? -1 : neighbour(x, d ^ 1);
            if (solid(level, x) || solid(level, p) || dist[x] != kUnreachable) continue;
            dist[x] = static_cast<uint16_t>(dist[y] + 1);
            queue.push_back(x);
        }
    }
    return dist;
}

Distances distances(const Level& level) {
    Distances out;
    for (int c = 0; c < kCells; ++c)
        if (level.base[c] && !level.wall[c]) out.bases.push_back(c);
    for (int b : out.bases) out.to.push_back(push_distances_to(level, b));
    for (int c = 0; c < kCells; ++c) {
        bool live = false;
        for (const auto& t : out.to) live = live || t[c] != kUnreachable;
        out.dead[c] = !live && !level.wall[c];
    }
    return out;
}

int matching_bound(const Distances& dist, const std::vector<int>& coin_cells) {
    // Hungarian method on a coins x bases matrix (rows <= columns); a missing path costs
    // more than any real assignment, which then shows as unreachable.
    const int n = static_cast<int>(coin_cells.size());
    const int m = static_cast<int>(dist.bases.size());
    if (n == 0) return 0;
    if (n > m) return kUnreachable;
    constexpr int kBig = 100000;
    auto cost = [&](int r, int c) {
        int v = dist.to[c][coin_cells[r]];
        return v == kUnreachable ? kBig : v;
    };
    const int inf = std::numeric_limits<int>::max() / 4;
    std::vector<int> u(n + 1, 0), v(m + 1, 0), p(m + 1, 0), way(m + 1, 0);
    for (int i = 1; i <= n; ++i) {
        p[0] = i;
        int j0 = 0;
        std::vector<int> minv(m + 1, inf);
        std::vector<char> used(m + 1, 0);
        do {
            used[j0] = 1;
            int i0 = p[j0], delta = inf, j1 = 0;
            for (int j = 1; j <= m; ++j) {
                if (used[j]) continue;
                int cur = cost(i0 - 1, j - 1) - u[i0] - v[j];
                if (cur < minv[j]) minv[j] = cur, way[j] = j0;
                if (minv[j] < delta) delta = minv[j], j1 = j;
            }
            for (int j = 0; j <= m; ++j) {
                if (used[j])
                    u[p[j]] += delta, v[j] -= delta;
                else
                    minv[j] -= delta;
            }
            j0 = j1;
        } while (p[j0] != 0);
        do {
            int j1 = way[j0];
            p[j0] = p[j1];
            j0 = j1;
        } while (j0);
    }
    int total = 0;
    for (int j = 1; j <= m; ++j)
        if (p[j]) total += cost(p[j] - 1, j - 1);
    return total >= kBig ? kUnreachable : total;
}

bool frozen_off_base(const Level& level, const CellFlags& dead, const CellFlags& occupied,
                     int cell) {
    if (level.base[cell]) return false;
    FreezeTest test{level, dead, occupied};
    return test.frozen(cell);
}

}  // namespace levels
