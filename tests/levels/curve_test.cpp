// The shipped levels rise in difficulty: few pushes at the start, long solutions at the
// end on the board's whole area, where the coins get in each other's way.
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

// The last tenth fills the board and asks for planning: coins of several knots on a wide
// floor, and solutions that turn from one coin to another more often than there are coins.
TEST(Curve, TheLastTenthUsesTheWholeBoardAndAsksForPlanning) {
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
        const int coins = static_cast<int>(l.coins.size());
        EXPECT_GE(right - left + 1, 16) << "level " << k + 1;
        EXPECT_GE(bottom - top + 1, 14) << "level " << k + 1;
        EXPECT_GE(floor, 110) << "level " << k + 1;
        EXPECT_GE(coins, 6) << "level " << k + 1;
        EXPECT_GT(levels[k].play.switches, coins) << "level " << k + 1;
    }
}

// The rise comes from the interplay of the coins: the median number of turns from one
// coin to another grows from the first tenth to the last faster than the coins do.
TEST(Curve, SwitchesRiseFasterThanCoins) {
    const auto levels = shipped();
    ASSERT_EQ(levels.size(), 100u);
    std::vector<int> first_switches, last_switches, first_coins, last_coins;
    for (int k = 0; k < 10; ++k) {
        first_switches.push_back(levels[k].play.switches);
        first_coins.push_back(static_cast<int>(levels[k].level.coins.size()));
        last_switches.push_back(levels[90 + k].play.switches);
        last_coins.push_back(static_cast<int>(levels[90 + k].level.coins.size()));
    }
    EXPECT_GT(median(last_switches) / median(first_switches),
              median(last_coins) / median(first_coins));
}

}  // namespace
