// The shipped levels rise in difficulty: few pushes at the start, long solutions with
// many coins at the end, on the board's whole area.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tools/levels/level_file.h"
#include "tools/levels/solver.h"

namespace {

using namespace levels;

struct Shipped {
    Level level;
    Replay play;
};

std::vector<Shipped> shipped() {
    std::string dat, sol;
    EXPECT_TRUE(read_file(TOVRAK_DATA_FOLDER "/tovrak.dat", dat));
    EXPECT_TRUE(read_file(TOVRAK_SOLUTIONS, sol));
    const auto lines = split_lines(dat);
    std::map<int, std::string> moves;
    for (auto& [n, m] : read_solutions(sol)) moves[n] = m;
    std::vector<Shipped> out;
    for (int n = 1; n <= kLevelCount; ++n) {
        Shipped s;
        s.level = parse_block(find_block(lines, n)).level;
        s.play = replay(s.level, moves[n]);
        out.push_back(s);
    }
    return out;
}

double median(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2.0;
}

TEST(Curve, PushesGrowTenthByTenth) {
    const auto levels = shipped();
    ASSERT_EQ(levels.size(), 100u);
    double previous = -1;
    for (int tenth = 0; tenth < 10; ++tenth) {
        std::vector<int> pushes;
        for (int k = tenth * 10; k < tenth * 10 + 10; ++k) {
            ASSERT_TRUE(levels[k].play.valid && levels[k].play.solved) << "level " << k + 1;
            pushes.push_back(levels[k].play.pushes);
        }
        const double m = median(pushes);
        EXPECT_GT(m, previous) << "tenth " << tenth + 1;
        previous = m;
        if (tenth == 0) {
            EXPECT_LE(*std::max_element(pushes.begin(), pushes.end()), 20);
        }
        if (tenth == 9) {
            EXPECT_GE(m, 150);
        }
    }
}

TEST(Curve, TheFirstLevelTeaches) {
    const auto levels = shipped();
    ASSERT_FALSE(levels.empty());
    EXPECT_LE(levels[0].level.coins.size(), 2u);
    EXPECT_LE(levels[0].play.pushes, 8);
}

TEST(Curve, TheLastTenthIsCrowdedAndUsesTheWholeBoard) {
    const auto levels = shipped();
    ASSERT_EQ(levels.size(), 100u);
    for (int k = 90; k < 100; ++k) {
        const Level& l = levels[k].level;
        int left = kCols, right = 0, top = kRows, bottom = 0, floor = 0;
        const CellFlags inside = reach(l, l.player, nullptr);
        for (int c = 0; c < kCells; ++c) {
            floor += inside[c];
            if (!l.wall[c]) continue;
            left = std::min(left, column_of(c)), right = std::max(right, column_of(c));
            top = std::min(top, row_of(c)), bottom = std::max(bottom, row_of(c));
        }
        EXPECT_GE(right - left + 1, 19) << "level " << k + 1;
        EXPECT_GE(bottom - top + 1, 17) << "level " << k + 1;
        EXPECT_GE(l.coins.size(), 15u) << "level " << k + 1;
        // Few free cells: under ten for each coin.
        EXPECT_LT(floor - static_cast<int>(l.coins.size()), 10 * static_cast<int>(l.coins.size()))
            << "level " << k + 1;
    }
}

}  // namespace
