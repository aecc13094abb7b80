#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "engine/input.h"

namespace {

using namespace engine;

// The console's scan-code table, written out as the console documents it.
const std::map<int, ControlSet>& mapped_codes() {
    static const std::map<int, ControlSet> table = {
        {30, control_a},         {32, control_b},
        {31, control_x},         {17, control_y},
        {28, control_start},     {15, control_select},
        {200, control_up},       {208, control_down},
        {203, control_left},     {205, control_right},
        {44, control_a},         {45, control_b},
        {29, control_x},         {58, control_y},
        {42, control_l},         {54, control_r},
        {57, control_click},     {201, control_vol_up},
        {209, control_vol_down}, {1, control_vol_up | control_vol_down},
    };
    return table;
}

TEST(KeyMapping, EveryCodeFrom0To255) {
    for (int code = 0; code < 256; ++code) {
        auto it = mapped_codes().find(code);
        ControlSet expected = it == mapped_codes().end() ? 0 : it->second;
        EXPECT_EQ(controls_for_code(code), expected) << "code " << code;
    }
}

struct OddCode {
    double code;
    ControlSet expected;
};

void PrintTo(const OddCode& c, std::ostream* os) {
    *os << "code " << c.code;
}

class KeyMappingOdd : public testing::TestWithParam<OddCode> {};

TEST_P(KeyMappingOdd, TruncatedTowardZeroOrNothing) {
    EXPECT_EQ(controls_for_code(GetParam().code), GetParam().expected) << GetParam().code;
}

INSTANTIATE_TEST_SUITE_P(
    Codes, KeyMappingOdd,
    testing::Values(OddCode{30.9, control_a}, OddCode{200.5, control_up},
                    OddCode{1.99, control_vol_up | control_vol_down},
                    OddCode{-0.5, 0},  // truncates to 0, which stands for nothing
                    OddCode{-30, 0}, OddCode{-200.5, 0}, OddCode{255.9, 0}, OddCode{256, 0},
                    OddCode{256 + 30, 0}, OddCode{1e300, 0}, OddCode{-1e300, 0},
                    OddCode{std::numeric_limits<double>::infinity(), 0}, OddCode{std::nan(""), 0}));

}  // namespace
