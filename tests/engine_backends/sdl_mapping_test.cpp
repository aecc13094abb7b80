// The SDL backend's pure parts: where the scaled frame goes, what a changed frame redraws,
// and the gamepad stick.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/sdl_backend.h"

namespace {

using namespace engine;

// The braces of expected fill x, y, width, height and factor in that order, so {20, 40, 960, 720,
// 3} is a 960x720 picture at 3x whose top-left lies at (20, 40).
struct ViewCase {
    int out_w, out_h, frame_w, frame_h;
    Viewport expected;
};

// gtest finds this overload by the argument's type, so it has to stay in the type's namespace;
// without it a failing case would be printed as raw bytes.
void PrintTo(const ViewCase& c, std::ostream* os) {
    *os << c.out_w << "x" << c.out_h << " for " << c.frame_w << "x" << c.frame_h;
}

class WholeScale : public testing::TestWithParam<ViewCase> {};

// For 1000x800 and a 320x240 frame, both 1000 / 320 and 800 / 240 give 3 whole times. The picture
// is then 960x720, and half of the 40 and 80 pixels left over gives the corner (20, 40).
TEST_P(WholeScale, LargestWholeFactorCentred) {
    const ViewCase& c = GetParam();
    Viewport v = whole_scale_viewport(c.out_w, c.out_h, c.frame_w, c.frame_h);
    EXPECT_EQ(v.factor, c.expected.factor);
    EXPECT_EQ(v.x, c.expected.x);
    EXPECT_EQ(v.y, c.expected.y);
    EXPECT_EQ(v.width, c.expected.width);
    EXPECT_EQ(v.height, c.expected.height);
}

// The smaller of the two factors wins: 959 / 320 is 2 although 720 / 240 is 3, and the odd
// remainder of 319 puts x at 159. In the 200x100 window the factor stays at 1 instead of falling
// to 0, so the corner is negative: (200 - 320) / 2 is -60.
INSTANTIATE_TEST_SUITE_P(
    Windows, WholeScale,
    testing::Values(ViewCase{960, 720, 320, 240, {0, 0, 960, 720, 3}},
                    ViewCase{1000, 800, 320, 240, {20, 40, 960, 720, 3}},
                    ViewCase{959, 720, 320, 240, {159, 120, 640, 480, 2}},  // width decides
                    ViewCase{1920, 500, 320, 240, {640, 10, 640, 480, 2}},  // height decides
                    ViewCase{1280, 960, 320, 240, {0, 0, 1280, 960, 4}},
                    ViewCase{320, 240, 320, 240, {0, 0, 320, 240, 1}},
                    // Too small for the frame: it is shown at 1x, cut at the edges.
                    ViewCase{200, 100, 320, 240, {-60, -70, 320, 240, 1}},
                    ViewCase{1920, 1440, 640, 480, {0, 0, 1920, 1440, 3}}));

// Positive y means down, and expected is a set of control bits in which 0 stands for no direction.
struct StickCase {
    int x, y;
    ControlSet expected;
};

void PrintTo(const StickCase& c, std::ostream* os) {
    *os << c.x << "," << c.y;
}

class Stick : public testing::TestWithParam<StickCase> {};

TEST_P(Stick, DeadZoneAndDiagonals) {
    EXPECT_EQ(stick_controls(GetParam().x, GetParam().y), GetParam().expected)
        << GetParam().x << "," << GetParam().y;
}

// The axes are judged apart: 7000 is still at rest and 20000 counts, so (20000, 3000) is right
// alone. Both ends of the 16-bit range are here because -32768 has no positive counterpart to
// negate to.
INSTANTIATE_TEST_SUITE_P(Positions, Stick,
                         testing::Values(StickCase{0, 0, 0}, StickCase{7000, -7000, 0},
                                         StickCase{32767, 0, control_right},
                                         StickCase{-32768, 0, control_left},
                                         StickCase{0, -32768, control_up},
                                         StickCase{0, 32767, control_down},
                                         StickCase{-20000, -20000, control_up | control_left},
                                         StickCase{20000, 20000, control_down | control_right},
                                         StickCase{20000, 3000, control_right}));

// The part of the frame that presenting a changed frame redraws: the box around every
// pixel that differs, wherever those pixels lie.
TEST(ChangedRect, TheBoxAroundEveryChangedPixel) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> changed;
        FrameRect expected;
    };
    // For two far apart, x runs from 2 to 8 and y from 1 to 5, both ends included, which makes the
    // box 7 wide and 5 high. In the last case the first and last changed rows are narrower than
    // the middle one, so looking at those two alone would miss columns 0 and 9.
    const Case cases[] = {
        {"nothing", {}, {0, 0, 0, 0}},
        {"the top-left pixel", {{0, 0}}, {0, 0, 1, 1}},
        {"the bottom-right pixel", {{9, 6}}, {9, 6, 1, 1}},
        {"two far apart", {{8, 1}, {2, 5}}, {2, 1, 7, 5}},
        {"a column", {{4, 0}, {4, 3}, {4, 6}}, {4, 0, 1, 7}},
        {"the widest in a middle row", {{3, 2}, {0, 3}, {9, 3}, {5, 4}}, {0, 2, 10, 3}},
    };
    Picture shown;
    shown.width = 10;
    shown.height = 7;
    shown.pixels.assign(70, 0xFF102030u);
    for (const Case& c : cases) {
        Picture next = shown;
        // Flipping the lowest bit is the smallest change a pixel can have. A pixel listed twice
        // would flip back and count as unchanged.
        for (auto [x, y] : c.changed) next.pixels[static_cast<std::size_t>(y) * 10 + x] ^= 1;
        const FrameRect r = changed_rect(shown, next);
        EXPECT_EQ(r.empty(), c.changed.empty()) << c.what;
        // With no change just emptiness is promised, so the box's position is left untested.
        if (c.changed.empty()) continue;
        EXPECT_EQ(r.x, c.expected.x) << c.what;
        EXPECT_EQ(r.y, c.expected.y) << c.what;
        EXPECT_EQ(r.width, c.expected.width) << c.what;
        EXPECT_EQ(r.height, c.expected.height) << c.what;
    }
}

}  // namespace
