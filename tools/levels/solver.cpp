/*
 * Searches forward for a push solution, best first, and turns pushes into move letters that can be
 * checked. solve keeps positions in a store and their search data in nodes under the same ids, and
 * takes them from buckets indexed by pushes made plus the weighted bound on pushes left.
 * spell_moves fills in the walks between the pushes. replay plays a string of letters by the
 * game's rules without relying on the search.
 */
#include "tools/levels/solver.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "tools/levels/state_store.h"

namespace levels {

namespace {

bool all_on_base(const Level& level, const uint16_t* coins, int n) {
    for (int i = 0; i < n; ++i)
        if (!level.base[coins[i]]) return false;
    return true;
}

// g counts the pushes so far and h is the matching bound on those to come. Following parent from a
// node to the start, whose parent is -1, gives its pushes in reverse.
struct Node {
    int parent;
    uint16_t g;
    uint16_t h;
    uint16_t from;  // the push that led here
    uint8_t dir;
};

}  // namespace

SolveResult solve(const Level& level, const SolveLimits& limits) {
    SolveResult result;
    const int n = static_cast<int>(level.coins.size());
    if (level.player < 0 ||
        n > static_cast<int>(std::count(level.base.begin(), level.base.end(), 1)))
        return result;
    const auto started = std::chrono::steady_clock::now();
    const Distances dist = distances(level);
    StateStore store(n);
    std::vector<Node> nodes;
    std::vector<std::vector<int>> buckets;

    auto push_open = [&](int id) {
        const Node& node = nodes[id];
        // With weight 1, a node 4 pushes deep with a bound of 7 goes into bucket 11.
        size_t f = node.g + static_cast<size_t>(std::lround(limits.weight * node.h));
        // Resizing can move the buckets, so the main loop indexes buckets[f] afresh each time and
        // holds no reference.
        if (buckets.size() <= f) buckets.resize(f + 1);
        buckets[f].push_back(id);
    };

    // A position's key is its coin cells in rising order, then the lowest cell of the player's
    // area. Coins at 45 and 30 thus give the same key as 30 and 45. The sorts leave the last slot
    // out.
    std::vector<uint16_t> key(n + 1);
    std::vector<int> cells(n);
    CellFlags occupied{};
    for (int i = 0; i < n; ++i) {
        key[i] = static_cast<uint16_t>(level.coins[i]);
        cells[i] = level.coins[i];
        occupied[level.coins[i]] = 1;
    }
    std::sort(key.begin(), key.begin() + n);
    for (int c : level.coins)
        if (dist.dead[c]) {
            result.impossible = true;
            return result;
        }
    int h0 = matching_bound(dist, cells);
    if (h0 == kUnreachable) {
        result.impossible = true;
        return result;
    }
    key[n] = static_cast<uint16_t>(lowest_cell(reach(level, level.player, &occupied)));
    // The first insert must go with the first node: ids from the store index nodes directly, so
    // the two have to grow in step.
    store.insert(key.data());
    nodes.push_back({-1, 0, static_cast<uint16_t>(h0), 0, 0});
    push_open(0);

    int goal = -1;
    size_t expanded = 0;
    bool stopped = false;
    for (size_t f = 0; f < buckets.size() && goal < 0 && !stopped; ++f) {
        while (!buckets[f].empty()) {
            int id = buckets[f].back();
            buckets[f].pop_back();
            const Node node = nodes[id];
            // A position reached again by fewer pushes is queued a second time, and its old entry
            // stays behind. Queued at 9 + 5 in bucket 14 and later improved to 7 + 5, it is
            // handled from bucket 12 and skipped here in 14.
            if (node.g + static_cast<size_t>(std::lround(limits.weight * node.h)) != f) continue;
            // Copied, so that here stays valid while the inserts below add to the store.
            std::vector<uint16_t> here(store.at(id), store.at(id) + n + 1);
            // Tested when a position is taken out, not when it is made, since a solved position
            // still waiting may yet get a shorter route.
            if (all_on_base(level, here.data(), n)) {
                goal = id;
                break;
            }
            // The clock is read only once in 256 expansions to keep it cheap, so the search can
            // run slightly past its time limit.
            if (++expanded % 256 == 0) {
                double secs =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - started)
                        .count();
                if (secs > limits.max_seconds) {
                    stopped = true;
                    break;
                }
            }
            occupied.fill(0);
            for (int i = 0; i < n; ++i) occupied[here[i]] = 1;
            // Any cell of the player's area yields the whole area, so the stored lowest cell is
            // enough to start from.
            const CellFlags region = reach(level, here[n], &occupied);
            for (int i = 0; i < n; ++i) {
                const int c = here[i];
                for (int d = 0; d < 4; ++d) {
                    const int behind = c - kStep[d], target = c + kStep[d];
                    if (!inside(behind) || !inside(target) || !region[behind]) continue;
                    if (level.wall[target] || occupied[target] || dist.dead[target]) continue;
                    // The push is made on the shared map and undone at the end of this block.
                    // Leaving early in between would spoil the map for the remaining directions
                    // and coins.
                    occupied[c] = 0;
                    occupied[target] = 1;
                    bool lost = frozen_off_base(level, dist.dead, occupied, target);
                    int h = kUnreachable;
                    if (!lost) {
                        // cells follows the order of here with the moved coin replaced; the copy
                        // in key is then sorted.
                        for (int k = 0; k < n; ++k) cells[k] = here[k] == c ? target : here[k];
                        h = matching_bound(dist, cells);
                    }
                    if (!lost && h != kUnreachable) {
                        for (int k = 0; k < n; ++k) key[k] = static_cast<uint16_t>(cells[k]);
                        std::sort(key.begin(), key.begin() + n);
                        // After the push the player stands on c, the cell the coin left.
                        key[n] = static_cast<uint16_t>(lowest_cell(reach(level, c, &occupied)));
                        auto [child, added] = store.insert(key.data());
                        uint16_t g = static_cast<uint16_t>(node.g + 1);
                        if (added) {
                            nodes.push_back({id, g, static_cast<uint16_t>(h),
                                             static_cast<uint16_t>(c), static_cast<uint8_t>(d)});
                            push_open(child);
                        } else if (g < nodes[child].g) {
                            // Only the route changes; h depends on the coins alone and stays as it
                            // was.
                            nodes[child] = {id, g, nodes[child].h, static_cast<uint16_t>(c),
                                            static_cast<uint8_t>(d)};
                            push_open(child);
                        }
                    }
                    occupied[target] = 0;
                    occupied[c] = 1;
                }
            }
            // Tested after a position is fully expanded, so the store can exceed the limit by the
            // children of one position.
            if (store.size() >= limits.max_states) {
                stopped = true;
                break;
            }
        }
    }
    result.states = store.size();
    if (goal < 0) {
        // A search cut short by the state or time limit is undecided, and must not be reported as
        // impossible.
        result.impossible = !stopped;
        return result;
    }
    result.found = true;
    result.optimal = limits.weight == 1.0;
    for (int id = goal; nodes[id].parent >= 0; id = nodes[id].parent)
        result.pushes.push_back({nodes[id].from, nodes[id].dir});
    std::reverse(result.pushes.begin(), result.pushes.end());
    return result;
}

namespace {

// Shortest walk from `from` to `to` avoiding walls and coins, as letters; false when none.
bool walk(const Level& level, const CellFlags& occupied, int from, int to, std::string& out) {
    if (from == to) return true;
    std::vector<int> prev(kCells, -1);
    std::vector<int> queue{from};
    // The start is its own predecessor, which marks it as visited; the loop that reads the path
    // back stops there.
    prev[from] = from;
    for (size_t head = 0; head < queue.size() && prev[to] < 0; ++head) {
        int c = queue[head];
        for (int d = 0; d < 4; ++d) {
            int n = c + kStep[d];
            if (!inside(n) || prev[n] >= 0 || level.wall[n] || occupied[n]) continue;
            prev[n] = c;
            queue.push_back(n);
        }
    }
    if (prev[to] < 0) return false;
    std::string steps;
    for (int c = to; c != from; c = prev[c]) {
        // The difference between neighbouring cells matches one kStep entry and so gives the
        // letter. Letters are collected from the goal backwards and appended in reverse.
        int diff = c - prev[c];
        for (int d = 0; d < 4; ++d)
            if (kStep[d] == diff) steps.push_back(kWalkLetter[d]);
    }
    out.append(steps.rbegin(), steps.rend());
    return true;
}

}  // namespace

// An illegal push or an unreachable stand gives an empty string, dropping what was spelled so far.
// An empty push list gives the same, so callers must tell the two apart themselves.
std::string spell_moves(const Level& level, const std::vector<Push>& pushes) {
    std::string out;
    CellFlags occupied{};
    for (int c : level.coins) occupied[c] = 1;
    int player = level.player;
    for (const Push& p : pushes) {
        int stand = p.from - kStep[p.dir];
        int target = p.from + kStep[p.dir];
        if (!occupied[p.from] || !inside(target) || level.wall[target] || occupied[target])
            return {};
        if (!walk(level, occupied, player, stand, out)) return {};
        out.push_back(kPushLetter[p.dir]);
        occupied[p.from] = 0;
        occupied[target] = 1;
        player = p.from;
    }
    return out;
}

Replay replay(const Level& level, const std::string& moves) {
    Replay r;
    std::vector<int> coins = level.coins;
    int player = level.player;
    int last_pushed = -1;
    auto solved = [&] {
        for (int c : coins)
            if (!level.base[c]) return false;
        return true;
    };
    // Positions in the message count from 1, and the counts gathered before the bad move stay in
    // the result.
    auto fail = [&](size_t at, const std::string& why) {
        r.valid = false;
        r.error = "move " + std::to_string(at + 1) + " '" + moves[at] + "': " + why;
        return r;
    };
    if (player < 0) {
        r.valid = false;
        r.error = "no player";
        return r;
    }
    for (size_t k = 0; k < moves.size(); ++k) {
        // Checked before each move, so it is set only when letters follow a solved position, not
        // when the last move solves it.
        if (solved()) r.solved_early = true;
        const char letter = moves[k];
        int d = -1;
        for (int e = 0; e < 4; ++e)
            if (letter == kWalkLetter[e] || letter == kPushLetter[e]) d = e;
        if (d < 0) return fail(k, "not a move letter");
        const bool push = letter == kPushLetter[d];
        const int ahead = player + kStep[d];
        if (!inside(ahead)) return fail(k, "leaves the board");
        auto coin = std::find(coins.begin(), coins.end(), ahead);
        if (coin != coins.end()) {
            const int behind = ahead + kStep[d];
            // The blocked coin is tested before the letter's form, so it is named as the reason
            // whether the move was written as a push or a walk.
            if (!inside(behind) || level.wall[behind] ||
                std::find(coins.begin(), coins.end(), behind) != coins.end())
                return fail(k, "the coin ahead cannot move");
            if (!push) return fail(k, "pushes a coin but is written as a walk");
            const int pushed = static_cast<int>(coin - coins.begin());
            // Coins are told apart by their index, which stays the same as they move. Pushing
            // coins 0, 0, 1, 0 makes two switches; the very first push makes none.
            r.switches += last_pushed >= 0 && pushed != last_pushed;
            last_pushed = pushed;
            *coin = behind;
            ++r.pushes;
        } else {
            if (level.wall[ahead]) return fail(k, "walks into a wall");
            if (push) return fail(k, "is written as a push but moves no coin");
        }
        player = ahead;
        ++r.moves;
    }
    r.solved = solved();
    return r;
}

}  // namespace levels
