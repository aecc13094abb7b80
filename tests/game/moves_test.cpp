/*
 * Places player and coins on small boards, calls game::try_move and game::undo_last_step, and
 * checks the global player, coins, step count and undo record. A successful move writes the undo
 * record, a blocked one leaves it alone, and the undo reads it back. The table test crosses every
 * kind of move with all four directions; the tests after it follow sequences in which the record
 * is older than the last attempt, has been reset by a load, or was written at the board's edge.
 */
#include "game/moves.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/arrays.h"
#include "game/level_loader.h"
#include "game/state.h"
#include "tests/game/support.h"
#include "tests/support/program_end.h"
#include "tests/support/temp_folder.h"

namespace {

using test_support::board_picture;
using test_support::program_end_of;
using test_support::set_board_picture;

struct Direction {
    const char* name;
    int dx, dy;
};
// Rows are numbered from the top, so up is -1.
const Direction directions[] = {{"left", -1, 0}, {"right", 1, 0}, {"up", 0, -1}, {"down", 0, 1}};

// What stands on the two cells ahead of the player: '.' floor, '*' base, '#' wall,
// '$' a coin on floor, '+' a coin on a base.
struct MoveCase {
    // ahead is the cell one step from the player, behind the cell two steps away.
    const char* name;
    char ahead;
    char behind;
    bool player_moves;
    bool coin_moves;
    bool blocker_first = false;  // the coin behind has the lower index
};

// The walks have a wall or a coin in the second cell to show that it does not matter when the
// first is free. Two coins in a line are tried in both index orders, so the result cannot depend
// on which of them is met first in the list.
const MoveCase move_cases[] = {
    {"push_onto_floor", '$', '.', true, true},
    {"push_onto_base", '$', '*', true, true},
    {"push_off_a_base", '+', '.', true, true},
    {"coin_behind_with_higher_index", '$', '$', false, false},
    {"coin_behind_with_lower_index", '$', '$', false, false, true},
    {"coin_against_wall", '$', '#', false, false},
    {"coin_on_base_against_wall", '+', '#', false, false},
    {"walk_onto_floor", '.', '#', true, false},
    {"walk_onto_base", '*', '$', true, false},
    {"wall", '#', '.', false, false},
};

// The walls stand in columns and rows 1 and 9, so two steps from 5 reach 3 or 7, still inside the
// room in every direction.
constexpr int centre = 5;

bool is_coin(char c) {
    return c == '$' || c == '+';
}
// A coin is not a tile: it lives in game::coins, and the board keeps only what lies under it, 0
// for '$' and 7 for '+'.
engine::number tile_of(char c) {
    return c == '#' ? 1 : (c == '*' || c == '+') ? 7 : 0;
}

// A walled 9 x 9 room, the player in its centre, a coin in a far corner that
// takes index 1, then the coins ahead in the order the case asks.
struct Room {
    // 0 means that the case has no such coin; real indices start at 1.
    int ahead_index = 0;
    int behind_index = 0;
};

Room build_room(const MoveCase& c, const Direction& d) {
    std::vector<std::string> rows = {"",           ".#########", ".#.......#", ".#.......#",
                                     ".#.......#", ".#.......#", ".#.......#", ".#.......#",
                                     ".#.......#", ".#########"};
    set_board_picture(rows);
    const int ax = centre + d.dx, ay = centre + d.dy;
    const int bx = centre + 2 * d.dx, by = centre + 2 * d.dy;
    engine::number_array_at(game::board, ax, ay) = tile_of(c.ahead);
    engine::number_array_at(game::board, bx, by) = tile_of(c.behind);

    Room room;
    // The far coin takes index 1, so code that always moved the first coin would be caught. With
    // both coins present the one ahead gets 2 and the one behind 3, or the reverse when
    // blocker_first is set.
    std::vector<std::tuple<int, int, int*>> coins = {{2, 2, nullptr}};
    if (c.blocker_first && is_coin(c.behind)) coins.push_back({bx, by, &room.behind_index});
    if (is_coin(c.ahead)) coins.push_back({ax, ay, &room.ahead_index});
    if (!c.blocker_first && is_coin(c.behind)) coins.push_back({bx, by, &room.behind_index});
    game::coin_count = 0;
    for (auto& [x, y, index] : coins) {
        game::coin_count = game::coin_count + 1;
        game::coins.at(game::coin_count) = {static_cast<double>(x), static_cast<double>(y)};
        if (index) *index = static_cast<int>(game::coin_count);
    }
    game::play_state.player_x = centre;
    game::play_state.player_y = centre;
    game::play_state.steps = 10;
    // Values that no move from the centre writes: a real record would hold player 5, a coin cell
    // of 4 to 6 or 0, and index 2 or 3. An unwanted write therefore shows.
    game::play_state.undo_player_x = 3;
    game::play_state.undo_player_y = 4;
    game::play_state.undo_coin_index = 9;
    game::play_state.undo_coin_x = 8;
    game::play_state.undo_coin_y = 7;
    return room;
}

class MoveTable : public ::testing::TestWithParam<std::tuple<MoveCase, Direction>> {};

TEST_P(MoveTable, OneAttemptThenUndo) {
    const auto& [c, d] = GetParam();
    test_support::prepare_level_state();
    const Room room = build_room(c, d);
    const auto before = board_picture();
    // A copy from before the move; p below is a reference and follows the live state, through the
    // undo as well.
    const auto p0 = game::play_state;

    game::try_move(d.dx, d.dy);

    const auto& p = game::play_state;
    const int step = c.player_moves ? 1 : 0;
    EXPECT_EQ(p.player_x, centre + step * d.dx);
    EXPECT_EQ(p.player_y, centre + step * d.dy);
    EXPECT_EQ(p.steps, 10 + step);
    if (room.ahead_index) {
        // Pushed left, the coin goes from column 4 to 5 - 2 = 3; when blocked it stays at 4.
        const int shift = c.coin_moves ? 1 : 0;
        EXPECT_EQ(game::coins.at(room.ahead_index).x, centre + (1 + shift) * d.dx);
        EXPECT_EQ(game::coins.at(room.ahead_index).y, centre + (1 + shift) * d.dy);
    }
    // The second coin stays put in every case, since a push moves one coin at most.
    if (room.behind_index) {
        EXPECT_EQ(game::coins.at(room.behind_index).x, centre + 2 * d.dx);
        EXPECT_EQ(game::coins.at(room.behind_index).y, centre + 2 * d.dy);
    }
    EXPECT_EQ(game::coins.at(1).x, 2);  // the far coin never moves
    EXPECT_EQ(game::coins.at(1).y, 2);

    if (!c.player_moves) {
        EXPECT_EQ(p.undo_player_x, p0.undo_player_x);
        EXPECT_EQ(p.undo_player_y, p0.undo_player_y);
        EXPECT_EQ(p.undo_coin_index, p0.undo_coin_index);
        EXPECT_EQ(p.undo_coin_x, p0.undo_coin_x);
        EXPECT_EQ(p.undo_coin_y, p0.undo_coin_y);
        EXPECT_EQ(board_picture(), before);
        return;
    }
    EXPECT_EQ(p.undo_player_x, centre);
    EXPECT_EQ(p.undo_player_y, centre);
    // A push records the coin's index and the cell it came from. A walk only clears the cell; the
    // column of 0 tells the undo to leave the coins alone, so the old index 9 has no effect.
    if (c.coin_moves) {
        EXPECT_EQ(p.undo_coin_index, room.ahead_index);
        EXPECT_EQ(p.undo_coin_x, centre + d.dx);
        EXPECT_EQ(p.undo_coin_y, centre + d.dy);
    } else {
        EXPECT_EQ(p.undo_coin_index, 9);  // a walk keeps the index
        EXPECT_EQ(p.undo_coin_x, 0);
        EXPECT_EQ(p.undo_coin_y, 0);
    }

    // The undo puts everything back but does not give the step back.
    game::undo_last_step();
    EXPECT_EQ(board_picture(), before);
    EXPECT_EQ(p.steps, 11);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, MoveTable,
                         ::testing::Combine(::testing::ValuesIn(move_cases),
                                            ::testing::ValuesIn(directions)),
                         [](const auto& info) {
                             // Gives names such as push_onto_floor_left, unique for each pair.
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

TEST(Undo, AfterABlockedAttemptUndoesTheLastStepThatMoved) {
    test_support::prepare_level_state();
    set_board_picture({"", ".#######", ".#@$...#", ".#######"});
    game::try_move(1, 0);  // push
    game::try_move(1, 0);  // push
    game::try_move(0, 1);  // a wall: nothing
    game::undo_last_step();
    // The pushes take the player from column 2 to 4 and the coin from 3 to 5. The wall leaves the
    // record of the second push in force, so the undo returns them to 3 and 4.
    EXPECT_EQ(board_picture()[2].substr(0, 8), ".#.@$..#");
    game::undo_last_step();  // a second undo changes nothing
    EXPECT_EQ(board_picture()[2].substr(0, 8), ".#.@$..#");
    EXPECT_EQ(game::play_state.steps, 2);
}

TEST(Undo, AfterAWalkThatFollowedAPushLeavesTheCoinPushed) {
    test_support::prepare_level_state();
    set_board_picture({"", ".#######", ".#@$...#", ".#.....#", ".#######"});
    game::try_move(1, 0);  // push
    game::try_move(0, 1);  // walk
    // The record now belongs to the walk: the player goes back up to (3, 2), while the coin
    // remains in column 4, where the push left it.
    game::undo_last_step();
    const auto rows = board_picture();
    EXPECT_EQ(rows[2].substr(0, 8), ".#.@$..#");
    EXPECT_EQ(rows[3].substr(0, 8), ".#.....#");
}

TEST(Undo, OneLevelDeep) {
    test_support::prepare_level_state();
    set_board_picture({"", ".#######", ".#@.$..#", ".#######"});
    game::try_move(1, 0);  // walk
    game::try_move(1, 0);  // push
    game::undo_last_step();
    const auto once = board_picture();
    EXPECT_EQ(once[2].substr(0, 8), ".#.@$..#");
    // The record still holds the state before the push, so the second undo sets the same places
    // again and the walk before it is not taken back.
    game::undo_last_step();
    EXPECT_EQ(board_picture(), once);
    EXPECT_EQ(game::play_state.steps, 2);
}

TEST(Undo, RightAfterALoadMovesNoCoin) {
    test_support::TempFolder folder;
    folder.write("tovrak.dat", "1\n1111111\n196...1\n1111111\n~\n");
    test_support::prepare_level_state();
    game::current_level = 1;
    game::load_level();
    const auto start = board_picture();
    game::try_move(1, 0);
    game::try_move(1, 0);  // the undo record now holds the coin one cell on
    game::coin_count = 0;
    game::load_level();  // as a restart does
    // The load has reset the record to the player's start and no coin. With the old record the
    // player would land in column 3 and the coin in column 4.
    game::undo_last_step();
    EXPECT_EQ(board_picture(), start);
}

TEST(Moves, WithoutCoinsThePlayerWalksByTheBoardAlone) {
    test_support::prepare_level_state();
    set_board_picture({"", ".####", ".#@*#", ".####"});
    game::try_move(1, 0);
    game::try_move(1, 0);
    EXPECT_EQ(board_picture()[2].substr(0, 5), ".#.@#");
    // The second attempt meets the wall in column 4 and is not counted.
    EXPECT_EQ(game::play_state.steps, 1);
}

// A level whose wall has a gap lets the player onto the board's ring; a further
// step outward reads outside the board and ends the program.
TEST(Moves, StepOutwardFromTheRingEndsTheProgram) {
    // From (2, 2) the coordinate goes 2, 1, 0 in two steps; the third asks for -1, the index the
    // detail must name.
    const Direction outward[] = {{"left", -1, 0}, {"up", 0, -1}};
    for (const Direction& d : outward) {
        test_support::prepare_level_state();
        set_board_picture({"", "", "..@"});  // no walls at all
        game::try_move(d.dx, d.dy);          // onto column 0 or row 0, still inside
        game::try_move(d.dx, d.dy);          // onto the ring
        ASSERT_TRUE(game::play_state.player_x == 0 || game::play_state.player_y == 0) << d.name;
        auto end = program_end_of([&] { game::try_move(d.dx, d.dy); });
        ASSERT_NE(end.code, test_support::not_ended) << d.name;
        EXPECT_EQ(end.code, 9);
        EXPECT_NE(end.detail.find("board"), std::string::npos) << end.detail;
        EXPECT_NE(end.detail.find("-1"), std::string::npos) << end.detail;
    }
}

// A coin pushed along column 0 records a coin column of 0, the mark of "no coin".
TEST(Undo, CoinPushedInColumnZeroIsNotPutBack) {
    test_support::prepare_level_state();
    set_board_picture({"", "", "$", "@"});
    // The player goes from row 3 to 2 and the coin from row 2 to 1. The undo returns the player to
    // row 3, but the recorded column 0 keeps the coin in row 1 although its index was recorded.
    game::try_move(0, -1);
    EXPECT_EQ(game::play_state.undo_coin_x, 0);
    EXPECT_EQ(game::play_state.undo_coin_index, 1);
    game::undo_last_step();
    EXPECT_EQ(game::play_state.player_y, 3);
    EXPECT_EQ(game::coins.at(1).y, 1);
}

}  // namespace
