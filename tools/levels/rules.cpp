/*
 * Checks a level file in stages and gathers what it finds as a list of problems. check_file first
 * looks for numbers given twice, then takes each level's block through the format limits, the
 * parser and layout_problems. A fault that makes later tests meaningless ends that level's checks
 * early. Levels with an empty layout list are collected and handed to check_across, which solves
 * them on several threads and compares their rooms in pairs.
 */
#include "tools/levels/rules.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <thread>

#include "tools/levels/one_at_a_time.h"
#include "tools/levels/room_overlap.h"

namespace levels {

namespace {

// Digits only, no leading zero, and a value up to count: with count 50, "50" passes while "51" and
// "050" do not. The limit of four characters keeps atoi from overflowing.
bool is_number_line(const std::string& line, int count) {
    if (line.empty() || line.size() > 4 || (line[0] == '0' && line.size() > 1)) return false;
    for (char ch : line)
        if (ch < '0' || ch > '9') return false;
    return std::atoi(line.c_str()) <= count;
}

// Holds only a reference, so it must not outlive the block it was made from.
struct Where {
    const Block& block;
    int line(int cell) const {
        // Board row 1 holds the block's first row line. A cell in row 0 or below the last row line
        // has no line of its own and is reported at the level's number line.
        int r = row_of(cell) - 1;
        return r >= 0 && r < static_cast<int>(block.row_lines.size()) ? block.row_lines[r]
                                                                      : block.number_line;
    }
    std::string at(int cell) const { return "column " + std::to_string(column_of(cell)); }
};

}  // namespace

// Plays greedily and never takes a push back: each coin moves at most once, in one straight run. A
// pass that places no coin ends the loop, and the answer is true only when every coin has been
// placed.
bool solved_by_straight_pushes(const Level& level) {
    if (level.coins.empty() || level.player < 0) return false;
    std::vector<int> coins = level.coins;
    std::vector<char> placed(coins.size(), 0);
    int player = level.player;
    auto coin_at = [&](int cell) {
        return std::find(coins.begin(), coins.end(), cell) != coins.end();
    };
    // Placing one coin can free a path or change another's nearest free base, so coins that were
    // skipped get another chance in the next pass.
    for (bool progress = true; progress;) {
        progress = false;
        for (size_t i = 0; i < coins.size(); ++i) {
            if (placed[i]) continue;
            const int c = coins[i];
            int best = -1, best_d = 1 << 30;
            for (int b = 0; b < kCells; ++b) {
                if (!level.base[b] || coin_at(b)) continue;
                int d = std::abs(column_of(b) - column_of(c)) + std::abs(row_of(b) - row_of(c));
                // Distance ignores walls, and on a tie the base with the lower cell number wins
                // because only a strictly smaller distance replaces it. A base 2 columns and 1 row
                // away counts as 3.
                if (d < best_d) best_d = d, best = b;
            }
            if (best < 0) continue;
            int dir = -1;
            // Directions 0 to 3 are left, right, up and down, matching kStep. A base sharing
            // neither row nor column leaves dir at -1, and the coin waits for a later pass.
            if (row_of(best) == row_of(c)) dir = column_of(best) < column_of(c) ? 0 : 1;
            if (column_of(best) == column_of(c)) dir = row_of(best) < row_of(c) ? 2 : 3;
            if (dir < 0) continue;
            const int stand = c - kStep[dir];
            if (stand < 0 || stand >= kCells || level.wall[stand] || coin_at(stand)) continue;
            bool clear = true;
            // Tests the cells from the one after the coin up to and including the base. The loop
            // is sure to end, because best lies on this line.
            for (int k = c + kStep[dir];; k += kStep[dir]) {
                clear = clear && !level.wall[k] && !coin_at(k);
                if (k == best || !clear) break;
            }
            CellFlags occupied{};
            for (int k : coins) occupied[k] = 1;
            // The coin being pushed is an obstacle too, so the player must walk around it to get
            // behind it.
            if (!clear || !reach(level, player, &occupied)[stand]) continue;
            coins[i] = best;
            placed[i] = 1;
            // After the last push the player stands on the cell the coin has just left, one step
            // short of the base.
            player = best - kStep[dir];
            progress = true;
        }
    }
    return std::all_of(placed.begin(), placed.end(), [](char p) { return p != 0; });
}

// Reports go from the basic to the subtle, and two early returns guard the later tests: without a
// player there is no region to compute, and with a leak to the edge there is no inside to judge
// the rest by.
std::vector<Problem> layout_problems(const Block& block, const Parsed& parsed) {
    std::vector<Problem> out;
    const Level& level = parsed.level;
    const int n = block.number;
    Where where{block};
    auto add = [&](int line, std::string message) { out.push_back({n, line, std::move(message)}); };

    if (parsed.players == 0) add(block.number_line, "no player cell '9'");
    if (parsed.players > 1)
        add(block.number_line, std::to_string(parsed.players) + " player cells; one is allowed");
    const int bases = static_cast<int>(std::count(level.base.begin(), level.base.end(), 1));
    if (parsed.coin_total == 0) add(block.number_line, "no coins");
    if (bases < parsed.coin_total)
        add(block.number_line, "more coins (" + std::to_string(parsed.coin_total) +
                                   ") than bases (" + std::to_string(bases) + ")");
    if (level.player < 0) return out;

    // No coins are passed as obstacles, so this is the floor the player could walk if none were in
    // the way.
    const CellFlags region = reach(level, level.player, nullptr);
    int edge = -1;
    for (int c = 0; c < kCells && edge < 0; ++c)
        if (region[c] && on_ring(c)) edge = c;
    if (edge >= 0) {
        add(block.number_line,
            "the player can walk out of the walls to the board's edge (board column " +
                std::to_string(column_of(edge)) + ", row " + std::to_string(row_of(edge)) + ")");
        return out;
    }
    for (int c : level.coins)
        if (!region[c])
            add(where.line(c), "coin at " + where.at(c) + " lies outside the player's reach");
    for (int c = 0; c < kCells; ++c)
        if (level.base[c] && !region[c])
            add(where.line(c), "base at " + where.at(c) + " lies outside the player's reach");

    // Floor enclosed by walls that the player can never walk to.
    const CellFlags outside = reach(level, 0, nullptr);
    CellFlags reported{};
    for (int c = 0; c < kCells; ++c) {
        // An open cell in neither the outside nor the player's region lies in a closed pocket.
        // Marking the whole pocket as reported gives one message for it, at its lowest-numbered
        // cell.
        if (level.wall[c] || outside[c] || region[c] || reported[c]) continue;
        const CellFlags pocket = reach(level, c, nullptr);
        for (int k = 0; k < kCells; ++k) reported[k] |= pocket[k];
        add(where.line(c), "floor at " + where.at(c) + " is walled off from the player");
    }

    const Distances dist = distances(level);
    CellFlags occupied{};
    for (int c : level.coins) occupied[c] = 1;
    for (int c : level.coins) {
        // Coins outside the region already have a message from above, and each remaining coin gets
        // at most one of the two below.
        if (!region[c]) continue;
        if (dist.dead[c])
            add(where.line(c), "coin at " + where.at(c) + " can never be pushed onto a base");
        else if (frozen_off_base(level, dist.dead, occupied, c))
            add(where.line(c), "coin at " + where.at(c) + " starts stuck and can never move");
    }
    if (solved_by_straight_pushes(level))
        add(block.number_line, "solved by pushing each coin straight onto its nearest base");
    return out;
}

namespace {

// The rules that look at the sound levels together: one coin at a time, and shared rooms.
void check_across(const std::vector<std::pair<int, Level>>& sound, const FileRules& rules,
                  std::vector<Problem>& out) {
    std::vector<OneAtATime> verdicts(sound.size());
    // The shared counter hands every index to exactly one thread, and each thread writes only the
    // slot it was given, so the verdicts need no lock. They may be read only after all the joins.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t k; (k = next.fetch_add(1)) < sound.size();)
            verdicts[k] = one_at_a_time(sound[k].second, rules.one_at_a_time_budget);
    };
    std::vector<std::thread> pool;
    for (int k = 0; k < std::max(1, rules.threads); ++k) pool.emplace_back(work);
    for (auto& t : pool) t.join();

    int yes = 0;
    for (size_t k = 0; k < sound.size(); ++k) {
        const int n = sound[k].first;
        const Verdict v = verdicts[k].verdict;
        // Counted before the early levels are skipped, so those still use up the allowance. With
        // the defaults, level 20 solved this way adds to the total that may reach 10 but gets no
        // message of its own, while level 21 gets one.
        yes += v == Verdict::yes;
        if (n < rules.first_planned_level) continue;
        if (v == Verdict::yes)
            out.push_back({n, 0,
                           "solved one coin at a time: each coin in turn pushed home in "
                           "one run"});
        if (v == Verdict::undecided)
            out.push_back({n, 0,
                           "one coin at a time: undecided within " +
                               std::to_string(rules.one_at_a_time_budget) + " positions"});
    }
    if (yes > rules.most_one_at_a_time)
        out.push_back({0, 0,
                       std::to_string(yes) + " levels are solved one coin at a time; " +
                           std::to_string(rules.most_one_at_a_time) + " at most may be"});

    // Each pair is compared once and charged to the level with the higher number, since sound is
    // filled in rising order. The percentage is cut, not rounded: a share of 0.957 is shown as 95.
    for (size_t k = 0; k < sound.size(); ++k)
        for (size_t j = 0; j < k; ++j) {
            const double shared = room_overlap(sound[j].second, sound[k].second);
            if (shared >= rules.most_shared_room)
                out.push_back({sound[k].first, 0,
                               "shares " + std::to_string(static_cast<int>(100 * shared)) +
                                   " % of its room with level " + std::to_string(sound[j].first)});
        }
}

}  // namespace

std::vector<Problem> check_file(const std::string& bytes, int count, const FileRules& rules) {
    std::vector<Problem> out;
    const std::vector<std::string> lines = split_lines(bytes);
    if (lines.empty()) {
        out.push_back({0, 0, "the file is empty"});
        return out;
    }

    // Blocks as they stand in the file, to find a number given twice.
    std::map<int, int> first_seen;
    for (size_t k = 0; k < lines.size(); ++k) {
        if (!is_number_line(lines[k], count)) continue;
        const int number = std::atoi(lines[k].c_str());
        // emplace leaves an existing entry alone, so the map keeps the line of the first block and
        // every later repeat is reported against that one.
        auto [it, fresh] = first_seen.emplace(number, static_cast<int>(k) + 1);
        if (!fresh)
            out.push_back({number, static_cast<int>(k) + 1,
                           "level " + lines[k] + " is given again (first at line " +
                               std::to_string(it->second) + "); this block is never loaded"});
        while (k < lines.size() && lines[k] != "~") ++k;
    }

    std::vector<std::pair<int, Level>> sound;  // levels that keep every rule of their own
    // Asking for each number from 1 to count, rather than walking the file, is what brings missing
    // levels to light.
    for (int n = 1; n <= count; ++n) {
        const Block block = find_block(lines, n);
        auto add = [&](int line, std::string message) {
            out.push_back({n, line, std::move(message)});
        };
        if (block.number_line == 0) {
            add(0, "no block for this level");
            continue;
        }
        if (block.overflow) {
            // The offending line follows the last row line that was kept, hence the + 1.
            add(block.row_lines.back() + 1,
                "a 20th row line before '~': the game stops with an error");
            continue;
        }
        if (block.end_line == 0) {
            add(block.number_line,
                "no '~' before the end of the file: the game stops with an error");
            continue;
        }
        bool broken = false;
        for (size_t r = 0; r < block.rows.size(); ++r) {
            const std::string& row = block.rows[r];
            // When a '~' is missing, the next level's number line and rows are swallowed into this
            // block. The layout would then mix two levels, so broken stops it from being judged.
            if (is_number_line(row, count)) {
                add(block.row_lines[r], "row '" + row + "' reads as a number line: a missing '~'?");
                broken = true;
            }
            // r counts from 0, so equality means the first row line past those that count. Neither
            // this nor an overlong row ends the checks; the layout is still judged.
            if (r == kMaxRowLines)
                add(block.row_lines[r], "a 19th row line, which has no effect");
            else if (row.size() > kMaxRowCells)
                add(block.row_lines[r],
                    "a row of " + std::to_string(row.size()) + " cells; only the first 20 count");
        }
        const Parsed parsed = parse_block(block);
        if (parsed.coin_total > kMaxCoins) {
            int seen = 0, line = block.number_line;
            // Scans the rows again to find the line holding the first coin over the limit. The
            // count equals kMaxCoins + 1 just once, so line is set once even if more coins follow.
            for (size_t r = 0; r < block.rows.size() && r < kMaxRowLines && seen <= kMaxCoins; ++r)
                for (size_t c = 0; c < block.rows[r].size() && c < kMaxRowCells; ++c)
                    if (block.rows[r][c] == '6' && ++seen == kMaxCoins + 1)
                        line = block.row_lines[r];
            add(line, "a 40th coin: the game holds 39 and stops with an error");
            continue;
        }
        if (broken) continue;
        std::vector<Problem> layout = layout_problems(block, parsed);
        // Only levels with a clean layout list go on, as check_across solves them and measures
        // their rooms, which needs a player and a closed floor.
        if (layout.empty()) sound.emplace_back(n, parsed.level);
        for (Problem& p : layout) out.push_back(std::move(p));
    }
    check_across(sound, rules, out);
    return out;
}

std::string describe(const Problem& p) {
    std::string out;
    if (p.level > 0) out += "level " + std::to_string(p.level) + ", ";
    if (p.line > 0) out += "line " + std::to_string(p.line) + ": ";
    return out + p.message;
}

}  // namespace levels
