#include "tools/levels/generator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "tools/levels/level_file.h"
#include "tools/levels/one_at_a_time.h"
#include "tools/levels/reverse_search.h"
#include "tools/levels/room.h"
#include "tools/levels/room_overlap.h"
#include "tools/levels/rules.h"

namespace levels {

namespace {

// A level of 1000 steps or more earns no step bonus: keep clear of that.
constexpr size_t kMaxMoves = 950;
// The longest levels may come up to it.
constexpr size_t kMostMoves = 1000;
// Positions the one-at-a-time search may take to say no; the checker allows more.
constexpr size_t kOneAtATimeBudget = 20'000;

uint64_t mix(uint64_t z) {
    z += 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// Each level's stream stands apart from every other level's and every other salt's.
uint64_t level_seed(uint64_t seed, int number, int salt) {
    return mix(mix(mix(seed) ^ static_cast<uint64_t>(number)) ^ static_cast<uint64_t>(salt));
}

// What a level's place in the game asks of it.
struct Tier {
    int coins_low, coins_high;  // the coins of each knot found breadth-first
    int knots_low, knots_high;  // knots in one room
    int across_low, across_high, down_low, down_high;
    double solid;
    size_t states;
    int rooms;
};

Tier tier_for(int number) {
    if (number <= 2) return {number, number, 1, 1, 2, 2, 2, 2, 0.0, 200'000, 6};
    if (number <= 10) return {2, 3, 1, 1, 2, 3, 2, 3, 0.05, 400'000, 10};
    if (number <= 20) return {3, 3, 1, 1, 3, 4, 3, 3, 0.08, 800'000, 12};
    if (number <= 30) return {3, 4, 1, 1, 3, 5, 3, 4, 0.1, 1'200'000, 10};
    if (number <= 40) return {3, 4, 2, 2, 4, 5, 3, 4, 0.1, 800'000, 30};
    if (number <= 50) return {3, 3, 2, 2, 4, 5, 3, 4, 0.1, 800'000, 30};
    if (number <= 70) return {3, 3, 2, 3, 4, 6, 4, 5, 0.1, 800'000, 40};
    if (number <= 90) return {3, 4, 3, 3, 5, 6, 4, 5, 0.0, 800'000, 80};
    return {3, 4, 3, 4, 6, 6, 5, 5, 0.0, 800'000, 300};
}

// Bases either gathered in one store room or spread over the floor.
void place_bases(Level& room, const std::vector<int>& floor, int count, double spread, Rng& rng) {
    if (rng.chance(spread)) {
        std::vector<int> order = floor;
        for (size_t k = order.size(); k > 1; --k)
            std::swap(order[k - 1], order[rng.below(static_cast<int>(k))]);
        for (int k = 0; k < count; ++k) room.base[order[k]] = 1;
        return;
    }
    std::vector<int> front{floor[rng.below(static_cast<int>(floor.size()))]};
    int placed = 0;
    while (placed < count && !front.empty()) {
        const int pick = rng.below(static_cast<int>(front.size()));
        const int c = front[pick];
        front.erase(front.begin() + pick);
        if (room.base[c]) continue;
        room.base[c] = 1;
        ++placed;
        for (int d = 0; d < 4; ++d) {
            int n = c + kStep[d];
            if (!room.wall[n] && !room.base[n]) front.push_back(n);
        }
    }
    for (int k = 0; placed < count && k < static_cast<int>(floor.size()); ++k)
        if (!room.base[floor[k]]) room.base[floor[k]] = 1, ++placed;
}

// The level as it will stand in the file, read back the way the game reads it, keeps the
// checker's rules.
bool round_trip_clean(int number, const Level& level) {
    const std::vector<std::string> lines = split_lines(format_level(number, level));
    const Block block = find_block(lines, number);
    const Parsed parsed = parse_block(block);
    return layout_problems(block, parsed).empty() &&
           parsed.level.coins.size() == level.coins.size();
}

// How much a level asks for planning: the pushes near the target, and the turns between
// coins, most of all.
double quality(const Generated& g, int target) {
    const double off = std::abs(g.pushes - target) / static_cast<double>(target);
    // The last levels are long above all.
    const double length = target >= 150 ? 2.0 : 1.0;
    return 3.0 * g.switches + length * std::min(g.pushes, target) -
           40.0 * std::max(0.0, off - 0.15);
}

// A solution that passes through a solved position ends there: the game would stop it.
void stop_at_first_solve(const Level& level, std::vector<Push>& pushes) {
    std::vector<int> coins = level.coins;
    for (size_t k = 0; k < pushes.size(); ++k) {
        for (int& c : coins)
            if (c == pushes[k].from) c += kStep[pushes[k].dir];
        if (std::all_of(coins.begin(), coins.end(), [&](int c) { return level.base[c] != 0; })) {
            pushes.resize(k + 1);
            return;
        }
    }
}

// A start pulled in stages comes with a solution that may go the long way round: the
// forward search proves the fewest pushes, or at least looks for fewer. States alone
// bound these searches, so that a run repeats exactly.
void improve(Generated& g) {
    for (const double weight : {1.0, 3.0}) {
        SolveLimits limits;
        limits.max_seconds = 1e9;
        limits.max_states = 300'000;
        limits.weight = weight;
        const SolveResult r = solve(g.level, limits);
        if (!r.found) continue;
        const std::string moves = spell_moves(g.level, r.pushes);
        if (static_cast<int>(r.pushes.size()) <= g.pushes && !moves.empty() &&
            moves.size() < kMaxMoves) {
            const Replay play = replay(g.level, moves);
            g.moves = moves;
            g.pushes = play.pushes;
            g.switches = play.switches;
            g.optimal = r.optimal;
        }
        return;
    }
}

}  // namespace

int target_pushes(int number) {
    if (number <= 10) return 3 + static_cast<int>(std::lround(1.5 * (number - 1)));
    return 20 + static_cast<int>(std::lround(1.6 * (number - 10)));
}

Generated generate_level(uint64_t seed, int number, int salt) {
    Rng rng(level_seed(seed, number, salt));
    const Tier tier = tier_for(number);
    const int target = target_pushes(number);
    Generated best;
    best.salt = salt;
    double best_quality = -1e9;
    bool have = false;
    for (int attempt = 0, drawn = 0; attempt < tier.rooms && drawn < tier.rooms * 400; ++drawn) {
        RoomPlan plan;
        plan.across = rng.between(tier.across_low, tier.across_high);
        plan.down = rng.between(tier.down_low, tier.down_high);
        plan.solid = tier.solid;
        plan.most_open = number > 90 ? 5 : number > 70 ? 4 : 3;
        Level room;
        std::vector<int> floor;
        if (!make_room(rng, plan, room, floor)) continue;
        // Long levels are knots side by side: each a few coins and their bases, found
        // breadth-first while the coins of the knots before it stand where they start
        // and those of the knots after it stand on their bases. Played, the last knot
        // goes first.
        const int knots = rng.between(tier.knots_low, tier.knots_high);
        const int per = rng.between(tier.coins_low, tier.coins_high);
        if (static_cast<int>(floor.size()) < knots * per * 3 + 6) continue;
        ++attempt;
        std::vector<std::vector<int>> bases(knots);
        for (int g = 0; g < knots; ++g) {
            const Level before = room;
            place_bases(room, floor, per, knots > 1 ? 0.8 : 0.5, rng);
            for (int c = 0; c < kCells; ++c)
                if (room.base[c] && !before.base[c]) bases[g].push_back(c);
        }
        bool whole = true;
        for (const auto& b : bases) whole = whole && static_cast<int>(b.size()) == per;
        if (!whole) continue;
        PullPlan pulls;
        pulls.max_states = tier.states;
        const int share = target / knots;
        pulls.least = std::max(1, knots > 1 ? share / 2 : share * 4 / 5);
        pulls.most = number <= 10 ? std::min(18, share + 2) : share * 5 / 4;
        std::vector<Start> starts;
        Start earlier;  // the knots made so far: their starts, and the pushes that solve them
        for (int g = 0; g < knots; ++g) {
            Level knot_room = room;
            for (int h = 0; h < knots; ++h)
                for (int c : bases[h])
                    if (h != g) knot_room.base[c] = 0, knot_room.wall[c] = h > g;
            for (int c : earlier.coins) knot_room.wall[c] = 1;
            pulls.keep = 8;
            // Solved, this knot leaves the player where the next one played begins.
            Start solved;
            solved.player = earlier.player;
            starts = pulled_starts(knot_room, solved, pulls, rng);
            if (starts.empty() && knots > 1) {
                // A knot that cannot be as long as its share is taken as long as it gets.
                PullPlan any = pulls;
                any.least = 4;
                starts = pulled_starts(knot_room, solved, any, rng);
            }
            // No coin of this knot may start on a base of another.
            std::erase_if(starts, [&](const Start& s) {
                for (int c : s.coins)
                    if (room.base[c]) return true;
                return room.base[s.player] != 0;
            });
            if (starts.empty() && g + 1 < knots && knots > 3) {
                // In a crowded room a knot that cannot be made leaves it; the others
                // still can.
                for (int c : bases[g]) room.base[c] = 0;
                starts = {earlier};
                continue;
            }
            if (starts.empty()) break;
            if (g + 1 < knots) starts.resize(1);
            for (Start& s : starts) {
                s.coins.insert(s.coins.end(), earlier.coins.begin(), earlier.coins.end());
                std::sort(s.coins.begin(), s.coins.end());
                s.pushes.insert(s.pushes.end(), earlier.pushes.begin(), earlier.pushes.end());
                s.exact = s.exact && knots == 1;
            }
            earlier = starts[0];
        }
        Generated room_best;
        double room_quality = -1e9;
        for (Start& start : starts) {
            if (start.coins.empty()) continue;
            Generated g;
            g.level = room;
            g.level.coins = start.coins;
            g.level.player = start.player;
            if (!round_trip_clean(number, g.level)) continue;
            stop_at_first_solve(g.level, start.pushes);
            g.moves = spell_moves(g.level, start.pushes);
            const size_t most_moves = target >= 150 ? kMostMoves : kMaxMoves;
            if (g.moves.empty() || g.moves.size() >= most_moves) continue;
            const OneAtATime one = one_at_a_time(g.level, kOneAtATimeBudget);
            g.one_at_a_time = one.verdict == Verdict::yes;
            if (number > kLastEasyLevel && one.verdict != Verdict::no) continue;
            const Replay r = replay(g.level, g.moves);
            g.pushes = r.pushes;
            g.switches = r.switches;
            g.optimal = start.exact;
            g.bound = matching_bound(distances(g.level), g.level.coins);
            g.salt = salt;
            const double q = quality(g, target);
            if (q > room_quality) room_best = g, room_quality = q;
        }
        if (room_quality == -1e9) continue;
        if (!room_best.optimal) {
            improve(room_best);
            room_quality = quality(room_best, target);
        }
        if (!have || room_quality > best_quality)
            best = room_best, best_quality = room_quality, have = true;
    }
    return best;
}

void generate_range(uint64_t seed, int first, int last, int threads,
                    std::vector<Generated>& levels) {
    if (static_cast<int>(levels.size()) < last) levels.resize(last);
    std::atomic<int> next{last};
    auto work = [&] {
        // A level the draw could not make is drawn again with the next salt.
        for (int n; (n = next.fetch_sub(1)) >= first;)
            for (int salt = 0; salt < 20; ++salt) {
                levels[n - 1] = generate_level(seed, n, salt);
                if (!levels[n - 1].moves.empty()) break;
            }
    };
    std::vector<std::thread> pool;
    for (int k = 0; k < std::max(1, threads); ++k) pool.emplace_back(work);
    for (auto& t : pool) t.join();

    // In level order, so that the outcome does not hang on the threads.
    for (int n = first; n <= last; ++n)
        for (bool repeats = true; repeats && levels[n - 1].salt < 20;) {
            repeats = false;
            for (int m = 1; m < n && !repeats; ++m)
                repeats = room_overlap(levels[m - 1].level, levels[n - 1].level) >= 0.9;
            if (repeats) levels[n - 1] = generate_level(seed, n, levels[n - 1].salt + 1);
        }
}

void order_the_last_levels(std::vector<Generated>& levels) {
    if (static_cast<int>(levels.size()) < 100) return;
    std::stable_sort(levels.begin() + (kFirstOrderedLevel - 1), levels.begin() + 100,
                     [](const Generated& a, const Generated& b) { return a.pushes < b.pushes; });
}

}  // namespace levels
