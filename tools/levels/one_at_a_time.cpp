/*
 * Searches depth-first over the positions between runs: from each one it lists the ways to bring a
 * single coin onto a free base while the others stand still, tries them in turn, and recurses with
 * that coin placed. Every run places one more coin, so the recursion is no deeper than the number
 * of coins to place. One path, shared by all levels of the recursion, grows and shrinks to hold
 * the pushes of the order being tried.
 */
#include "tools/levels/one_at_a_time.h"

#include <algorithm>

#include "tools/levels/state_store.h"

namespace levels {

namespace {

class Search {
  public:
    Search(const Level& level, size_t max_positions)
        : level_(level),
          max_(max_positions),
          seen_(static_cast<int>(level.coins.size())),
          stamp_(static_cast<size_t>(kCells) * kCells, 0) {}

    Verdict run(std::vector<Push>& pushes) {
        std::vector<int> coins = level_.coins;
        const bool found = go(coins, level_.player);
        if (found) pushes = path_;
        return found ? Verdict::yes : over_ ? Verdict::undecided : Verdict::no;
    }
    size_t positions() const { return seen_.size(); }

  private:
    // A state within one coin's run: `player` is where the last push left the player, and `dir` is
    // the push that led here from `parent` (-1 at the root).
    struct Node {
        int coin, player, parent, dir;
    };

    // True once every coin stands on a base.
    bool go(std::vector<int>& coins, int player) {
        CellFlags occupied{};
        for (int c : coins) occupied[c] = 1;
        std::vector<int> away;
        for (int k = 0; k < static_cast<int>(coins.size()); ++k)
            if (!level_.base[coins[k]]) away.push_back(k);
        if (away.empty()) return true;

        // Coins are interchangeable, so their cells are sorted, and the player counts only by the
        // region it can walk. A repeat has already failed: success ends the search, and no
        // position can recur below itself.
        std::vector<uint16_t> key(coins.begin(), coins.end());
        std::sort(key.begin(), key.end());
        key.push_back(static_cast<uint16_t>(lowest_cell(reach(level_, player, &occupied))));
        if (!seen_.insert(key.data()).added) return false;
        if (seen_.size() > max_) {
            over_ = true;
            return false;
        }

        // A coin brought home never moves again: it is wall for the rest, and its base
        // is taken.
        Level fixed = level_;
        for (int c : coins)
            if (level_.base[c]) fixed.wall[c] = 1, fixed.base[c] = 0;
        // Only walls and placed coins count here, not the other coins still away, so a coin with
        // no path now has none in any order from this position.
        const Distances dist = distances(fixed);
        std::vector<int> rest;
        for (int k : away) {
            if (dist.dead[coins[k]]) return false;
            rest.push_back(coins[k]);
        }
        if (matching_bound(dist, rest) == kUnreachable) return false;

        for (int c : rest)
            if (frozen_off_base(fixed, dist.dead, occupied, c)) return false;

        // Every run of every coin away, the shortest first: a level that yields to one
        // coin at a time mostly yields to the nearest coin first.
        struct Run {
            int coin;
            size_t pushes;
            int node;
            int tree;
        };
        std::vector<std::vector<Node>> trees;
        std::vector<Run> runs;
        for (int k : away) {
            const int start = coins[k];
            // The moving coin leaves the map so that its start cell is free during its own run; it
            // is set again before the next coin's turn.
            occupied[start] = 0;
            std::vector<Node> nodes{{start, player, -1, 0}};
            std::vector<size_t> depth{0};
            // A new number makes the stamps of earlier runs stale without clearing 440 * 440
            // entries.
            ++generation_;
            for (size_t head = 0; head < nodes.size(); ++head) {
                const Node n = nodes[head];
                if (stamp_[index(n.coin, n.player)] == generation_) continue;
                occupied[n.coin] = 1;
                const CellFlags region = reach(fixed, n.player, &occupied);
                occupied[n.coin] = 0;
                for (int d = 0; d < 4; ++d) {
                    const int side = n.coin + kStep[d];
                    // Stamping each side the player can reach marks the whole region, because a
                    // later arrival with the coin here stands next to it.
                    if (inside(side) && region[side]) stamp_[index(n.coin, side)] = generation_;
                }
                // The run may stop here, but the node is still expanded, since the coin may have
                // to cross this base to reach another.
                if (head > 0 && fixed.base[n.coin])
                    runs.push_back(
                        {k, depth[head], static_cast<int>(head), static_cast<int>(trees.size())});
                for (int d = 0; d < 4; ++d) {
                    // To push a coin at 100 right, the player stands at 99; the coin goes to 101
                    // and the player ends at 100.
                    const int behind = n.coin - kStep[d], target = n.coin + kStep[d];
                    if (!inside(behind) || !inside(target) || !region[behind]) continue;
                    if (fixed.wall[target] || occupied[target] || dist.dead[target]) continue;
                    if (stamp_[index(target, n.coin)] == generation_) continue;
                    nodes.push_back({target, n.coin, static_cast<int>(head), d});
                    depth.push_back(depth[head] + 1);
                }
            }
            occupied[start] = 1;
            trees.push_back(std::move(nodes));
        }
        // Bases hemmed in by walls and placed coins first: filling an open base early
        // tends to bar the way to the others.
        auto open_sides = [&](const Run& r) {
            const int b = trees[r.tree][r.node].coin;
            int sides = 0;
            for (int d = 0; d < 4; ++d) sides += !fixed.wall[b + kStep[d]];
            return sides;
        };
        std::stable_sort(runs.begin(), runs.end(), [&](const Run& a, const Run& b) {
            const int sa = open_sides(a), sb = open_sides(b);
            return sa != sb ? sa < sb : a.pushes < b.pushes;
        });
        for (const Run& run : runs) {
            const std::vector<Node>& nodes = trees[run.tree];
            const int start = coins[run.coin];
            const size_t before = path_.size();
            // The walk to the root yields the last push first, so the part added from `before` on
            // is reversed, and the earlier runs are left alone.
            for (int id = run.node; nodes[id].parent >= 0; id = nodes[id].parent)
                path_.push_back({nodes[nodes[id].parent].coin, nodes[id].dir});
            std::reverse(path_.begin() + static_cast<std::ptrdiff_t>(before), path_.end());
            coins[run.coin] = nodes[run.node].coin;
            const bool done = go(coins, nodes[run.node].player);
            coins[run.coin] = start;
            if (done) return true;
            // Failure drops this run's pushes; on success they stay for run() to copy.
            path_.resize(before);
            if (over_) return false;
        }
        return false;
    }

    static size_t index(int coin, int player) {
        return static_cast<size_t>(coin) * kCells + static_cast<size_t>(player);
    }

    const Level& level_;
    size_t max_;
    StateStore seen_;
    std::vector<uint32_t> stamp_;
    uint32_t generation_ = 0;
    std::vector<Push> path_;
    bool over_ = false;
};

}  // namespace

OneAtATime one_at_a_time(const Level& level, size_t max_positions) {
    OneAtATime out;
    // Without a player nothing is searched and the verdict stays undecided.
    if (level.player < 0) return out;
    Search search(level, max_positions);
    out.verdict = search.run(out.pushes);
    out.positions = search.positions();
    return out;
}

const char* verdict_name(Verdict v) {
    return v == Verdict::yes ? "yes" : v == Verdict::no ? "no" : "undecided";
}

}  // namespace levels
