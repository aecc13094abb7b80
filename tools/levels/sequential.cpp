/*
 * Builds solutions greedily, one whole coin run at a time, and keeps the shortest of several
 * attempts. In each round runs_of_coin lists the runs open to every coin still off a base, and
 * one_try takes the first in score order that leaves the other coins a chance. There is no
 * backtracking within an attempt; variety comes from the noise in the scores, which
 * sequential_solve switches on after the first try.
 */
#include "tools/levels/sequential.h"

#include <algorithm>

namespace levels {

namespace {

struct Run {
    int coin;  // index into the coin list
    int base;
    std::vector<Push> pushes;
};

// Every free base that coin `k` alone can be pushed to, the others standing still, by
// its fewest pushes.
void runs_of_coin(const Level& level, const Distances& dist, const std::vector<int>& coins,
                  CellFlags& occupied, int player, int k, std::vector<Run>& out) {
    // A position is the coin's cell plus the lowest cell of the area the player can walk, so all
    // stands within one area count as the same. from and dir give the push that led here; the root
    // has parent -1 and no push.
    struct Node {
        int coin, area, parent, from, dir;
    };
    const int start = coins[k];
    // Coin k is lifted off the caller's map for the whole search and put back at the end. area_of
    // and the loop set it down only for as long as a walk is computed.
    occupied[start] = 0;
    auto area_of = [&](int coin_cell, int stand) {
        occupied[coin_cell] = 1;
        const int a = lowest_cell(reach(level, stand, &occupied));
        occupied[coin_cell] = 0;
        return a;
    };
    std::vector<Node> nodes{{start, area_of(start, player), -1, 0, 0}};
    std::vector<std::vector<char>> seen(kCells, std::vector<char>(kCells, 0));
    seen[start][nodes[0].area] = 1;
    CellFlags reported{};
    for (size_t head = 0; head < nodes.size(); ++head) {
        // Copied, because the push_back below can move the vector's storage.
        const Node n = nodes[head];
        // Nodes come in breadth-first order, so the first to stand on a base has the fewest pushes
        // to it. Skipping the root keeps every run non-empty, which one_try needs when it reads
        // the last push.
        if (head > 0 && level.base[n.coin] && !reported[n.coin]) {
            reported[n.coin] = 1;
            Run run{k, n.coin, {}};
            for (int id = static_cast<int>(head); nodes[id].parent >= 0; id = nodes[id].parent)
                run.pushes.push_back({nodes[id].from, nodes[id].dir});
            std::reverse(run.pushes.begin(), run.pushes.end());
            out.push_back(std::move(run));
        }
        occupied[n.coin] = 1;
        const CellFlags region = reach(level, n.area, &occupied);
        occupied[n.coin] = 0;
        for (int d = 0; d < 4; ++d) {
            const int behind = n.coin - kStep[d], target = n.coin + kStep[d];
            if (!inside(behind) || !inside(target) || !region[behind]) continue;
            if (level.wall[target] || occupied[target] || dist.dead[target]) continue;
            const int a = area_of(target, n.coin);
            if (seen[target][a]) continue;
            seen[target][a] = 1;
            nodes.push_back({target, a, static_cast<int>(head), n.coin, d});
        }
    }
    occupied[start] = 1;
}

bool one_try(const Level& level, const Distances& dist, Rng& rng, double noise,
             std::vector<Push>& out) {
    std::vector<int> coins = level.coins;
    CellFlags occupied{};
    for (int c : coins) occupied[c] = 1;
    int player = level.player;
    out.clear();
    // Each round brings one coin home and never moves one already on a base. Three coins away take
    // three rounds and a fourth to notice the end, well within the limit.
    for (size_t round = 0; round < coins.size() * 2; ++round) {
        std::vector<int> away;
        for (int k = 0; k < static_cast<int>(coins.size()); ++k)
            if (!level.base[coins[k]]) away.push_back(coins[k]);
        if (away.empty()) return true;
        std::vector<Run> runs;
        for (int k = 0; k < static_cast<int>(coins.size()); ++k)
            if (!level.base[coins[k]]) runs_of_coin(level, dist, coins, occupied, player, k, runs);
        std::vector<std::pair<double, size_t>> order;
        // Without noise the shortest run comes first, ties going to the earlier index. With noise
        // a longer run can overtake a shorter one, which varies the order between tries.
        for (size_t r = 0; r < runs.size(); ++r)
            order.push_back({runs[r].pushes.size() + noise * rng.unit() * 10, r});
        std::sort(order.begin(), order.end());
        bool moved = false;
        for (const auto& [score, r] : order) {
            const Run& run = runs[r];
            std::vector<int> after = coins;
            after[run.coin] = run.base;
            CellFlags occ{};
            for (int c : after) occ[c] = 1;
            bool lost = false;
            std::vector<int> rest;
            for (int c : after) {
                if (level.base[c]) continue;
                rest.push_back(c);
                lost = lost || frozen_off_base(level, dist.dead, occ, c);
            }
            // The bases still free must take the coins still away.
            Level left = level;
            // Covered bases are removed before distances are taken again; otherwise a coin could
            // seem to have a home that is already full.
            for (int c : after)
                if (level.base[c]) left.base[c] = 0;
            if (lost || (!rest.empty() && matching_bound(distances(left), rest) == kUnreachable))
                continue;
            out.insert(out.end(), run.pushes.begin(), run.pushes.end());
            occupied = occ;
            player = run.pushes.back().from;
            coins = after;
            moved = true;
            break;
        }
        // Every run would strand some coin, or there was none, so the attempt is given up.
        if (!moved) return false;
    }
    return false;
}

}  // namespace

bool sequential_solve(const Level& level, int tries, Rng& rng, std::vector<Push>& out) {
    if (level.player < 0) return false;
    const Distances dist = distances(level);
    bool found = false;
    std::vector<Push> attempt;
    for (int t = 0; t < tries; ++t) {
        if (!one_try(level, dist, rng, t == 0 ? 0.0 : 1.0, attempt)) continue;
        // out changes only on success, so its old contents survive when every try fails. Until
        // found is set, its size means nothing and must not be compared.
        if (!found || attempt.size() < out.size()) out = attempt;
        found = true;
    }
    return found;
}

}  // namespace levels
