/*
 * Turns the arguments of four verbs into work on level files and reports the outcome as text and
 * an exit status. Options splits the arguments, then the verb reads its files, cuts them into
 * blocks and hands the parsed levels to the generator, the checker or the solver. Generating,
 * checking and reporting judge a written solution by replaying it; solving spells out the moves of
 * its own search. Results go to out and complaints about arguments or files to err. Status 2
 * stands for unusable arguments or input, 1 for a bad result or a failed write. The verbs share no
 * state, so they can be changed one at a time.
 */
#include "tools/levels/commands.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iomanip>
#include <map>
#include <ostream>
#include <sstream>
#include <thread>

#include "tools/levels/generator.h"
#include "tools/levels/level_file.h"
#include "tools/levels/one_at_a_time.h"
#include "tools/levels/room_overlap.h"
#include "tools/levels/rules.h"
#include "tools/levels/solver.h"

namespace levels {

namespace {

// Options "--name value" pulled out of the arguments; the rest stay in order.
struct Options {
    std::vector<std::string> plain;
    // Keyed by the full option text, dashes included, so look-ups must pass "--seed" and not
    // "seed".
    std::map<std::string, std::string> named;
    // Set for an unknown option or one with no value after it. Parsing goes on regardless, so a
    // caller must test this before it relies on plain or named.
    bool bad = false;

    Options(const std::vector<std::string>& args, std::initializer_list<const char*> known) {
        for (size_t k = 0; k < args.size(); ++k) {
            const std::string& a = args[k];
            // Only two dashes make an option: "-5" lands in plain.
            if (a.rfind("--", 0) != 0) {
                plain.push_back(a);
                continue;
            }
            bool ok = std::find_if(known.begin(), known.end(),
                                   [&](const char* name) { return a == name; }) != known.end();
            if (!ok || k + 1 >= args.size()) {
                bad = true;
                continue;
            }
            // The value is taken whatever it looks like, even if it starts with dashes, and the
            // step in k keeps it out of plain. An option given twice keeps its last value.
            named[a] = args[++k];
        }
    }
    // Leaves value alone and succeeds when the option was not given, so callers put the default in
    // value first. False means the text was given but is unusable: empty, followed by other
    // characters as in "12x", or negative.
    bool number(const char* name, double& value) {
        auto it = named.find(name);
        if (it == named.end()) return true;
        char* end = nullptr;
        double v = std::strtod(it->second.c_str(), &end);
        if (end == it->second.c_str() || *end != '\0' || v < 0) return false;
        value = v;
        return true;
    }
};

// Reports a read failure itself, so callers only have to return. run_check reads its file directly
// because check_file wants the raw bytes as well.
bool load_lines(const std::string& path, std::vector<std::string>& lines, std::ostream& err) {
    std::string bytes;
    if (!read_file(path, bytes)) {
        err << "cannot read " << path << "\n";
        return false;
    }
    lines = split_lines(bytes);
    return true;
}

// The standard library may answer 0 when it cannot tell the number of cores; that becomes 1.
int hardware_threads() {
    return std::max(1u, std::thread::hardware_concurrency());
}

struct Size {
    int width = 0, height = 0;
};
// Measures the box around the walls, both edges included: walls from column 3 to column 9 give a
// width of 7. A level without walls leaves x1 at -1 and yields 0 x 0.
Size size_of(const Level& level) {
    int x0 = kCols, x1 = -1, y0 = kRows, y1 = -1;
    for (int c = 0; c < kCells; ++c) {
        if (!level.wall[c]) continue;
        x0 = std::min(x0, column_of(c)), x1 = std::max(x1, column_of(c));
        y0 = std::min(y0, row_of(c)), y1 = std::max(y1, row_of(c));
    }
    return x1 < 0 ? Size{} : Size{x1 - x0 + 1, y1 - y0 + 1};
}

// Takes a copy because it sorts. An even count averages the middle two: 3, 5, 8, 10 gives 6.5. An
// empty list gives 0.
double median(std::vector<int> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2.0;
}

}  // namespace

// Draws levels first..last, keeps the others from the existing output files, and writes both files
// anew. Returns 1 if a level lacks a checked solution, though the files are still written then.
int run_generate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options opt(args, {"--seed", "--threads", "--count", "--first", "--last"});
    double seed = 1, threads = std::min(8, hardware_threads()), count = kLevelCount;
    // A last of -1 means not given; number() refuses negatives, so it cannot be typed in.
    double first = 1, last = -1;
    if (opt.bad || opt.plain.size() != 2 || !opt.number("--seed", seed) ||
        !opt.number("--threads", threads) || !opt.number("--count", count) || count < 1 ||
        !opt.number("--first", first) || !opt.number("--last", last)) {
        err << "usage: generate [--seed N] [--threads T] [--count N] [--first A --last B] "
               "OUT.dat SOLUTIONS.txt\n";
        return 2;
    }
    const int total = static_cast<int>(count);
    // With --count 100 --first 41 --last 50, levels 41 to 50 are drawn and the other 90 are read
    // back. A first of 0 counts as 1, and a last beyond the count is cut to it.
    const int from = std::max(1, static_cast<int>(first));
    const int to = last < 0 ? total : std::min(total, static_cast<int>(last));

    // Levels outside first..last are kept from the files as they stand.
    std::vector<Generated> made(total);
    if (from > 1 || to < total) {
        std::string dat, sol;
        if (!read_file(opt.plain[0], dat) || !read_file(opt.plain[1], sol)) {
            err << "cannot read " << opt.plain[0] << " and " << opt.plain[1]
                << " to keep the levels outside " << from << ".." << to << "\n";
            return 2;
        }
        const auto lines = split_lines(dat);
        for (auto& [n, moves] : read_solutions(sol)) {
            // The number comes from the solutions file and indexes made, so anything outside
            // 1..total must be dropped here. Numbers inside from..to are skipped because those
            // levels are about to be drawn. A kept level with no entry stays without moves and is
            // reported as a failure below.
            if (n < 1 || n > total || (n >= from && n <= to)) continue;
            made[n - 1].level = parse_block(find_block(lines, n)).level;
            made[n - 1].moves = moves;
        }
    }
    // The kept levels must be in place by now: generate_range compares each new room with those of
    // all lower numbers and draws it again if they overlap too much.
    generate_range(static_cast<uint64_t>(seed), from, to, static_cast<int>(threads), made);
    // The files hold no push counts, and the ordering that follows sorts by them, so they are
    // replayed first.
    for (Generated& g : made) g.pushes = replay(g.level, g.moves).pushes;
    order_the_last_levels(made);

    std::vector<Level> levels;
    std::string solutions;
    int failures = 0;
    // Numbers are given by position after the ordering, which may have moved levels. Level and
    // moves travel together in one Generated, so both files stay in step.
    for (size_t k = 0; k < made.size(); ++k) {
        const Generated& g = made[k];
        const Replay r = replay(g.level, g.moves);
        if (g.moves.empty() || !r.valid || !r.solved || r.solved_early) {
            err << "level " << k + 1 << ": no checked solution\n";
            ++failures;
        }
        levels.push_back(g.level);
        solutions += std::to_string(k + 1) + " " + g.moves + "\n";
        const int n = static_cast<int>(k) + 1;
        if (n < from || n > to) continue;
        out << "level " << n << ": " << g.level.coins.size() << " coins, " << r.moves << " moves, "
            << r.pushes << " pushes" << (g.optimal ? " (fewest)" : "") << ", " << r.switches
            << " switches, target " << target_pushes(n) << ", bound " << g.bound
            << (g.one_at_a_time ? ", one at a time" : "") << ", salt " << g.salt << "\n";
    }
    // Opening empties the files, so this has to come after the kept levels were read from the same
    // paths. Binary mode keeps the line ends as formatted on every platform.
    std::ofstream dat(opt.plain[0], std::ios::binary), sol(opt.plain[1], std::ios::binary);
    dat << format_file(levels);
    sol << solutions;
    if (!dat || !sol) {
        err << "cannot write the output files\n";
        return 1;
    }
    return failures ? 1 : 0;
}

// Checks the level file against the rules and, if a second file is named, replays its solutions
// too. Returns 1 if there is any problem.
int run_check(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options opt(args, {"--count", "--threads", "--max-positions"});
    double count = kLevelCount, threads = std::min(4, hardware_threads());
    FileRules rules;
    // The default budget comes from FileRules itself, so the checker's own limit holds unless the
    // option overrides it.
    double positions = static_cast<double>(rules.one_at_a_time_budget);
    if (opt.bad || opt.plain.empty() || opt.plain.size() > 2 || !opt.number("--count", count) ||
        !opt.number("--threads", threads) || !opt.number("--max-positions", positions)) {
        err << "usage: check [--count N] [--threads T] [--max-positions N] FILE.dat "
               "[SOLUTIONS.txt]\n";
        return 2;
    }
    rules.threads = static_cast<int>(threads);
    rules.one_at_a_time_budget = static_cast<size_t>(positions);
    std::string bytes;
    if (!read_file(opt.plain[0], bytes)) {
        err << "cannot read " << opt.plain[0] << "\n";
        return 2;
    }
    const int levels_wanted = static_cast<int>(count);
    std::vector<Problem> problems = check_file(bytes, levels_wanted, rules);
    if (opt.plain.size() == 2) {
        std::string sol_bytes;
        if (!read_file(opt.plain[1], sol_bytes)) {
            err << "cannot read " << opt.plain[1] << "\n";
            return 2;
        }
        std::map<int, std::string> solutions;
        // If a level number occurs twice, the later solution wins.
        for (auto& [n, moves] : read_solutions(sol_bytes)) solutions[n] = moves;
        const std::vector<std::string> lines = split_lines(bytes);
        for (int n = 1; n <= levels_wanted; ++n) {
            const Block block = find_block(lines, n);
            // A block lacking its number line or its end line cannot be replayed, so its solution
            // is passed over.
            if (block.number_line == 0 || block.end_line == 0) continue;
            auto it = solutions.find(n);
            if (it == solutions.end()) {
                problems.push_back({n, 0, "no solution given"});
                continue;
            }
            const Replay r = replay(parse_block(block).level, it->second);
            // At most one message per level: an invalid replay hides whether the level was solved.
            if (!r.valid)
                problems.push_back({n, 0, "solution: " + r.error});
            else if (r.solved_early)
                problems.push_back({n, 0, "solution: solved before its last move"});
            else if (!r.solved)
                problems.push_back({n, 0, "solution: does not solve the level"});
        }
    }
    for (const Problem& p : problems) out << describe(p) << "\n";
    if (problems.empty()) out << "ok: " << levels_wanted << " levels\n";
    return problems.empty() ? 0 : 1;
}

int run_solve(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options opt(args, {"--max-seconds", "--max-states"});
    SolveLimits limits;
    double states = static_cast<double>(limits.max_states);
    if (opt.bad || opt.plain.size() != 2 || !opt.number("--max-seconds", limits.max_seconds) ||
        !opt.number("--max-states", states)) {
        err << "usage: solve FILE.dat LEVEL [--max-seconds S] [--max-states N]\n";
        return 2;
    }
    limits.max_states = static_cast<size_t>(states);
    std::vector<std::string> lines;
    if (!load_lines(opt.plain[0], lines, err)) return 2;
    // Text that is not a number reads as 0, which asks for level 0.
    const int number = std::atoi(opt.plain[1].c_str());
    const Block block = find_block(lines, number);
    if (block.number_line == 0 || block.end_line == 0) {
        err << "level " << opt.plain[1] << " is not in " << opt.plain[0] << "\n";
        return 2;
    }
    const Level level = parse_block(block).level;
    // A negative player means the level has none. The status is 1 and not 2, since the file and
    // the level were found.
    if (level.player < 0) {
        out << "level " << number << ": no player cell, nothing to solve\n";
        return 1;
    }
    const SolveResult r = solve(level, limits);
    // The impossible flag tells a proof that no solution exists from a search that ran into its
    // limits; both end with status 1.
    if (!r.found) {
        out << "level " << number << ": no solution found"
            << (r.impossible ? " (none exists)" : " within the budget") << ", " << r.states
            << " positions searched\n";
        return 1;
    }
    const std::string moves = spell_moves(level, r.pushes);
    out << "level " << number << ": " << moves.size() << " moves, " << r.pushes.size()
        << " pushes (fewest pushes: proved), " << r.states << " positions searched\n"
        << moves << "\n";
    return 0;
}

// Replays each given solution, searches for a shorter one, and prints a table, medians by tens and
// the overlap between rooms.
int run_report(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options opt(args, {"--max-seconds", "--max-states", "--threads", "--max-positions"});
    SolveLimits limits;
    // The limits hold for each level, not for the whole run. As time is one of them, a slower
    // machine may leave more levels unproved.
    limits.max_seconds = 10;
    limits.max_states = 1'000'000;
    // On a single core the half rounds down to 0; the pool below still starts one thread.
    double states = static_cast<double>(limits.max_states), threads = hardware_threads() / 2;
    double positions = static_cast<double>(FileRules{}.one_at_a_time_budget);
    if (opt.bad || opt.plain.size() != 2 || !opt.number("--max-seconds", limits.max_seconds) ||
        !opt.number("--max-states", states) || !opt.number("--threads", threads) ||
        !opt.number("--max-positions", positions)) {
        err << "usage: report FILE.dat SOLUTIONS.txt [--max-seconds S] [--max-states N] [--threads "
               "T] [--max-positions N]\n";
        return 2;
    }
    limits.max_states = static_cast<size_t>(states);
    std::vector<std::string> lines;
    std::string sol_bytes;
    if (!load_lines(opt.plain[0], lines, err)) return 2;
    if (!read_file(opt.plain[1], sol_bytes)) {
        err << "cannot read " << opt.plain[1] << "\n";
        return 2;
    }
    const auto solutions = read_solutions(sol_bytes);
    struct Row {
        int number = 0;
        Size size;
        // A fewest of -1 means the search found no solution within its limits.
        int coins = 0, moves = 0, pushes = 0, switches = 0, fewest = -1, bound = 0;
        size_t states = 0;
        bool valid = false;
        Level level;
        OneAtATime one;
    };
    // Sized before the threads start and never resized while they run, so each thread can write
    // its own rows without a lock.
    std::vector<Row> rows(solutions.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The counter gives each index to exactly one thread, so a slow level holds up only the
        // thread that took it.
        for (size_t k; (k = next.fetch_add(1)) < solutions.size();) {
            Row& row = rows[k];
            row.number = solutions[k].first;
            const Block block = find_block(lines, row.number);
            // The row keeps its defaults: valid stays false and the table shows it as an invalid
            // solution.
            if (block.number_line == 0 || block.end_line == 0) continue;
            row.level = parse_block(block).level;
            const Level& level = row.level;
            const Replay r = replay(level, solutions[k].second);
            row.size = size_of(level);
            row.coins = static_cast<int>(level.coins.size());
            row.moves = r.moves;
            row.pushes = r.pushes;
            row.switches = r.switches;
            row.valid = r.valid && r.solved && !r.solved_early;
            row.bound = matching_bound(distances(level), level.coins);
            const SolveResult s = solve(level, limits);
            row.states = s.states;
            if (s.found) row.fewest = static_cast<int>(s.pushes.size());
            row.one = one_at_a_time(level, static_cast<size_t>(positions));
        }
    };
    std::vector<std::thread> pool;
    for (int k = 0; k < std::max(1, static_cast<int>(threads)); ++k) pool.emplace_back(work);
    // The rows may be read only after all threads have ended.
    for (auto& t : pool) t.join();

    // bound: the assignment bound, fewer pushes than which no solution can have. switches:
    // how often the solution turns from one coin to another. searched: the positions the
    // solver went through to prove the fewest pushes (or gave up at).
    out << "level   size  coins  moves  pushes  switches  bound  fewest pushes        searched  "
           "one at a time\n";
    // Keyed by (number - 1) / 10, so levels 31 to 40 share key 3 and are printed as tenth 4.
    std::map<int, std::vector<int>> tenths, tenth_switches, tenth_coins;
    int proved = 0, yes = 0, no = 0, undecided = 0;
    for (const Row& row : rows) {
        std::ostringstream size;
        size << row.size.width << "x" << row.size.height;
        // Compares the given solution with the solver's: 40 pushes against a fewest of 38 prints
        // "no: 38 possible".
        std::string fewest = row.fewest < 0 ? "not proved"
                             : row.fewest == row.pushes
                                 ? "proved"
                                 : "no: " + std::to_string(row.fewest) + " possible";
        // Overrides the comparison, since the push count of a solution that fails its replay
        // proves nothing; the tally below leaves such rows out too.
        if (!row.valid) fewest = "INVALID SOLUTION";
        proved += row.valid && row.fewest == row.pushes;
        yes += row.one.verdict == Verdict::yes;
        no += row.one.verdict == Verdict::no;
        undecided += row.one.verdict == Verdict::undecided;
        // A width lasts for one item but left alignment stays on, so right alignment is restored
        // after the text column.
        out << std::setw(5) << row.number << "  " << std::setw(5) << size.str() << "  "
            << std::setw(5) << row.coins << "  " << std::setw(5) << row.moves << "  "
            << std::setw(6) << row.pushes << "  " << std::setw(8) << row.switches << "  "
            << std::setw(5) << row.bound << "  " << std::left << std::setw(19) << fewest
            << std::right << std::setw(10) << row.states << "  " << verdict_name(row.one.verdict)
            << "\n";
        tenths[(row.number - 1) / 10].push_back(row.pushes);
        tenth_switches[(row.number - 1) / 10].push_back(row.switches);
        tenth_coins[(row.number - 1) / 10].push_back(row.coins);
    }
    out << "\ntenth   levels  median pushes  median switches  median coins\n";
    for (auto& [tenth, pushes] : tenths)
        out << std::setw(5) << tenth + 1 << "  " << std::setw(3) << tenth * 10 + 1 << "-"
            << std::setw(3) << tenth * 10 + 10 << "  " << std::setw(13) << median(pushes) << "  "
            << std::setw(15) << median(tenth_switches[tenth]) << "  " << std::setw(12)
            << median(tenth_coins[tenth]) << "\n";

    int over80 = 0, over90 = 0;
    double most = 0;
    std::string most_pair;
    // Each pair is met once, with j below k.
    for (size_t k = 0; k < rows.size(); ++k)
        for (size_t j = 0; j < k; ++j) {
            const double shared = room_overlap(rows[j].level, rows[k].level);
            // The counts overlap: 0.85 adds to the first only, 0.9 to both. The 0.9 limit is the
            // one at which generate_range draws a room again.
            over80 += shared > 0.8;
            over90 += shared >= 0.9;
            // The strict comparison keeps the first pair found among equals.
            if (shared > most)
                most = shared, most_pair = std::to_string(rows[j].number) + " and " +
                                           std::to_string(rows[k].number);
        }
    // The percentage is cut, not rounded: 0.896 shows as 89, in line with not being counted among
    // the 90 % pairs.
    out << "\nfewest pushes proved: " << proved << " of " << rows.size() << "\n"
        << "one at a time: " << yes << " yes, " << no << " no, " << undecided << " undecided\n"
        << "pairs sharing over 80 % of a room: " << over80 << ", 90 % or more: " << over90
        << "; most: " << static_cast<int>(100 * most) << " % (levels " << most_pair << ")\n";
    // Invalid or unproved solutions show in the table but do not change the status.
    return 0;
}

}  // namespace levels
