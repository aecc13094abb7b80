#include "tools/levels/generator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "tools/levels/level_file.h"
#include "tools/levels/reverse_search.h"
#include "tools/levels/room.h"
#include "tools/levels/rules.h"
#include "tools/levels/sequential.h"

namespace levels {

namespace {

// A level of 1000 steps or more earns no step bonus: keep clear of that.
constexpr size_t kMaxMoves = 950;

double progress(int number) {
    return std::clamp((number - 1) / 99.0, 0.0, 1.0);
}

int coins_for(int number, int target, Rng& rng) {
    if (number <= 2) return 1 + (number == 2);
    if (number <= 10) return rng.between(2, 3);
    const double per_coin = (number > 90 ? 6.0 : 6.5) + 2.5 * rng.unit();
    return std::clamp(static_cast<int>(std::lround(target / per_coin)), 3, 26);
}

RoomPlan room_for(int number, Rng& rng) {
    const double t = progress(number), grow = std::pow(t, 0.7);
    RoomPlan plan;
    plan.width =
        std::clamp(7 + static_cast<int>(std::lround(13 * grow)) + rng.between(-1, 1), 6, 20);
    plan.height =
        std::clamp(6 + static_cast<int>(std::lround(12 * grow)) + rng.between(-1, 1), 6, 18);
    if (t > 0.85) plan.width = 20, plan.height = rng.between(17, 18);
    plan.obstacles = 0.06 + 0.18 * t + 0.06 * rng.unit();
    plan.cuts = rng.between(0, 1 + static_cast<int>(3 * t));
    return plan;
}

// Bases either gathered in one store room or spread over the floor.
void place_bases(Level& room, const std::vector<int>& floor, int count, Rng& rng) {
    if (rng.chance(0.5)) {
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

// The level as it will stand in the file, read back the way the game reads it.
bool round_trip_clean(int number, const Level& level) {
    const std::vector<std::string> lines = split_lines(format_level(number, level));
    const Block block = find_block(lines, number);
    const Parsed parsed = parse_block(block);
    return layout_problems(block, parsed).empty() &&
           parsed.level.coins.size() == level.coins.size();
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

}  // namespace

int target_pushes(int number) {
    return 4 + static_cast<int>(std::lround(176 * std::pow(progress(number), 1.35)));
}

Generated generate_level(uint64_t seed, int number) {
    Rng rng(seed * 0x100000001b3ull + static_cast<uint64_t>(number) * 0x9e3779b97f4a7c15ull);
    const int target = target_pushes(number);
    Generated best;
    int best_gap = 1 << 30;
    bool have = false;
    const int attempts = 40;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        Level room;
        std::vector<int> floor;
        if (!make_room(rng, room_for(number, rng), room, floor)) continue;
        const int count = coins_for(number, target, rng);
        if (static_cast<int>(floor.size()) < count * 3 + 4) continue;
        place_bases(room, floor, count, rng);
        Start start;
        const bool small = count <= 3 || (count <= 5 && floor.size() <= 40);
        bool ok = small             ? deepest_start(room, 150'000, target, rng, start)
                  : rng.chance(0.6) ? carried_start(room, rng, start)
                                    : scrambled_start(room, target * 4 + 100, rng, start);
        if (!ok || start.pushes.empty()) continue;
        Level level = room;
        level.coins = start.coins;
        level.player = start.player;
        stop_at_first_solve(level, start.pushes);
        if (!round_trip_clean(number, level)) continue;
        const std::string moves = spell_moves(level, start.pushes);
        if (moves.size() >= 2 * kMaxMoves) continue;
        const int measure = start.exact ? static_cast<int>(start.pushes.size()) : start.bound;
        const int gap = std::abs(measure - target) + (moves.size() >= kMaxMoves ? target / 2 : 0);
        if (gap < best_gap) {
            best_gap = gap;
            have = true;
            best.level = level;
            best.moves = moves;
            best.pushes = static_cast<int>(start.pushes.size());
            best.optimal = start.exact;
            best.bound = start.bound;
        }
        if (gap <= std::max(1, target / 12)) break;
    }
    if (!have) return best;

    // Forward: prove the fewest pushes, or at least look for a shorter solution. States
    // alone bound these searches, so that a run repeats exactly.
    struct Pass {
        double weight;
        size_t states;
    };
    const std::vector<Pass> passes{{1.0, 2'500'000}, {2.0, 600'000}, {4.0, 600'000}};
    for (const Pass pass : passes) {
        if (best.optimal) break;
        SolveLimits limits;
        limits.max_seconds = 1e9;
        limits.max_states = pass.states;
        limits.weight = pass.weight;
        const SolveResult r = solve(best.level, limits);
        if (!r.found) continue;
        const std::string moves = spell_moves(best.level, r.pushes);
        if (static_cast<int>(r.pushes.size()) <= best.pushes &&
            (moves.size() < kMaxMoves || moves.size() <= best.moves.size())) {
            best.moves = moves;
            best.pushes = static_cast<int>(r.pushes.size());
            best.optimal = r.optimal;
        }
        break;
    }
    // Crowded levels: coins brought home one at a time often take far fewer pushes than
    // the pulls that made the level.
    std::vector<Push> quick;
    if (!best.optimal && sequential_solve(best.level, 12, rng, quick) &&
        static_cast<int>(quick.size()) < best.pushes) {
        const std::string moves = spell_moves(best.level, quick);
        if (moves.size() < kMaxMoves || moves.size() <= best.moves.size()) {
            best.moves = moves;
            best.pushes = static_cast<int>(quick.size());
        }
    }
    return best;
}

std::vector<Generated> generate_all(uint64_t seed, int count, int threads) {
    std::vector<Generated> out(count);
    std::atomic<int> next{count};
    auto work = [&] {
        for (int n; (n = next.fetch_sub(1)) >= 1;) out[n - 1] = generate_level(seed, n);
    };
    std::vector<std::thread> pool;
    for (int k = 0; k < std::max(1, threads); ++k) pool.emplace_back(work);
    for (auto& t : pool) t.join();
    return out;
}

}  // namespace levels
