/*
 * Pins down how numbers become text and text becomes numbers, and how text is cut, joined,
 * measured and compared. The larger tests walk a table of inputs with the exact result expected,
 * and a failure prints the inputs of its row. Text is a run of bytes in which a zero byte is
 * ordinary, so rows that hold one give their length, as a bare literal would end there.
 */
#include "engine/values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::number;
using engine::text;

constexpr double inf = std::numeric_limits<double>::infinity();
// NaN compares unequal even to itself, so the tables use it as an input and expect text, zero or
// out_of_range for it.
const double nan_value = std::numeric_limits<double>::quiet_NaN();

TEST(NumberToText, WritesTenDigitsShortened) {
    struct Case {
        number value;
        const char* expected;
    };
    // Ten significant digits are kept, then trailing zeros and a zero before the point are
    // dropped: 0.1 + 0.2 rounds to 0.3000000000 and becomes .3. Small values switch to an exponent
    // between 0.0001 and 0.00001.
    const Case cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {7, "7"},
        {-7, "-7"},
        {0.5, ".5"},
        {-0.5, "-.5"},
        {100, "100"},
        {2.5, "2.5"},
        {4713, "4713"},
        {123456.789, "123456.789"},
        {0.1 + 0.2, ".3"},
        {1.0 / 3, ".3333333333"},
        {-2.0 / 3, "-.6666666667"},
        {0.0001, ".0001"},
        {9999999999, "9999999999"},
        {-9999999999, "-9999999999"},
        {1234567890.7, "1234567891"},
        {1234567890.5, "1234567890"},  // an exact half goes to the even neighbour
        // From ten digits on an exponent is written, and then nothing is cut.
        {1e10, "1.000000000e+10"},
        {12345678901, "1.234567890e+10"},
        {-1e10, "-1.000000000e+10"},
        {0.00001, "1.000000000e-05"},
        {1e300, "1.000000000e+300"},
        {1e-300, "1.000000000e-300"},
        {inf, "inf"},
        {-inf, "-inf"},
        {nan_value, "nan"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::number_to_text(c.value), c.expected) << "value " << c.value;
        // At 17 characters this is longer than the longest expected result, so a leftover tail or
        // an append would show.
        text target = "some earlier text";
        engine::text_assign_number(target, c.value);
        EXPECT_EQ(target, c.expected) << "assigned value " << c.value;
    }
}

TEST(NumberToText, WholeNumbersRoundTripThroughText) {
    // The save file relies on this for every whole number below 10^10.
    const number values[] = {1, -1, 99, 101, 4714, -4713, 1e9 + 7, 9876543210, -9876543210};
    for (number v : values) {
        const text t = engine::number_to_text(v);
        // A point or an exponent here would mean that the text may have lost digits.
        EXPECT_EQ(t.find_first_not_of("-0123456789"), text::npos) << t;
        EXPECT_EQ(engine::text_to_number(t), v) << t;
    }
}

TEST(FormatNumber, RightAlignsWithTheGivenDecimals) {
    struct Case {
        number width, decimals, value;
        const char* expected;
    };
    // In the row with 6.9 and 2.9, the width is 6 and 3.14 takes four places, so two spaces lead.
    // A NaN width or decimals counts as zero, while a NaN or infinite value is padded like a
    // number.
    const Case cases[] = {
        {6, 0, 4817, "  4817"},
        {6, 0, 0, "     0"},
        {6, 0, 3.5, "     4"},
        {6, 0, 2.5, "     2"},  // halves go to the even neighbour
        {6, 0, -12, "   -12"},
        {2, 0, 12345, "12345"},  // a value wider than the field is not cut
        {1, 0, -12345, "-12345"},
        {0, 3, 1.5, "1.500"},
        {6.9, 2.9, 3.14159, "  3.14"},  // both truncated toward zero
        {-5, 0, 3, "3    "},            // "%-5.0f": a negative width aligns left
        {-2.5, 1, 7, "7.0"},
        {8, -2, 7.6, "       8"},  // negative decimals count as none
        {nan_value, nan_value, 5, "5"},
        {4, 0, nan_value, " nan"},
        {5, 1, -inf, " -inf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::format_number(c.width, c.decimals, c.value), c.expected)
            << c.width << " " << c.decimals << " " << c.value;
}

TEST(FormatNumber, AbsurdWidthsAndDecimalsStayBounded) {
    // The width is held to 4096 on either side: here 4095 spaces and the digit, below the digit
    // first.
    const text wide = engine::format_number(1e12, 0, 1);
    EXPECT_EQ(wide.size(), 4096u);
    EXPECT_EQ(wide.back(), '1');
    EXPECT_EQ(wide.find_first_not_of(' '), wide.size() - 1);

    const text left = engine::format_number(-1e300, 0, 1);
    EXPECT_EQ(left.size(), 4096u);
    EXPECT_EQ(left.front(), '1');

    const text fine = engine::format_number(0, inf, 1);
    EXPECT_EQ(fine.size(), 2u + 4096u);
    EXPECT_EQ(fine.substr(0, 3), "1.0");

    // The bound is on padding and decimals, not on the value: 1e308 has 309 digits before the
    // point and keeps them.
    EXPECT_EQ(engine::format_number(0, 0, 1e308).size(), 309u);
}

TEST(TextToNumber, ReadsOnlyTheLeadingDecimalNumber) {
    struct Case {
        const char* source;
        number expected;
    };
    // Reading skips leading white space and stops at the first character that does not fit, so
    // 0x10 gives the 0 before the x. An exponent without digits is left out, as in 1e+, and one
    // too large gives infinity.
    const Case cases[] = {
        {"  12abc", 12}, {"-3.5e2", -350}, {"NO_DATA", 0}, {"inf", 0},       {"-infinity", 0},
        {"nan", 0},      {"0x10", 0},      {".5", 0.5},    {"", 0},          {"+7", 7},
        {"\t\n 42", 42}, {"5.", 5},        {"-", 0},       {"+.", 0},        {".e5", 0},
        {"1e", 1},       {"1e+", 1},       {"2E3x", 2000}, {"4713\r", 4713}, {"12 34", 12},
        {"007", 7},      {"1e400", inf},   {"-0", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::text_to_number(c.source), c.expected) << '"' << c.source << '"';
    // The zero byte ends the number, so the 9 after it does not make it 39.
    EXPECT_EQ(engine::text_to_number(text("3\0"
                                          "9",
                                          3)),
              3);
}

TEST(TextMid, CutsAtTheEndsOfTheSource) {
    struct Case {
        const char* source;
        number start, count;
        const char* expected;
    };
    // Start counts from 0, and both numbers are truncated: 1.9 and 2.9 take two bytes from index
    // 1, bc. A start before the text gives nothing, even where the count would reach into it.
    const Case cases[] = {
        {"abcdef", 0, 3, "abc"},        {"abcdef", 4, 10, "ef"},      {"abcdef", 5, 1, "f"},
        {"abcdef", 6, 1, ""},           {"abcdef", -1, 2, ""},        {"abcdef", 2, 0, ""},
        {"abcdef", 2, -1, ""},          {"abcdef", 2, 0.5, ""},       {"abcdef", 1.9, 2.9, "bc"},
        {"abcdef", 0, 1e300, "abcdef"}, {"abcdef", 0, inf, "abcdef"}, {"abcdef", nan_value, 1, ""},
        {"abcdef", 0, nan_value, ""},   {"abcdef", 1e300, 1, ""},     {"", 0, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::text_mid(c.source, c.start, c.count), c.expected)
            << c.source << " " << c.start << " " << c.count;
}

TEST(TextCompare, ByteForByteAndByLength) {
    struct Case {
        text a, b;
        number differs;
    };
    const Case cases[] = {
        {"7", "7", 0},
        {"7", "7 ", 1},
        {"07", "7", 1},
        {"", "", 0},
        {"a", "A", 1},
        {"~", "~", 0},
        {"7\r", "7", 1},
        {text("a\0b", 3), text("a\0c", 3), 1},
        {text("a\0b", 3), "a", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::text_differs(c.a, c.b), c.differs) << c.a << "|" << c.b;
        // Swapped as well, so that the longer text stands on either side.
        EXPECT_EQ(engine::text_differs(c.b, c.a), c.differs) << c.b << "|" << c.a;
    }
    EXPECT_EQ(engine::text_differs_literal("~", "~"), 0);
    EXPECT_EQ(engine::text_differs_literal("~ ", "~"), 1);
    EXPECT_EQ(engine::text_differs_literal(text("~\0", 2), "~"), 1);
}

TEST(TextLength, CountsBytes) {
    EXPECT_EQ(engine::text_length(""), 0);
    EXPECT_EQ(engine::text_length("abc"), 3);
    EXPECT_EQ(engine::text_length(text("a\0b", 3)), 3);
    // One accented letter in UTF-8, but two bytes.
    EXPECT_EQ(engine::text_length("\xc3\xa8"), 2);
}

TEST(Concat, JoinsLiteralAndValue) {
    EXPECT_EQ(engine::concat_literal_number("Level ", 7), "Level 7");
    EXPECT_EQ(engine::concat_literal_number("", 0.5), ".5");
    EXPECT_EQ(engine::concat_literal_number("x=", -1e10), "x=-1.000000000e+10");
    EXPECT_EQ(engine::concat_literal_text("[", "sezione"), "[sezione");
    EXPECT_EQ(engine::concat_literal_text("", ""), "");
}

TEST(TruncateIndex, TowardZeroAndRefusesWhatIsNoIndex) {
    struct Case {
        number value;
        std::int64_t expected;
    };
    // Truncation moves toward zero, so -0.5 is index 0 and not -1. NaN, the infinities and values
    // too large for 64 bits share one answer, out_of_range.
    const Case cases[] = {
        {3.9, 3},
        {-3.9, -3},
        {-0.5, 0},
        {0, 0},
        {21, 21},
        {1e15, 1000000000000000},
        {nan_value, engine::out_of_range},
        {inf, engine::out_of_range},
        {-inf, engine::out_of_range},
        {1e300, engine::out_of_range},
        {-1e300, engine::out_of_range},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::truncate_index(c.value), c.expected) << c.value;
}

}  // namespace
