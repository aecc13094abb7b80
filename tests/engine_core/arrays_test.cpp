/*
 * Pins down which uses of the engine's arrays succeed and which end the program: code 8 for an
 * array without a size, 9 for an index out of bounds and 7 for sizes that cannot be stored. Most
 * tests wrap an access in a lambda and give it to code_of, which catches the end of the program
 * and turns it into a code, 0 meaning that the access went through. The error record is shared by
 * the whole program, so the fixture clears it before each test. Several tests also rely on storage
 * being taken in blocks of 8 records, which can be more than the elements need.
 */
#include "engine/arrays.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/support/program_end.h"

namespace {

using engine::number;
using engine::ProgramEnd;
using test_support::program_end_of;

// Comparisons such as less-than are false for this value, so a bounds test that merely looks for
// "too small" or "too large" would let it through.
const double nan_value = std::numeric_limits<double>::quiet_NaN();

// A record with more than one field, to use the array template with something other than a plain
// number or text.
struct cell {
    number x = 0;
    number y = 0;
};

// The error code an access ends the program with, or 0 when it does not end it; the
// error record holds the same code.
template <class F>
int code_of(F&& access) {
    const ProgramEnd end = program_end_of(access);
    // The helper's own mark for "did not end" becomes 0, so the tables below can hold plain codes.
    if (end.code == test_support::not_ended) return 0;
    // This check does not stop the test, so the code is still returned and compared by the caller.
    EXPECT_EQ(engine::error_record().code, end.code);
    return end.code;
}

class ArraysTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::clear_error_record(); }
};

TEST_F(ArraysTest, EveryKindRefusesAccessBeforeItsFirstDimensioning) {
    engine::number_array numbers("numbers");
    engine::text_array texts("texts");
    engine::TestedArray<cell> cells("cells");
    // Error 8 comes first, even for indexes that would be refused anyway.
    for (number index : {0.0, -1.0, 1e9, nan_value}) {
        EXPECT_EQ(code_of([&] { engine::number_array_at(numbers, index, 0); }), 8) << index;
        EXPECT_EQ(code_of([&] { engine::text_array_at(texts, index); }), 8) << index;
        EXPECT_EQ(code_of([&] { cells.at(index, 0, 0, 0); }), 8) << index;
    }
}

TEST_F(ArraysTest, BoardIndexesAreTestedPerDimension) {
    engine::number_array board("board");
    engine::dim_number_array(board, 22, 20);
    struct Case {
        number x, y;
        int code;
    };
    // Indexes are cut toward zero before they are tested: 21.9 is column 21 and -0.5 is column 0,
    // but -1.5 becomes -1 and is refused. 1e300 fits no integer type, and converting it would be
    // undefined in C++, so it has to be refused as a floating-point value.
    const Case cases[] = {
        {0, 0, 0},
        {21, 19, 0},
        {21.9, 19.9, 0},
        {-0.5, 0, 0},  // truncated toward
                       // zero
        {22, 0, 9},
        {0, 20, 9},
        {-1, 0, 9},
        {0, -1, 9},
        {-1.5, 0, 9},
        {nan_value, 0, 9},
        {0, nan_value, 9},
        {1e300, 0, 9},
        {22, -1, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(code_of([&] { engine::number_array_at(board, c.x, c.y); }), c.code)
            << c.x << ", " << c.y;
}

// Rows lie one behind the other, so column 22 of row 0 would be record 22, the very place of (0,
// 1). A test of the total storage alone would accept it; testing each dimension does not.
TEST_F(ArraysTest, ColumnPastTheEndIsNotTheNextRow) {
    engine::number_array board("board");
    engine::dim_number_array(board, 22, 20);
    engine::number_array_at(board, 0, 1) = 5;
    EXPECT_EQ(code_of([&] { engine::number_array_at(board, 22, 0); }), 9);
    EXPECT_EQ(engine::number_array_at(board, 0, 1), 5);
}

TEST_F(ArraysTest, TruncatedIndexesReachTheSameElement) {
    engine::number_array board("board");
    engine::dim_number_array(board, 22, 20);
    engine::number_array_at(board, 3.7, 2.2) = 42;
    EXPECT_EQ(engine::number_array_at(board, 3, 2), 42);
    // Rounding 3.7 would have written to column 4, so that element must still be 0.
    EXPECT_EQ(engine::number_array_at(board, 4, 2), 0);
}

// The 2 * 3 * 4 * 5 = 120 elements get different values, and reading starts after the last write.
// Two index sets that shared a record would therefore show up as a wrong value.
TEST_F(ArraysTest, FourDimensionsHoldEveryElementApart) {
    engine::TestedArray<cell> cells("cells");
    cells.dim(2, 3, 4, 5);
    number value = 1;
    for (int d = 0; d < 5; ++d)
        for (int c = 0; c < 4; ++c)
            for (int b = 0; b < 3; ++b)
                for (int a = 0; a < 2; ++a) cells.at(a, b, c, d).x = value++;
    value = 1;
    for (int d = 0; d < 5; ++d)
        for (int c = 0; c < 4; ++c)
            for (int b = 0; b < 3; ++b)
                for (int a = 0; a < 2; ++a) ASSERT_EQ(cells.at(a, b, c, d).x, value++);
    EXPECT_EQ(code_of([&] { cells.at(0, 0, 0, 5); }), 9);
    EXPECT_EQ(code_of([&] { cells.at(0, 0, 4, 0); }), 9);
}

TEST_F(ArraysTest, DimensioningAgainClearsEveryElement) {
    engine::number_array numbers("numbers");
    engine::text_array texts("texts");
    engine::dim_number_array(numbers, 150, 3);
    engine::dim_text_array(texts, 20);
    // The last of the three rows is filled, so clearing just the first 150 elements would not
    // pass.
    for (int k = 0; k < 150; ++k) engine::number_array_at(numbers, k, 2) = k + 1;
    for (int k = 0; k < 20; ++k) engine::text_array_at(texts, k) = "row";
    engine::dim_number_array(numbers, 150, 3);
    engine::dim_text_array(texts, 20);
    for (int k = 0; k < 150; ++k) EXPECT_EQ(engine::number_array_at(numbers, k, 2), 0) << k;
    for (int k = 0; k < 20; ++k) EXPECT_EQ(engine::text_array_at(texts, k), "") << k;
}

// The place of an element is the first index plus 40 times the second, which makes (7, 1) record
// 47. The second dimension has no size to test against, so the end of the storage is the remaining
// limit.
TEST_F(ArraysTest, AnUnusedDimensionIsNotTestedButMemoryIs) {
    // 40 coins take 48 records: a second index lands inside them or is refused.
    engine::TestedArray<cell> coins("coins");
    coins.dim(40);
    EXPECT_EQ(code_of([&] { coins.at(39, 0, 0, 0); }), 0);
    EXPECT_EQ(code_of([&] { coins.at(0, 1, 0, 0); }), 0);  // record 40
    EXPECT_EQ(code_of([&] { coins.at(7, 1, 0, 0); }), 0);  // record 47, the last
    EXPECT_EQ(code_of([&] { coins.at(8, 1, 0, 0); }), 9);  // record 48: beyond the storage
    // With the second size 0, further indexes add nothing to the element's place.
    coins.at(5, 0, 0, 0).x = 3;
    // The third index is weighted by 40 times the second size, and that is 0, so even 1e6 leaves
    // the access at record 5.
    EXPECT_EQ(coins.at(5, 0, 1e6, 7).x, 3);
    // Record 40 exists, as (0, 1) showed, but the first dimension has a size and its index is held
    // to it.
    EXPECT_EQ(code_of([&] { coins.at(40, 0, 0, 0); }), 9);
}

TEST_F(ArraysTest, SmallerDimensioningReusesTheStorageHeld) {
    engine::number_array numbers("numbers");
    engine::dim_number_array(numbers, 40);       // 48 records
    engine::number_array_at(numbers, 0, 1) = 6;  // record 40
    engine::number_array_at(numbers, 5) = 7;
    engine::dim_number_array(numbers, 10);  // 16 records wanted: the 48 are kept
    EXPECT_EQ(engine::number_array_at(numbers, 5), 0);
    // With a first size of 10, (0, 4) is record 4 * 10 = 40, the one written as (0, 1) under the
    // old size. The new dimensioning cleared element 5 but did not reach this far.
    EXPECT_EQ(engine::number_array_at(numbers, 0, 4), 6);  // record 40 kept its value
    EXPECT_EQ(code_of([&] { engine::number_array_at(numbers, 10); }), 9);

    // A first size below 1 gives the storage back: 8 records, and no size.
    engine::dim_number_array(numbers, 0.5);
    // 0.5 is cut to 0, and an array whose first size is 0 answers like one that was never
    // dimensioned.
    EXPECT_EQ(engine::array_dimension(numbers, 0), 0);
    EXPECT_EQ(code_of([&] { engine::number_array_at(numbers, 0); }), 8);
    engine::dim_number_array(numbers, 1);
    // One element still takes a block of 8 records, so record 7 is the last within reach. Were the
    // earlier 48 still held, index 8 would be accepted too.
    EXPECT_EQ(code_of([&] { engine::number_array_at(numbers, 0, 7); }), 0);
    EXPECT_EQ(code_of([&] { engine::number_array_at(numbers, 0, 8); }), 9);
}

TEST_F(ArraysTest, SizesAreTruncatedAndKept) {
    engine::number_array numbers("numbers");
    engine::dim_number_array(numbers, 22.9, 20.2);
    EXPECT_EQ(engine::array_dimension(numbers, 0), 22);
    EXPECT_EQ(engine::array_dimension(numbers, 1), 20);
    // A dimension without a size reads as 0, and so does number 9, which lies beyond the four that
    // exist; asking is no error.
    EXPECT_EQ(engine::array_dimension(numbers, 2), 0);
    EXPECT_EQ(engine::array_dimension(numbers, 9), 0);
    EXPECT_EQ(code_of([&] { engine::number_array_at(numbers, 22, 0); }), 9);
}

// A negative size is not 0, so the dimension counts as used, yet no index is below it: code 9. A
// size that is not a number counts as 0, which gives 8 in first place and an untested dimension in
// second.
TEST_F(ArraysTest, NegativeSizesRefuseEveryAccess) {
    struct Case {
        number s1, s2;
        int code;
    };
    const Case cases[] = {
        {-3, 0, 9},                             // has a size, so it is not "never dimensioned"
        {10, -2, 9},       {-0.5, 0, 8},        // truncates to 0
        {nan_value, 0, 8}, {10, nan_value, 0},  // counts as unused
    };
    for (const Case& c : cases) {
        // A new array for each case, so that no size or storage of the case before can affect the
        // answer.
        engine::number_array numbers("numbers");
        engine::dim_number_array(numbers, c.s1, c.s2);
        EXPECT_EQ(code_of([&] { engine::number_array_at(numbers, 0, 0); }), c.code)
            << c.s1 << " x " << c.s2;
    }
}

TEST_F(ArraysTest, NoStorageForHugeSizes) {
    // 1e6 by 1e6 would be 1e12 elements. The count has to be judged before it is turned into an
    // integer, which could not hold 1e300 or infinity.
    const number sizes[][2] = {
        {1e6, 1e6}, {1e300, 0}, {std::numeric_limits<double>::infinity(), 0}, {2, 1e300}};
    for (const auto& s : sizes) {
        engine::number_array numbers("huge");
        EXPECT_EQ(code_of([&] { engine::dim_number_array(numbers, s[0], s[1]); }), 7)
            << s[0] << " x " << s[1];
    }
    // A zero first size makes the count 0 whatever the others say.
    engine::number_array numbers("empty");
    EXPECT_EQ(code_of([&] { engine::dim_number_array(numbers, 0, 1e300); }), 0);
    // In floating point 0 times infinity is not 0 but not-a-number, so a plain product of the
    // sizes would not give the empty count expected here.
    EXPECT_EQ(code_of([&] {
                  engine::dim_number_array(numbers, 0, std::numeric_limits<double>::infinity());
              }),
              0);
}

TEST_F(ArraysTest, TheDetailNamesArrayIndexAndBounds) {
    engine::number_array board("board");
    const ProgramEnd before = program_end_of([&] { engine::number_array_at(board, 1, 1); });
    // Stops here if the access went through, as there would be no detail to look at.
    ASSERT_NE(before.code, test_support::not_ended) << "an undimensioned array was read";
    EXPECT_NE(before.detail.find("board"), std::string::npos) << before.detail;
    EXPECT_NE(before.detail.find("dimensioned"), std::string::npos) << before.detail;
    engine::dim_number_array(board, 22, 20);
    // The message must show the index as it was used, so 22.7 appears as 22. Parts of the text are
    // searched for, which leaves the wording around them free.
    const ProgramEnd end = program_end_of([&] { engine::number_array_at(board, 22.7, 3); });
    EXPECT_EQ(end.code, 9) << "column 22 was read";
    EXPECT_NE(end.detail.find("board"), std::string::npos) << end.detail;
    EXPECT_NE(end.detail.find("(22, 3)"), std::string::npos) << end.detail;
    EXPECT_NE(end.detail.find("22 x 20"), std::string::npos) << end.detail;
}

// After a reset the array is back in its first state: index 3, valid a moment before, gives code 8
// and not 9.
TEST_F(ArraysTest, ResetForgetsTheDimensioning) {
    engine::text_array texts("level_rows");
    engine::dim_text_array(texts, 20);
    engine::text_array_at(texts, 3) = "x";
    texts.reset();
    EXPECT_FALSE(texts.dimensioned());
    EXPECT_EQ(code_of([&] { engine::text_array_at(texts, 3); }), 8);
}

}  // namespace
