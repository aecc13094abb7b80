/*
 * Finds starting positions by a breadth-first search played backwards: coins begin on the bases,
 * or at the cells of an earlier start, and the player pulls them one cell at a time. The store
 * keeps each position once, and the node list, in the same order, says how it was reached, so one
 * index serves both. Positions of the wanted depth are then scored, and the best become starts
 * that carry the pushes solving them.
 */
#include "tools/levels/reverse_search.h"

#include <algorithm>

#include "tools/levels/state_store.h"

namespace levels {

namespace {

// Node k describes position k of the store, so every insert that adds a position must be matched
// by one push_back. Roots have parent -1.
struct Node {
    int parent;
    uint16_t depth;
    uint16_t switches;
    uint16_t from;  // the push that leads from here towards the root: the coin's cell
    uint8_t dir;
};

}  // namespace

std::vector<Start> pulled_starts(const Level& room, const Start& from, const PullPlan& plan,
                                 Rng& rng) {
    std::vector<int> roots = from.coins;
    if (roots.empty())
        for (int c = 0; c < kCells; ++c)
            if (room.base[c]) roots.push_back(c);
    const int n = static_cast<int>(roots.size());
    if (n == 0) return {};
    StateStore store(n);
    std::vector<Node> nodes;
    std::vector<uint16_t> key(n + 1);
    CellFlags occupied{};
    for (int c : roots) occupied[c] = 1;
    std::sort(roots.begin(), roots.end());
    for (int k = 0; k < n; ++k) key[k] = static_cast<uint16_t>(roots[k]);

    if (from.coins.empty()) {
        // Every area the player may stand in once the coins are home is a solved position.
        const CellFlags floor = reach(room, roots[0], nullptr);
        CellFlags covered{};
        for (int c = 0; c < kCells; ++c) {
            if (!floor[c] || occupied[c] || covered[c]) continue;
            // A given player cell limits the roots to the area that contains it.
            if (from.player >= 0 && c != from.player) continue;
            CellFlags area = reach(room, c, &occupied);
            for (int k = 0; k < kCells; ++k) covered[k] |= area[k];
            key[n] = static_cast<uint16_t>(lowest_cell(area));
            store.insert(key.data());
            nodes.push_back({-1, 0, 0, 0, 0});
        }
    } else {
        key[n] = static_cast<uint16_t>(lowest_cell(reach(room, from.player, &occupied)));
        store.insert(key.data());
        nodes.push_back({-1, 0, 0, 0, 0});
    }

    // The limit is tested between positions only, so one expansion can pass it by up to 4 * n.
    for (size_t head = 0; head < nodes.size() && store.size() < plan.max_states; ++head) {
        // Depth never falls along the list, so no later node could be expanded either.
        if (nodes[head].depth >= plan.most) break;
        std::vector<uint16_t> here(store.at(static_cast<int>(head)),
                                   store.at(static_cast<int>(head)) + n + 1);
        occupied.fill(0);
        for (int k = 0; k < n; ++k) occupied[here[k]] = 1;
        const CellFlags region = reach(room, here[n], &occupied);
        // Copied, as the push_back below may move the nodes.
        const Node parent = nodes[head];
        for (int k = 0; k < n; ++k) {
            const int c = here[k];
            for (int d = 0; d < 4; ++d) {
                // The player stands at y beside the coin and steps back to p, pulling it.
                const int y = c - kStep[d], p = y - kStep[d];
                // With d = 1 and c = 100, y is 99 and p is 98: the coin comes to 99. Played
                // forwards, a player at 98 pushes it right again, so the node's `from` is 99.
                if (!inside(y) || !inside(p) || !region[y] || room.wall[p] || occupied[p]) continue;
                for (int m = 0; m < n; ++m)
                    key[m] = here[m] == c ? static_cast<uint16_t>(y) : here[m];
                std::sort(key.begin(), key.begin() + n);
                occupied[c] = 0;
                occupied[y] = 1;
                key[n] = static_cast<uint16_t>(lowest_cell(reach(room, p, &occupied)));
                occupied[y] = 0;
                occupied[c] = 1;
                if (!store.insert(key.data()).added) continue;
                // Played forwards, this push brings the coin to c; the next push turns to
                // another coin unless it starts from c.
                const bool turn = parent.parent >= 0 && parent.from != c;
                // If the parent's push starts from 100, pulling the coin at 100 keeps `switches`
                // as it is, while pulling a coin at 140 adds one.
                nodes.push_back({static_cast<int>(head), static_cast<uint16_t>(parent.depth + 1),
                                 static_cast<uint16_t>(parent.switches + turn),
                                 static_cast<uint16_t>(y), static_cast<uint8_t>(d)});
            }
        }
    }

    // The best scores first; ties broken at random so that rooms repeat no choice.
    std::vector<std::pair<double, int>> ranked;
    for (int id = 0; id < static_cast<int>(nodes.size()); ++id) {
        const Node& node = nodes[id];
        if (node.depth < plan.least || node.depth > plan.most) continue;
        const uint16_t* s = store.at(id);
        bool clear = true;
        for (int k = 0; k < n && clear; ++k) clear = !room.base[s[k]];
        if (!clear) continue;
        // Depth 40 with 6 switches and a weight of 2 scores 52 before the random part. One draw is
        // made per candidate, so changing the filters above also shifts the later draws from
        // `rng`.
        ranked.push_back({node.depth + plan.switch_weight * node.switches + rng.unit(), id});
    }
    const size_t keep = std::min<size_t>(ranked.size(), static_cast<size_t>(plan.keep));
    std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(keep),
                      ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Start> out;
    for (size_t r = 0; r < keep; ++r) {
        const int id = ranked[r].second;
        const uint16_t* s = store.at(id);
        Start start;
        start.coins.assign(s, s + n);
        occupied.fill(0);
        for (int c : start.coins) occupied[c] = 1;
        const CellFlags area = reach(room, s[n], &occupied);
        // The player is kept off the bases, as format_level writes a single character per cell.
        std::vector<int> choice;
        for (int c = 0; c < kCells; ++c)
            if (area[c] && !room.base[c]) choice.push_back(c);
        if (choice.empty()) continue;
        start.player = choice[rng.below(static_cast<int>(choice.size()))];
        // Each node's push leads towards the root, so following the parents gives them in playing
        // order without a reversal; the pushes of `from` then finish the solution.
        for (int k = id; nodes[k].parent >= 0; k = nodes[k].parent)
            start.pushes.push_back({nodes[k].from, nodes[k].dir});
        start.pushes.insert(start.pushes.end(), from.pushes.begin(), from.pushes.end());
        start.switches = nodes[id].switches;
        start.exact = from.coins.empty();
        out.push_back(std::move(start));
    }
    return out;
}

}  // namespace levels
