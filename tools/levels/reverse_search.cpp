#include "tools/levels/reverse_search.h"

#include <algorithm>
#include <map>

#include "tools/levels/state_store.h"

namespace levels {

namespace {

std::vector<int> base_cells(const Level& room) {
    std::vector<int> out;
    for (int c = 0; c < kCells; ++c)
        if (room.base[c]) out.push_back(c);
    return out;
}

// A cell of the player's area that is no base, the one given when it qualifies.
int player_cell(const Level& room, const CellFlags& region, int preferred, Rng& rng) {
    if (preferred >= 0 && region[preferred] && !room.base[preferred]) return preferred;
    std::vector<int> choice;
    for (int c = 0; c < kCells; ++c)
        if (region[c] && !room.base[c]) choice.push_back(c);
    return choice.empty() ? -1 : choice[rng.below(static_cast<int>(choice.size()))];
}

struct Node {
    int parent;
    uint16_t depth;
    uint16_t from;
    uint8_t dir;
};

}  // namespace

bool deepest_start(const Level& room, size_t max_states, int target, Rng& rng, Start& out) {
    const std::vector<int> bases = base_cells(room);
    const int n = static_cast<int>(bases.size());
    StateStore store(n);
    std::vector<Node> nodes;
    std::vector<uint16_t> key(n + 1);
    CellFlags occupied{};
    for (int b : bases) occupied[b] = 1;

    // Every area the player may stand in once the coins are home is a solved position.
    if (bases.empty()) return false;
    const CellFlags floor = reach(room, bases[0], nullptr);
    CellFlags covered{};
    for (int c = 0; c < kCells; ++c) {
        if (!floor[c] || occupied[c] || covered[c]) continue;
        CellFlags area = reach(room, c, &occupied);
        for (int k = 0; k < kCells; ++k) covered[k] |= area[k];
        for (int k = 0; k < n; ++k) key[k] = static_cast<uint16_t>(bases[k]);
        key[n] = static_cast<uint16_t>(lowest_cell(area));
        store.insert(key.data());
        nodes.push_back({-1, 0, 0, 0});
    }

    for (size_t head = 0; head < nodes.size() && store.size() < max_states; ++head) {
        std::vector<uint16_t> here(store.at(static_cast<int>(head)),
                                   store.at(static_cast<int>(head)) + n + 1);
        occupied.fill(0);
        for (int k = 0; k < n; ++k) occupied[here[k]] = 1;
        const CellFlags region = reach(room, here[n], &occupied);
        for (int k = 0; k < n; ++k) {
            const int c = here[k];
            for (int d = 0; d < 4; ++d) {
                // The player stands at y beside the coin and steps back to p, pulling it.
                const int y = c - kStep[d], p = y - kStep[d];
                if (!inside(y) || !inside(p) || !region[y] || room.wall[p] || occupied[p]) continue;
                for (int m = 0; m < n; ++m)
                    key[m] = here[m] == c ? static_cast<uint16_t>(y) : here[m];
                std::sort(key.begin(), key.begin() + n);
                occupied[c] = 0;
                occupied[y] = 1;
                key[n] = static_cast<uint16_t>(lowest_cell(reach(room, p, &occupied)));
                occupied[y] = 0;
                occupied[c] = 1;
                if (store.insert(key.data()).added)
                    nodes.push_back({static_cast<int>(head),
                                     static_cast<uint16_t>(nodes[head].depth + 1),
                                     static_cast<uint16_t>(y), static_cast<uint8_t>(d)});
            }
        }
    }

    // The start nearest the target: scan from the deepest layer down.
    int pick = -1, pick_gap = 1 << 30, seen = 0;
    for (int id = static_cast<int>(nodes.size()) - 1; id >= 0; --id) {
        const uint16_t* s = store.at(id);
        bool clear = true;
        for (int k = 0; k < n && clear; ++k) clear = !room.base[s[k]];
        if (!clear) continue;
        const int gap = std::abs(nodes[id].depth - target);
        if (gap < pick_gap)
            pick_gap = gap, pick = id, seen = 1;
        else if (gap == pick_gap && rng.below(++seen) == 0)
            pick = id;
    }
    if (pick < 0) return false;
    const uint16_t* s = store.at(pick);
    out = Start{};
    out.coins.assign(s, s + n);
    occupied.fill(0);
    for (int c : out.coins) occupied[c] = 1;
    out.player = player_cell(room, reach(room, s[n], &occupied), -1, rng);
    if (out.player < 0) return false;
    for (int id = pick; nodes[id].parent >= 0; id = nodes[id].parent)
        out.pushes.push_back({nodes[id].from, nodes[id].dir});
    out.exact = true;
    Level probe = room;
    const Distances dist = distances(probe);
    out.bound = matching_bound(dist, out.coins);
    return true;
}

bool scrambled_start(const Level& room, int pulls, Rng& rng, Start& out) {
    std::vector<int> coins = base_cells(room);
    const int n = static_cast<int>(coins.size());
    const Distances dist = distances(room);
    CellFlags occupied{};
    for (int c : coins) occupied[c] = 1;
    if (coins.empty()) return false;
    const CellFlags floor = reach(room, coins[0], nullptr);
    std::vector<int> free_cells;
    for (int c = 0; c < kCells; ++c)
        if (floor[c] && !occupied[c]) free_cells.push_back(c);
    if (free_cells.empty()) return false;
    int player = free_cells[rng.below(static_cast<int>(free_cells.size()))];

    // The pulls so far, as the pushes that undo them, and where each position was seen.
    std::vector<Push> trail;
    std::map<std::vector<uint16_t>, size_t> seen_at;
    std::vector<std::vector<uint16_t>> path;  // path[i]: the position after i pulls
    auto position_key = [&](const CellFlags& region) {
        std::vector<uint16_t> k(coins.begin(), coins.end());
        std::sort(k.begin(), k.end());
        k.push_back(static_cast<uint16_t>(lowest_cell(region)));
        return k;
    };

    int best_bound = -1;
    std::vector<Push> best_trail;
    std::vector<int> best_coins;
    int best_player = -1;
    int bound = 0;
    struct Pull {
        int k, y, p, d, bound;
        double score;
    };
    std::vector<int> pulled(n, 0);
    std::vector<Pull> options;
    for (int step = 0; step < pulls; ++step) {
        const CellFlags region = reach(room, player, &occupied);
        std::vector<uint16_t> here = position_key(region);
        bool all_home = true, any_home = false;
        for (int c : coins) {
            all_home = all_home && room.base[c];
            any_home = any_home || room.base[c];
        }
        auto it = seen_at.find(here);
        if (all_home) {
            trail.clear();
            path.clear();
        } else if (it != seen_at.end() && it->second < path.size() && path[it->second] == here) {
            trail.resize(it->second);  // back where we were: drop the loop
            path.resize(it->second);
        }
        seen_at[here] = trail.size();
        path.resize(trail.size());
        path.push_back(here);
        if (!any_home && bound > best_bound) {
            int cell = player_cell(room, region, player, rng);
            if (cell >= 0) {
                best_bound = bound;
                best_trail = trail;
                best_coins = coins;
                best_player = cell;
            }
        }
        // Walking distances from the player, so that the pulls stay close together and the
        // walks between the pushes stay short.
        std::vector<int> walk(kCells, -1);
        std::vector<int> queue{player};
        walk[player] = 0;
        for (size_t head = 0; head < queue.size(); ++head)
            for (int d = 0; d < 4; ++d) {
                int m = queue[head] + kStep[d];
                if (!region[m] || walk[m] >= 0) continue;
                walk[m] = walk[queue[head]] + 1;
                queue.push_back(m);
            }
        options.clear();
        for (int k = 0; k < n; ++k) {
            const int c = coins[k];
            for (int d = 0; d < 4; ++d) {
                const int y = c - kStep[d], p = y - kStep[d];
                if (!inside(y) || !inside(p) || !region[y] || room.wall[p] || occupied[p]) continue;
                std::vector<int> moved = coins;
                moved[k] = y;
                const int b = matching_bound(dist, moved);
                const double score = 2.0 * (b - bound) + (room.base[c] ? 4.0 : 0.0) -
                                     0.15 * pulled[k] - 0.08 * walk[y] + rng.unit();
                options.push_back({k, y, p, d, b, score});
            }
        }
        if (options.empty()) break;
        const Pull* chosen = &options[rng.below(static_cast<int>(options.size()))];
        if (rng.chance(0.8))
            for (const Pull& o : options)
                if (o.score > chosen->score) chosen = &o;
        ++pulled[chosen->k];
        occupied[coins[chosen->k]] = 0;
        occupied[chosen->y] = 1;
        coins[chosen->k] = chosen->y;
        player = chosen->p;
        bound = chosen->bound;
        trail.push_back({chosen->y, chosen->d});
    }
    if (best_bound <= 0) return false;
    out = Start{};
    out.coins = best_coins;
    std::sort(out.coins.begin(), out.coins.end());
    out.player = best_player;
    out.pushes.assign(best_trail.rbegin(), best_trail.rend());
    out.bound = best_bound;
    return true;
}

namespace {

// How many separate areas the free floor (no wall, no coin) of the room falls into.
int areas(const Level& room, const CellFlags& floor, const CellFlags& occupied) {
    CellFlags done{};
    int count = 0;
    for (int c = 0; c < kCells; ++c) {
        if (!floor[c] || occupied[c] || done[c]) continue;
        const CellFlags part = reach(room, c, &occupied);
        for (int k = 0; k < kCells; ++k) done[k] |= part[k];
        ++count;
    }
    return count;
}

}  // namespace

bool carried_start(const Level& room, Rng& rng, Start& out) {
    std::vector<int> coins = base_cells(room);
    const int n = static_cast<int>(coins.size());
    if (n == 0) return false;
    const Distances dist = distances(room);
    const CellFlags floor = reach(room, coins[0], nullptr);
    CellFlags occupied{};
    for (int c : coins) occupied[c] = 1;
    std::vector<int> free_cells;
    for (int c = 0; c < kCells; ++c)
        if (floor[c] && !occupied[c]) free_cells.push_back(c);
    if (free_cells.empty()) return false;
    int player = free_cells[rng.below(static_cast<int>(free_cells.size()))];
    std::vector<Push> trail;

    auto nearest_base = [&](int cell) {
        int best = kUnreachable;
        for (const auto& to : dist.to) best = std::min<int>(best, to[cell]);
        return best;
    };
    struct Step {
        int coin, player_area, parent, y, d, depth;
    };
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<int> order;
        for (int k = 0; k < n; ++k)
            if (room.base[coins[k]]) order.push_back(k);
        if (order.empty()) break;
        for (size_t k = order.size(); k > 1; --k)
            std::swap(order[k - 1], order[rng.below(static_cast<int>(k))]);
        for (int k : order) {
            // Every place this one coin can be pulled to, the others standing still.
            occupied[coins[k]] = 0;
            const int before = areas(room, floor, occupied);
            std::vector<Step> steps;
            std::vector<std::vector<char>> seen(kCells, std::vector<char>(kCells, 0));
            auto area_of = [&](int coin_cell, int stand) {
                occupied[coin_cell] = 1;
                int a = lowest_cell(reach(room, stand, &occupied));
                occupied[coin_cell] = 0;
                return a;
            };
            const int a0 = area_of(coins[k], player);
            steps.push_back({coins[k], a0, -1, 0, 0, 0});
            seen[coins[k]][a0] = 1;
            for (size_t head = 0; head < steps.size(); ++head) {
                const Step s = steps[head];
                occupied[s.coin] = 1;
                const CellFlags region = reach(room, s.player_area, &occupied);
                occupied[s.coin] = 0;
                for (int d = 0; d < 4; ++d) {
                    const int y = s.coin - kStep[d], p = y - kStep[d];
                    if (!inside(y) || !inside(p) || !region[y] || room.wall[p] || occupied[p])
                        continue;
                    const int a = area_of(y, p);
                    if (seen[y][a]) continue;
                    seen[y][a] = 1;
                    steps.push_back({y, a, static_cast<int>(head), y, d, s.depth + 1});
                }
            }
            int pick = -1;
            double pick_score = -1e9;
            for (size_t id = 1; id < steps.size(); ++id) {
                const Step& s = steps[id];
                if (room.base[s.coin]) continue;
                occupied[s.coin] = 1;
                const bool splits = areas(room, floor, occupied) > before;
                occupied[s.coin] = 0;
                if (splits) continue;
                const double score = nearest_base(s.coin) + 0.25 * s.depth + 3.0 * rng.unit();
                if (score > pick_score) pick_score = score, pick = static_cast<int>(id);
            }
            if (pick < 0) {
                occupied[coins[k]] = 1;
                continue;
            }
            std::vector<Push> run;
            for (int id = pick; steps[id].parent >= 0; id = steps[id].parent)
                run.push_back({steps[id].y, steps[id].d});
            trail.insert(trail.end(), run.rbegin(), run.rend());
            coins[k] = steps[pick].coin;
            player = steps[pick].y - kStep[steps[pick].d];
            occupied[coins[k]] = 1;
        }
    }
    for (int c : coins)
        if (room.base[c]) return false;
    out = Start{};
    out.coins = coins;
    std::sort(out.coins.begin(), out.coins.end());
    out.player = player_cell(room, reach(room, player, &occupied), player, rng);
    if (out.player < 0) return false;
    out.pushes.assign(trail.rbegin(), trail.rend());
    out.bound = matching_bound(dist, out.coins);
    return true;
}

}  // namespace levels
