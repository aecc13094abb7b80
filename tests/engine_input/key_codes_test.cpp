// The key codes key_down takes: a fractional code counts as the code it truncates to,
// and codes outside 0..255 stand for nothing. What each code stands for is tested
// through the keys and the controls that answer it (tests/engine_backends, KeyDownAnswers).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/input.h"

namespace {

using namespace engine;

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
