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
#include "tools/levels/rules.h"
#include "tools/levels/solver.h"

namespace levels {

namespace {

// Options "--name value" pulled out of the arguments; the rest stay in order.
struct Options {
    std::vector<std::string> plain;
    std::map<std::string, std::string> named;
    bool bad = false;

    Options(const std::vector<std::string>& args, std::initializer_list<const char*> known) {
        for (size_t k = 0; k < args.size(); ++k) {
            const std::string& a = args[k];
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
            named[a] = args[++k];
        }
    }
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

bool load_lines(const std::string& path, std::vector<std::string>& lines, std::ostream& err) {
    std::string bytes;
    if (!read_file(path, bytes)) {
        err << "cannot read " << path << "\n";
        return false;
    }
    lines = split_lines(bytes);
    return true;
}

int hardware_threads() {
    return std::max(1u, std::thread::hardware_concurrency());
}

struct Size {
    int width = 0, height = 0;
};
Size size_of(const Level& level) {
    int x0 = kCols, x1 = -1, y0 = kRows, y1 = -1;
    for (int c = 0; c < kCells; ++c) {
        if (!level.wall[c]) continue;
        x0 = std::min(x0, column_of(c)), x1 = std::max(x1, column_of(c));
        y0 = std::min(y0, row_of(c)), y1 = std::max(y1, row_of(c));
    }
    return x1 < 0 ? Size{} : Size{x1 - x0 + 1, y1 - y0 + 1};
}

double median(std::vector<int> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2.0;
}

}  // namespace

int run_generate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options opt(args, {"--seed", "--threads", "--count"});
    double seed = 1, threads = hardware_threads(), count = kLevelCount;
    if (opt.bad || opt.plain.size() != 2 || !opt.number("--seed", seed) ||
        !opt.number("--threads", threads) || !opt.number("--count", count) || count < 1) {
        err << "usage: generate [--seed N] [--threads T] OUT.dat SOLUTIONS.txt\n";
        return 2;
    }
    const auto made = generate_all(static_cast<uint64_t>(seed), static_cast<int>(count),
                                   static_cast<int>(threads));
    std::vector<Level> levels;
    std::string solutions;
    int failures = 0;
    for (size_t k = 0; k < made.size(); ++k) {
        const Generated& g = made[k];
        const Replay r = replay(g.level, g.moves);
        if (g.moves.empty() || !r.valid || !r.solved || r.solved_early) {
            err << "level " << k + 1 << ": no checked solution\n";
            ++failures;
        }
        levels.push_back(g.level);
        solutions += std::to_string(k + 1) + " " + g.moves + "\n";
        out << "level " << k + 1 << ": " << g.level.coins.size() << " coins, " << r.moves
            << " moves, " << r.pushes << " pushes" << (g.optimal ? " (fewest)" : "") << ", target "
            << target_pushes(static_cast<int>(k) + 1) << ", bound " << g.bound << "\n";
    }
    std::ofstream dat(opt.plain[0], std::ios::binary), sol(opt.plain[1], std::ios::binary);
    dat << format_file(levels);
    sol << solutions;
    if (!dat || !sol) {
        err << "cannot write the output files\n";
        return 1;
    }
    return failures ? 1 : 0;
}

int run_check(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options opt(args, {"--count"});
    double count = kLevelCount;
    if (opt.bad || opt.plain.empty() || opt.plain.size() > 2 || !opt.number("--count", count)) {
        err << "usage: check [--count N] FILE.dat [SOLUTIONS.txt]\n";
        return 2;
    }
    std::string bytes;
    if (!read_file(opt.plain[0], bytes)) {
        err << "cannot read " << opt.plain[0] << "\n";
        return 2;
    }
    const int levels_wanted = static_cast<int>(count);
    std::vector<Problem> problems = check_file(bytes, levels_wanted);
    if (opt.plain.size() == 2) {
        std::string sol_bytes;
        if (!read_file(opt.plain[1], sol_bytes)) {
            err << "cannot read " << opt.plain[1] << "\n";
            return 2;
        }
        std::map<int, std::string> solutions;
        for (auto& [n, moves] : read_solutions(sol_bytes)) solutions[n] = moves;
        const std::vector<std::string> lines = split_lines(bytes);
        for (int n = 1; n <= levels_wanted; ++n) {
            const Block block = find_block(lines, n);
            if (block.number_line == 0 || block.end_line == 0) continue;
            auto it = solutions.find(n);
            if (it == solutions.end()) {
                problems.push_back({n, 0, "no solution given"});
                continue;
            }
            const Replay r = replay(parse_block(block).level, it->second);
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
    const int number = std::atoi(opt.plain[1].c_str());
    const Block block = find_block(lines, number);
    if (block.number_line == 0 || block.end_line == 0) {
        err << "level " << opt.plain[1] << " is not in " << opt.plain[0] << "\n";
        return 2;
    }
    const Level level = parse_block(block).level;
    if (level.player < 0) {
        out << "level " << number << ": no player cell, nothing to solve\n";
        return 1;
    }
    const SolveResult r = solve(level, limits);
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

int run_report(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options opt(args, {"--max-seconds", "--max-states", "--threads"});
    SolveLimits limits;
    limits.max_seconds = 10;
    limits.max_states = 1'000'000;
    double states = static_cast<double>(limits.max_states), threads = hardware_threads() / 2;
    if (opt.bad || opt.plain.size() != 2 || !opt.number("--max-seconds", limits.max_seconds) ||
        !opt.number("--max-states", states) || !opt.number("--threads", threads)) {
        err << "usage: report FILE.dat SOLUTIONS.txt [--max-seconds S] [--max-states N] [--threads "
               "T]\n";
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
        int coins = 0, moves = 0, pushes = 0, fewest = -1, bound = 0;
        bool valid = false;
    };
    std::vector<Row> rows(solutions.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t k; (k = next.fetch_add(1)) < solutions.size();) {
            Row& row = rows[k];
            row.number = solutions[k].first;
            const Block block = find_block(lines, row.number);
            if (block.number_line == 0 || block.end_line == 0) continue;
            const Level level = parse_block(block).level;
            const Replay r = replay(level, solutions[k].second);
            row.size = size_of(level);
            row.coins = static_cast<int>(level.coins.size());
            row.moves = r.moves;
            row.pushes = r.pushes;
            row.valid = r.valid && r.solved && !r.solved_early;
            row.bound = matching_bound(distances(level), level.coins);
            const SolveResult s = solve(level, limits);
            if (s.found) row.fewest = static_cast<int>(s.pushes.size());
        }
    };
    std::vector<std::thread> pool;
    for (int k = 0; k < std::max(1, static_cast<int>(threads)); ++k) pool.emplace_back(work);
    for (auto& t : pool) t.join();

    // bound: the assignment bound, fewer pushes than which no solution can have.
    out << "level   size  coins  moves  pushes  bound  fewest pushes\n";
    std::map<int, std::vector<int>> tenths, tenth_bounds;
    for (const Row& row : rows) {
        std::ostringstream size;
        size << row.size.width << "x" << row.size.height;
        std::string fewest = row.fewest < 0 ? "not proved"
                             : row.fewest == row.pushes
                                 ? "proved"
                                 : "no: " + std::to_string(row.fewest) + " possible";
        out << std::setw(5) << row.number << "  " << std::setw(5) << size.str() << "  "
            << std::setw(5) << row.coins << "  " << std::setw(5) << row.moves << "  "
            << std::setw(6) << row.pushes << "  " << std::setw(5) << row.bound << "  "
            << (row.valid ? fewest : "INVALID SOLUTION") << "\n";
        tenths[(row.number - 1) / 10].push_back(row.pushes);
        tenth_bounds[(row.number - 1) / 10].push_back(row.bound);
    }
    out << "\ntenth   levels  median pushes  median bound\n";
    for (auto& [tenth, pushes] : tenths)
        out << std::setw(5) << tenth + 1 << "  " << std::setw(3) << tenth * 10 + 1 << "-"
            << std::setw(3) << tenth * 10 + 10 << "  " << std::setw(13) << median(pushes) << "  "
            << std::setw(12) << median(tenth_bounds[tenth]) << "\n";
    return 0;
}

}  // namespace levels
