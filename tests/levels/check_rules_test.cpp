// The checker's rules on small level files, each breaking one rule.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tools/levels/rules.h"

namespace {

using levels::check_file;
using levels::Problem;

// A level that keeps every rule: the coin has to turn a corner to reach its base.
const std::string good_rows = "1111111\n1900001\n1060001\n1000701\n1111111\n";
const std::string good = "1\n" + good_rows + "~\n";

// An empty row gives bare line ends, which still count as rows of the block, so a level can be
// made too tall without adding a cell.
std::string rows_of(int count, const std::string& row) {
    std::string out;
    for (int k = 0; k < count; ++k) out += row + "\n";
    return out;
}

// One broken file and the single problem it must bring up. The name also becomes the test's
// suffix, so it has to be unique and hold only letters, digits and underscores.
struct CheckCase {
    const char* name;
    std::string file;
    int count;        // levels the file should hold
    int level;        // level of the expected problem
    int line;         // its line
    const char* has;  // a piece of its message
};
// A case prints as its name.
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

const CheckCase cases[] = {
    {"number_line_given_twice", good + "\n" + good, 1, 1, 9, "given again"},
    {"no_end_line", "1\n" + good_rows, 1, 1, 1, "no '~'"},
    {"nineteenth_row", "1\n" + good_rows + rows_of(14, "") + "~\n", 1, 1, 20, "19th row"},
    {"twentieth_row", "1\n" + good_rows + rows_of(15, "") + "~\n", 1, 1, 21, "20th row"},
    {"fortieth_coin",
     "1\n" + std::string(20, '1') + "\n19" + std::string(18, '7') + "\n" +
         rows_of(3, "1" + std::string(18, '6') + "1") + std::string(20, '1') + "\n~\n",
     1, 1, 6, "40th coin"},
    {"row_of_21_cells", "1\n" + good_rows + std::string(21, '1') + "\n~\n", 1, 1, 7, "21 cells"},
    {"no_player", "1\n1111111\n1000001\n1060001\n1000701\n1111111\n~\n", 1, 1, 1, "no player"},
    {"two_players", "1\n1111111\n1900091\n1060001\n1000701\n1111111\n~\n", 1, 1, 1, "2 player"},
    {"open_to_the_edge", "1\n1111111\n1900001\n1060000\n1000701\n1111111\n~\n", 1, 1, 1,
     "board's edge"},
    {"floor_walled_off", "1\n111111111\n190000101\n106000111\n100070001\n111111111\n~\n", 1, 1, 3,
     "column 8 is walled off"},
    {"coin_in_a_corner", "1\n1111111\n1600001\n1900001\n1000771\n1000061\n1111111\n~\n", 1, 1, 3,
     "column 2 can never be pushed"},
    {"coins_side_by_side_on_a_wall", "1\n1111111\n1066071\n1900071\n1000001\n1111111\n~\n", 1, 1, 3,
     "column 3 starts stuck"},
    {"more_coins_than_bases", "1\n1111111\n1900001\n1066001\n1000701\n1111111\n~\n", 1, 1, 1,
     "more coins (2) than bases (1)"},
    {"straight_onto_the_nearest_base", "1\n1111111\n1000001\n1096071\n1000001\n1111111\n~\n", 1, 1,
     1, "straight onto its nearest base"},
    {"block_run_into_the_next", "1\n" + good_rows + "2\n" + good_rows + "~\n", 2, 1, 7,
     "reads as a number line"},
    {"level_missing", good, 2, 2, 0, "no block"},
    {"coin_outside_the_walls", "1\n1111111\n1900001\n1060001\n1000701\n1111111\n6\n~\n", 1, 1, 7,
     "outside the player's reach"},
};

class CheckRules : public ::testing::TestWithParam<CheckCase> {};

// Other problems in the same file don't fail the test, because breaking one rule can break another
// too. Only the wanted one has to be among them.
TEST_P(CheckRules, ReportsTheBrokenRuleWithLevelAndLine) {
    const CheckCase& c = GetParam();
    const std::vector<Problem> problems = check_file(c.file, c.count);
    bool found = false;
    std::string all;
    for (const Problem& p : problems) {
        all += levels::describe(p) + "\n";
        // Level, line and message must match in the same problem; a right message on a wrong line
        // doesn't count.
        found = found || (p.level == c.level && p.line == c.line &&
                          p.message.find(c.has) != std::string::npos);
    }
    EXPECT_TRUE(found) << "wanted level " << c.level << ", line " << c.line << ": " << c.has
                       << "\ngot:\n"
                       << all;
}

// The generator turns the case's name into the test's name, so a failure names the broken rule and
// not an index.
INSTANTIATE_TEST_SUITE_P(Files, CheckRules, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CheckRules, AGoodFileHasNoProblems) {
    // The second file is the same level with CRLF ends and an empty line before its number line,
    // neither of which may count as a fault.
    for (const std::string& file : {good, "\r\n" + std::string("1\r\n") +
                                              "1111111\r\n1900001\r\n"
                                              "1060001\r\n1000701\r\n"
                                              "1111111\r\n~\r\n"}) {
        const auto problems = check_file(file, 1);
        std::string all;
        for (const Problem& p : problems) all += levels::describe(p) + "\n";
        EXPECT_TRUE(problems.empty()) << all;
    }
}

// Rules over the whole file, on copies of the good level: it yields to one coin at a time,
// and every copy has the same room.
std::string copies(int count) {
    // Levels are numbered from 1 without gaps, as the count passed to check_file expects. No row
    // of the good level equals a number line, so the copies can't be mistaken for one another.
    std::string out;
    for (int n = 1; n <= count; ++n) out += std::to_string(n) + "\n" + good_rows + "~\n";
    return out;
}

// The line is left out of the match. Level 0 finds the problems that belong to the whole file and
// not to one level.
bool has(const std::vector<Problem>& problems, int level, const std::string& piece) {
    for (const Problem& p : problems)
        if (p.level == level && p.message.find(piece) != std::string::npos) return true;
    return false;
}

TEST(CheckRules, LaterLevelsMayNotYieldToOneCoinAtATime) {
    levels::FileRules rules;
    // A share of room is at most 1, so a limit of 2 can't be reached and the identical copies
    // bring no room problems.
    rules.most_shared_room = 2;  // rooms aside
    // With the default rules the bound lies between levels 20 and 21: the last copy is reported
    // and the one before it isn't.
    const auto problems = check_file(copies(21), 21, rules);
    EXPECT_TRUE(has(problems, 21, "solved one coin at a time"));
    EXPECT_FALSE(has(problems, 20, "one coin at a time"));
    // Moving the bound past the last level frees level 21 as well.
    rules.first_planned_level = 22;
    EXPECT_FALSE(has(check_file(copies(21), 21, rules), 21, "one coin at a time"));
}

TEST(CheckRules, FewLevelsMayYieldToOneCoinAtATime) {
    levels::FileRules rules;
    rules.most_shared_room = 2;
    // Ten such levels are still allowed and the eleventh is one too many, so both sides of the
    // limit are tried.
    EXPECT_FALSE(has(check_file(copies(10), 10, rules), 0, "one coin at a time"));
    EXPECT_TRUE(has(check_file(copies(11), 11, rules), 0,
                    "11 levels are solved one coin at a time; 10 at most"));
}

TEST(CheckRules, AnUndecidedLevelIsAProblem) {
    levels::FileRules rules;
    rules.most_shared_room = 2;
    // Level 1 has to come under the planning rule here, or its search result wouldn't matter.
    rules.first_planned_level = 1;
    // With no positions to spend, the search can't answer yes or no, and that must be reported
    // rather than passed over.
    rules.one_at_a_time_budget = 0;
    EXPECT_TRUE(has(check_file(good, 1, rules), 1, "undecided within 0 positions"));
}

TEST(CheckRules, RoomsMayNotRepeat) {
    const auto problems = check_file(copies(2), 2);
    // The later of two equal rooms gets the blame, so level 1 stays without a problem.
    EXPECT_TRUE(has(problems, 2, "shares 100 % of its room with level 1"));
    EXPECT_FALSE(has(problems, 1, "shares"));
    levels::FileRules rules;
    // Just above a full share, so even an exact copy passes.
    rules.most_shared_room = 1.01;
    EXPECT_FALSE(has(check_file(copies(2), 2, rules), 2, "shares"));
}

TEST(CheckRules, AnEmptyFileIsAProblem) {
    // One level is asked for and none is there; the wording of the problem is left open.
    EXPECT_FALSE(check_file("", 1).empty());
}

}  // namespace

namespace {

// Files made of the format's own characters in random order: the checker reads every
// one without stepping outside the board, and finds fault with each.
TEST(CheckRules, RandomFilesAreReadSafely) {
    // Repeated characters come up more often: a newline fills 3 of the 16 places, which keeps most
    // lines short.
    const char alphabet[] = "0167991~~\n\n\n\r 23";
    // A fixed start makes the same 300 files on each run, so a failure can be repeated.
    uint64_t state = 12345;
    for (int file = 0; file < 300; ++file) {
        std::string bytes = std::to_string(1 + file % 3) + "\n";
        const int length = 20 + file * 7;
        for (int k = 0; k < length; ++k) {
            // The unsigned product wraps at 64 bits by design. The low bits of such a sequence
            // repeat quickly, so the pick below uses the high ones.
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            // The array's size includes the closing zero byte, which is taken off so that it is
            // never picked.
            bytes.push_back(alphabet[(state >> 33) % (sizeof(alphabet) - 1)]);
        }
        EXPECT_FALSE(check_file(bytes, 3).empty()) << bytes;
    }
}

}  // namespace
