// Rooms compared under every shift: a room moved across the board, or with its coins and
// bases moved, is the same room; one cell more or less changes the share by that cell.
#include "tools/levels/room_overlap.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/levels/level_rows.h"
#include "tools/levels/level_file.h"

namespace {

using namespace levels;

using levels_test::level_from;

const std::string room = "1111111\n1900001\n1060001\n1000701\n1111111\n";

TEST(RoomOverlap, TheSameRoomMovedIsTheSameRoom) {
    const Level a = level_from(room);
    const Level moved =
        level_from("\n\n   1111111\n   1000071\n   1009601\n   1000001\n   1111111\n");
    EXPECT_DOUBLE_EQ(room_overlap(a, a), 1.0);
    EXPECT_DOUBLE_EQ(room_overlap(a, moved), 1.0);
    EXPECT_DOUBLE_EQ(room_overlap(moved, a), 1.0);
}

TEST(RoomOverlap, TheShareIsOfTheLargerFloor) {
    // 15 floor cells against 20: the smaller lies wholly inside the larger.
    const Level small = level_from(room);
    const Level large = level_from("1111111\n1900001\n1060001\n1000701\n1000001\n1111111\n");
    EXPECT_DOUBLE_EQ(room_overlap(small, large), 15.0 / 20.0);
    EXPECT_DOUBLE_EQ(room_overlap(large, small), 15.0 / 20.0);
}

TEST(RoomOverlap, UnlikeRoomsShareLittle) {
    const Level a = level_from(room);
    // A corridor one cell wide covers at most a row of the room.
    const Level corridor = level_from("111111111\n190000671\n111111111\n");
    EXPECT_LE(room_overlap(a, corridor), 5.0 / 15.0);
}

TEST(RoomOverlap, NoPlayerNoRoom) {
    Level a = level_from(room);
    a.player = -1;
    EXPECT_EQ(room_overlap(a, level_from(room)), 0.0);
}

}  // namespace
