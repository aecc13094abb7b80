// Reading level files as the game's line reader and loader do, and writing them back.
#include "tools/levels/level_file.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace levels;

struct SplitCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};
// A case prints as its name.
void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.name;
}

const SplitCase splits[] = {
    {"newline_ends", "1\n~\n", {"1", "~"}},
    {"crlf_ends", "1\r\n~\r\n", {"1", "~"}},
    {"last_line_without_end", "1\n~", {"1", "~"}},
    {"lone_cr_stays", "1\r2\n", {"1\r2"}},
    {"empty_lines_count", "\n\n", {"", ""}},
    // A read takes 1023 bytes at most, its "\n" included.
    {"line_of_1022_fits", std::string(1022, 'a') + "\nb\n", {std::string(1022, 'a'), "b"}},
    {"line_of_1023_leaves_an_empty_piece",
     std::string(1023, 'a') + "\nb\n",
     {std::string(1023, 'a'), "", "b"}},
    {"line_of_2050_in_three_pieces",
     std::string(2050, 'a') + "\n",
     {std::string(1023, 'a'), std::string(1023, 'a'), "aaaa"}},
};

class Split : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Split, LinesAsTheGameReadsThem) {
    EXPECT_EQ(split_lines(GetParam().bytes), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Bytes, Split, ::testing::ValuesIn(splits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FindBlock, TheFirstLineEqualToTheNumberWins) {
    // Level 2's search stops at the row "2" inside level 1's block.
    const auto lines = split_lines("1\n2\n~\n2\n111\n~\n");
    const Block b = find_block(lines, 2);
    EXPECT_EQ(b.number_line, 2);
    EXPECT_EQ(b.end_line, 3);
    EXPECT_TRUE(b.rows.empty());
}

TEST(FindBlock, NumbersMustMatchExactly) {
    const auto lines = split_lines("01\n~\n1 \n~\n");
    EXPECT_EQ(find_block(lines, 1).number_line, 0);
}

TEST(ParseBlock, CellsAsTheLoaderPlacesThem) {
    const auto lines = split_lines("3\n11111\n19671\n11111\n~\n");
    const Parsed p = parse_block(find_block(lines, 3));
    // Byte c of row r goes to column c + 1, row r + 1.
    EXPECT_EQ(p.level.player, cell_of(2, 2));
    ASSERT_EQ(p.level.coins.size(), 1u);
    EXPECT_EQ(p.level.coins[0], cell_of(3, 2));
    EXPECT_TRUE(p.level.base[cell_of(4, 2)]);
    EXPECT_TRUE(p.level.wall[cell_of(1, 1)]);
    EXPECT_FALSE(p.level.wall[cell_of(0, 0)]);
}

TEST(ParseBlock, OnlyTwentyCellsAndEighteenRowsCount) {
    std::string file = "1\n" + std::string(20, '0') + "11111\n";
    for (int k = 0; k < 17; ++k) file += "\n";
    file += "1\n~\n";  // the 19th row
    const Parsed p = parse_block(find_block(split_lines(file), 1));
    for (int c = 0; c < kCells; ++c) EXPECT_FALSE(p.level.wall[c]) << c;
}

TEST(ParseBlock, TheLastPlayerCellIsTheStart) {
    const Parsed p = parse_block(find_block(split_lines("1\n9009\n~\n"), 1));
    EXPECT_EQ(p.players, 2);
    EXPECT_EQ(p.level.player, cell_of(4, 1));
}

TEST(FormatLevel, ReadsBackTheSameLevel) {
    const std::string rows = "  111\n111 1\n16971\n1 0 1\n11111\n";
    const Level level = parse_block(find_block(split_lines("1\n" + rows + "~\n"), 1)).level;
    const std::string written = format_level(7, level);
    const Level back = parse_block(find_block(split_lines(written), 7)).level;
    EXPECT_EQ(back.wall, level.wall);
    EXPECT_EQ(back.base, level.base);
    EXPECT_EQ(back.coins, level.coins);
    EXPECT_EQ(back.player, level.player);
}

TEST(FormatLevel, NoRowReadsAsANumberLine) {
    // Two walls alone in a row would read as "11", the number line of level 11.
    const Level level = parse_block(find_block(split_lines("1\n1111\n1971\n11\n~\n"), 1)).level;
    const std::string written = format_level(1, level);
    for (const std::string& line : split_lines(written)) EXPECT_NE(line, "11");
}

}  // namespace
