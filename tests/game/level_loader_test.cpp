/*
 * Writes small level files into a temporary folder, loads the level named by game::current_level
 * and compares what the load left in the global state: board, coins, player, undo record and
 * stored rows. The table test first seeds leftovers of an earlier level, so that it shows what a
 * load replaces and what it keeps. A load that ends the program is caught by program_end_of, which
 * hands back the exit code and a detail text to compare.
 */
#include "game/level_loader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/arrays.h"
#include "game/state.h"
#include "tests/game/support.h"
#include "tests/support/program_end.h"
#include "tests/support/temp_folder.h"

namespace {

using test_support::board_picture;
using test_support::program_end_of;
using test_support::TempFolder;

// What a previous load left: a base at (10, 10), the player at (4, 4) and a
// used undo record. A level that is not found must leave the first two.
void seed_previous_level() {
    engine::number_array_at(game::board, 10, 10) = 7;
    game::play_state.player_x = 4;
    game::play_state.player_y = 4;
    // 5 is a value no case expects afterwards: the undo fields must become 0 or the player's new
    // start, and no case starts a player in column or row 5. A field the load forgot would show.
    game::play_state.undo_player_x = 5;
    game::play_state.undo_player_y = 5;
    game::play_state.undo_coin_index = 5;
    game::play_state.undo_coin_x = 5;
    game::play_state.undo_coin_y = 5;
}

// Expected when the level is not found: the player still in row 4 and the base still in row 10.
// Cases that do find their level expect row 10 to be floor again.
const std::vector<std::string> previous_level = {"", "", "", "", "....@",      "",
                                                 "", "", "", "", "..........*"};

// Fills a short picture up to the full 20 rows of 22 columns, so a case lists only the rows that
// matter and the rest is still checked to be floor.
std::vector<std::string> padded(std::vector<std::string> rows) {
    rows.resize(20);
    for (auto& r : rows) r.resize(22, '.');
    return rows;
}

std::string repeated(const std::string& piece, int count) {
    std::string out;
    for (int k = 0; k < count; ++k) out += piece;
    return out;
}

struct LoaderCase {
    const char* name;
    std::optional<std::string> file;  // nothing: no level file at all
    double level;
    std::vector<std::string> picture;  // rows from row 0; missing rows and columns floor
    int end_code = -1;                 // -1: the load returns
    // An empty text is found in any detail, so a case that leaves this out checks the exit code
    // alone.
    const char* detail_has = "";
    const char* file_name = "tovrak.dat";
};

// Row 0 blank, then `count` rows with a wall in column 1; the level has no
// player, so the previous one stays at (4, 4).
std::vector<std::string> wall_column_rows(int count) {
    // Row 4 is overwritten to show the wall and the old player together, so count must be at least
    // 4.
    std::vector<std::string> rows{""};
    rows.insert(rows.end(), count, ".#");
    rows[4] = ".#..@";
    return rows;
}

// In a row 1 is a wall, 9 the player, 6 a coin and 7 a base. The first character lands in column 1
// and the first row in row 1, so 19671 becomes ".#@$*#" in row 2, with column 0 and row 0 left as
// floor.
const std::string worked_block = "3\n11111\n19671\n11111\n~\n";
const std::vector<std::string> worked_picture = {"", ".#####", ".#@$*#", ".#####"};

// The search compares lines without regard to blocks: in the case of the row equal to a later
// number, the 3 inside block 1 is taken as the start of level 3, and the 111 after it becomes row
// 1. In the long line case, 1030 characters arrive as 1023 and 7; the first piece fills the 20
// columns of row 1 and the second gives seven walls in row 2.
const std::vector<LoaderCase> loader_cases = {
    {"worked_example", worked_block, 3, worked_picture},
    {"among_other_blocks_in_any_order", "5\n19\n~\n" + worked_block + "1\n1111\n~\n", 3,
     worked_picture},
    {"crlf_line_ends", "3\r\n11111\r\n19671\r\n11111\r\n~\r\n", 3, worked_picture},
    {"leading_zero_does_not_match", "03\n11111\n~\n", 3, previous_level},
    {"trailing_blank_does_not_match", "3 \n11111\n~\n", 3, previous_level},
    {"row_equal_to_a_later_number_is_taken",
     "1\n111\n3\n111\n~\n3\n19671\n~\n",
     3,
     {"", ".###", "", "", "....@"}},
    {"only_twenty_bytes_count_and_short_rows_end_in_floor",
     "1\n" + repeated("1", 20) + "77777\n191\n~\n",
     1,
     {"", "." + repeated("#", 20), ".#@#"}},
    {"other_characters_are_floor",
     "1\n1028 A-71\n345\n~\n",
     1,
     {"", ".#......*#", "", "", "....@"}},
    {"eighteen_rows", "1\n" + repeated("1\n", 18) + "~\n", 1, wall_column_rows(18)},
    {"nineteenth_row_has_no_effect", "1\n" + repeated("1\n", 18) + "1111\n~\n", 1,
     wall_column_rows(18)},
    {"twentieth_row_ends_the_program",
     "1\n" + repeated("1\n", 19) + "1\n~\n",
     1,
     {},
     9,
     "level_rows index (20)"},
    {"thirty_nine_coins",
     "1\n" + repeated("6", 20) + "\n" + repeated("6", 19) + "\n~\n",
     1,
     {"", "." + repeated("$", 20), "." + repeated("$", 19), "", "....@"}},
    {"fortieth_coin_ends_the_program",
     "1\n" + repeated("6", 20) + "\n" + repeated("6", 20) + "\n~\n",
     1,
     {},
     9,
     "coins index (40)"},
    {"last_of_several_players_counts", "1\n9090\n~\n", 1, {"", "...@"}},
    {"no_player_leaves_the_player_where_it_was", "1\n111\n~\n", 1, {"", ".###", "", "", "....@"}},
    {"missing_level_file_ending_in_line_end", "1\n111\n~\n", 2, previous_level},
    {"missing_level_file_without_last_line_end", "1\n111\n~", 2, previous_level},
    {"last_block_without_end_line", "1\n111\n~\n2\n111\n", 2, {}, 3},
    {"earlier_block_of_a_file_with_a_broken_last_one",
     "1\n111\n~\n2\n111\n",
     1,
     {"", ".###", "", "", "....@"}},
    {"block_without_end_line_reads_on", "1\n111\n2\n191\n~\n", 1, {"", ".###", "", ".#@#"}},
    {"empty_block_is_all_floor", "4\n~\n", 4, {"", "", "", "", "....@"}},
    {"level_zero", "0\n191\n~\n", 0, {"", ".#@#"}},
    {"long_line_arrives_in_pieces",
     "1\n" + repeated("1", 1030) + "\n~\n",
     1,
     {"", "." + repeated("#", 20), "." + repeated("#", 7), "", "....@"}},
    {"file_name_in_other_letter_case", worked_block, 3, worked_picture, -1, "", "TOVRAK.DAT"},
    {"no_level_file", std::nullopt, 1, {}, 3},
    {"empty_level_file", "", 1, {}, 3},
};

class LoaderTable : public ::testing::TestWithParam<LoaderCase> {};

TEST_P(LoaderTable, LoadsOrEnds) {
    const LoaderCase& c = GetParam();
    TempFolder folder;
    if (c.file) folder.write(c.file_name, *c.file);
    test_support::prepare_level_state();
    // Seeding comes right before the load, so that the leftovers are still in place when
    // load_level starts.
    seed_previous_level();
    game::current_level = c.level;

    auto end = program_end_of(game::load_level);

    if (c.end_code >= 0) {
        ASSERT_NE(end.code, test_support::not_ended) << "the load should have ended the program";
        EXPECT_EQ(end.code, c.end_code);
        EXPECT_NE(end.detail.find(c.detail_has), std::string::npos) << end.detail;
        // After an ended load the board may be half filled, so nothing more is compared.
        return;
    }
    ASSERT_EQ(end.code, test_support::not_ended) << "ended with " << end.code << ": " << end.detail;
    const auto expected = padded(c.picture);
    const auto actual = board_picture();
    for (int y = 0; y < 20; ++y) EXPECT_EQ(actual[y], expected[y]) << "row " << y;

    // The undo record: no coin, the player's start (zeros when none was found).
    const auto& p = game::play_state;
    EXPECT_EQ(p.undo_coin_index, 0);
    EXPECT_EQ(p.undo_coin_x, 0);
    EXPECT_EQ(p.undo_coin_y, 0);
    // Whether a player was found is judged by its place alone, so a new case must not start its
    // player at (4, 4), where the seeded one stands.
    const bool player_moved = p.player_x != 4 || p.player_y != 4;
    EXPECT_EQ(p.undo_player_x, player_moved ? p.player_x : 0);
    EXPECT_EQ(p.undo_player_y, player_moved ? p.player_y : 0);
}

INSTANTIATE_TEST_SUITE_P(Files, LoaderTable, ::testing::ValuesIn(loader_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelLoader, NumbersCoinsInReadingOrderAndKeepsHigherEntries) {
    TempFolder folder;
    folder.write("tovrak.dat", "1\n1111111\n1.6.691\n16....1\n1111111\n~\n2\n1691\n~\n");
    test_support::prepare_level_state();
    game::current_level = 1;
    game::load_level();
    ASSERT_EQ(game::coin_count, 3);
    // Row 0 only keeps the index equal to the coin number. In 1.6.691, the second row, the coins
    // are in columns 3 and 5; the third row adds one in column 2.
    const double want[4][2] = {{0, 0}, {3, 2}, {5, 2}, {2, 3}};
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(game::coins.at(k).x, want[k][0]) << "coin " << k;
        EXPECT_EQ(game::coins.at(k).y, want[k][1]) << "coin " << k;
    }

    // The count starts from 0 again before the second load, so the 1 expected below is the single
    // coin of level 2.
    game::coin_count = 0;
    game::current_level = 2;
    game::load_level();
    ASSERT_EQ(game::coin_count, 1);
    EXPECT_EQ(game::coins.at(1).x, 2);
    EXPECT_EQ(game::coins.at(1).y, 1);
    // Entries above coin_count keep what the earlier level left.
    EXPECT_EQ(game::coins.at(2).x, 5);
    EXPECT_EQ(game::coins.at(3).y, 3);
    EXPECT_EQ(game::coins.at(0).x, 0);
}

TEST(LevelLoader, StoresRowsWithABlankInFrontAndBlankRowsElsewhere) {
    TempFolder folder;
    folder.write("tovrak.dat", "1\n" + repeated("1\n", 18) + "1111\n~\n");
    test_support::prepare_level_state();
    game::current_level = 1;
    game::load_level();
    const std::string blank_row(22, ' ');
    EXPECT_EQ(engine::text_array_at(game::level_rows, 0), blank_row);
    EXPECT_EQ(engine::text_array_at(game::level_rows, 1), " 1");
    // Row 19 is stored although the board takes nothing from it, as the table case with a
    // nineteenth row shows.
    EXPECT_EQ(engine::text_array_at(game::level_rows, 19), " 1111");

    // A later search that fails leaves only blank rows behind.
    game::current_level = 7;
    game::load_level();
    for (int r = 0; r < 20; ++r) EXPECT_EQ(engine::text_array_at(game::level_rows, r), blank_row);
    EXPECT_EQ(game::coin_count, 0);
}

TEST(LevelLoader, RepeatAndTrimTexts) {
    EXPECT_EQ(game::repeat_text(22, " "), std::string(22, ' '));
    EXPECT_EQ(game::repeat_text(3, "ab"), "ababab");
    EXPECT_EQ(game::repeat_text(0, "x"), "");
    EXPECT_EQ(game::repeat_text(-2, "x"), "");

    // Blanks and tabs go at both ends and stay inside the text; a text made of nothing else
    // becomes empty.
    const std::pair<const char*, const char*> trims[] = {
        {"7", "7"},  {"  7 ", "7"}, {"\t12\t ", "12"}, {"a b", "a b"}, {" \t a\tb \t", "a\tb"},
        {"   ", ""}, {"\t", ""},    {"", ""},
    };
    for (const auto& [source, want] : trims) EXPECT_EQ(game::trim_text(source), want) << source;
}

}  // namespace
