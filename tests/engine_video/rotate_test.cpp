// Turned pictures: quarter turns are exact pixel rotations about the kept centre,
// other angles draw the whole turned picture, and transparency leaves the frame be.
#include "engine/detail/rotate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/detail/blit.h"
#include "engine/picture.h"
#include "engine/screen.h"
#include "engine/sprites.h"
#include "fixtures.h"
#include "tests/support/made_files.h"
#include "tests/support/png_files.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr std::uint32_t ground = 0xFF123456u;  // what lies beneath

// Every pixel its own colour; (1, 0) transparent.
engine::Picture numbered(int w, int h) {
    std::vector<std::uint32_t> p;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.push_back(0xFF800000u | (y << 8) | x);
    p[1] = 0;
    return video_test::picture(w, h, p);
}

// The picture turned counter-clockwise by `quarters` right angles, pixel by pixel.
engine::Picture turned(const engine::Picture& s, int quarters) {
    int w = quarters % 2 ? s.height : s.width, h = quarters % 2 ? s.width : s.height;
    engine::Picture r = video_test::filled(w, h, 0);
    for (int v = 0; v < h; ++v)
        for (int u = 0; u < w; ++u) {
            std::uint32_t p = 0;
            switch (quarters) {
                case 0:
                    p = s.at(u, v);
                    break;
                case 1:
                    p = s.at(s.width - 1 - v, u);
                    break;
                case 2:
                    p = s.at(s.width - 1 - u, s.height - 1 - v);
                    break;
                case 3:
                    p = s.at(v, s.height - 1 - u);
                    break;
            }
            r.pixels[v * w + u] = p;
        }
    return r;
}

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // right and bottom inclusive
};

// The pixels the drawing changed, and their bounding box.
Box changed(const engine::Picture& frame, int* count = nullptr) {
    Box b;
    int n = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (frame.at(x, y) != ground) {
                ++n;
                b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
            }
    if (count) *count = n;
    return b;
}

struct Turn {
    double degrees;
    int quarters;
    int w, h;
};

class QuarterTurn : public testing::TestWithParam<Turn> {};

TEST_P(QuarterTurn, IsAnExactRotationAboutTheCentre) {
    const Turn& t = GetParam();
    engine::Picture source = numbered(t.w, t.h);
    engine::Picture frame = video_test::filled(24, 20, ground);
    const int x = 7, y = 6;
    engine::blit_rotated(frame, source, x, y, t.degrees);

    engine::Picture want = turned(source, t.quarters);
    Box box = changed(frame);
    // The turned picture's transparent pixel leaves the ground, so the box is found from
    // the opaque corners; the whole picture must be there.
    ASSERT_EQ(box.right - box.left + 1, want.width);
    ASSERT_EQ(box.bottom - box.top + 1, want.height);
    for (int v = 0; v < want.height; ++v)
        for (int u = 0; u < want.width; ++u) {
            std::uint32_t p = want.at(u, v);
            EXPECT_EQ(frame.at(box.left + u, box.top + v), p ? p : ground) << u << "," << v;
        }
    // The centres agree to within half a pixel in each direction.
    EXPECT_LE(std::fabs((box.left + want.width / 2.0) - (x + t.w / 2.0)), 0.5);
    EXPECT_LE(std::fabs((box.top + want.height / 2.0) - (y + t.h / 2.0)), 0.5);
    int count = 0;
    changed(frame, &count);
    EXPECT_EQ(count, t.w * t.h - 1);
}

std::vector<Turn> turns() {
    std::vector<Turn> t;
    for (auto [w, h] :
         {std::pair{5, 3}, std::pair{4, 3}, std::pair{6, 4}, std::pair{3, 3}, std::pair{2, 7}})
        for (auto [deg, q] :
             {std::pair{0.0, 0}, std::pair{90.0, 1}, std::pair{180.0, 2}, std::pair{270.0, 3},
              std::pair{360.0, 0}, std::pair{-90.0, 3}, std::pair{450.0, 1}, std::pair{-720.0, 0},
              std::pair{3600.0 + 180.0, 2}})
            t.push_back({deg, q, w, h});
    return t;
}

INSTANTIATE_TEST_SUITE_P(Angles, QuarterTurn, testing::ValuesIn(turns()), [](const auto& info) {
    const Turn& t = info.param;
    std::string deg = std::to_string(static_cast<long>(t.degrees));
    if (deg[0] == '-') deg = "minus" + deg.substr(1);
    return deg + "_" + std::to_string(t.w) + "x" + std::to_string(t.h);
});

TEST(QuarterTurnPlacement, NoTurnIsThePlainDrawing) {
    engine::Picture source = numbered(5, 4);
    for (double degrees : {0.0, 360.0, -360.0, -0.0}) {
        engine::Picture turned_frame = video_test::filled(16, 12, ground);
        engine::Picture plain_frame = video_test::filled(16, 12, ground);
        engine::blit_rotated(turned_frame, source, 3, 2, degrees);
        engine::blit(plain_frame, source, 3, 2);
        EXPECT_EQ(turned_frame.pixels, plain_frame.pixels) << degrees;
    }
}

// A 9 x 9 square with a colour of its own in each corner and a transparent middle.
engine::Picture cornered() {
    engine::Picture p = video_test::filled(9, 9, 0xFF808080u);
    p.pixels[0] = 0xFF0000F1;          // top-left
    p.pixels[8] = 0xFF0000F2;          // top-right
    p.pixels[8 * 9] = 0xFF0000F3;      // bottom-left
    p.pixels[8 * 9 + 8] = 0xFF0000F4;  // bottom-right
    p.pixels[4 * 9 + 4] = 0;
    return p;
}

TEST(FreeTurn, FortyFiveDegreesDrawsTheWholeTurnedPicture) {
    engine::Picture frame = video_test::filled(40, 40, ground);
    const int x = 15, y = 14;
    engine::blit_rotated(frame, cornered(), x, y, 45);
    int count = 0;
    Box box = changed(frame, &count);
    // A 9-pixel square turned by 45 degrees spans 9 * sqrt(2) = 12.7 pixels.
    EXPECT_NEAR(box.right - box.left + 1, 12.7, 1.0);
    EXPECT_NEAR(box.bottom - box.top + 1, 12.7, 1.0);
    EXPECT_NEAR((box.left + box.right + 1) / 2.0, x + 4.5, 0.5);
    EXPECT_NEAR((box.top + box.bottom + 1) / 2.0, y + 4.5, 0.5);
    EXPECT_NEAR(count, 80, 8);  // about the picture's area, less its transparent pixel
    EXPECT_EQ(frame.at(x + 4, y + 4), ground) << "the transparent middle";
    // A square turned by 45 degrees about its centre is a diamond, the same on both
    // sides of the centre: nothing of it is cut off on one side.
    for (int fy = 0; fy < 40; ++fy)
        for (int fx = 0; fx < 40; ++fx) {
            if (2 * x + 8 - fx < 0 || 2 * x + 8 - fx >= 40 || 2 * y + 8 - fy < 0 ||
                2 * y + 8 - fy >= 40)
                continue;
            bool here = frame.at(fx, fy) != ground;
            EXPECT_EQ(here, frame.at(2 * x + 8 - fx, fy) != ground) << fx << "," << fy;
            EXPECT_EQ(here, frame.at(fx, 2 * y + 8 - fy) != ground) << fx << "," << fy;
        }
    // The corners of the box lie outside the diamond: the ground stays there.
    EXPECT_EQ(frame.at(box.left, box.top), ground);
    EXPECT_EQ(frame.at(box.right, box.top), ground);
    EXPECT_EQ(frame.at(box.left, box.bottom), ground);
    EXPECT_EQ(frame.at(box.right, box.bottom), ground);

    // Counter-clockwise: the top-right corner goes to the top, the top-left to the
    // left, the bottom-left to the bottom and the bottom-right to the right.
    auto find = [&](std::uint32_t colour) {
        for (int fy = 0; fy < 40; ++fy)
            for (int fx = 0; fx < 40; ++fx)
                if (frame.at(fx, fy) == colour) return std::pair{fx, fy};
        return std::pair{-1, -1};
    };
    EXPECT_LE(find(0xFF0000F2).second, box.top + 1);     // top-right
    EXPECT_LE(find(0xFF0000F1).first, box.left + 1);     // top-left
    EXPECT_GE(find(0xFF0000F3).second, box.bottom - 1);  // bottom-left
    EXPECT_GE(find(0xFF0000F4).first, box.right - 1);    // bottom-right
}

TEST(FreeTurn, SmallAnglesStayNearThePlainPicture) {
    // Turned by one degree, every source pixel but those at the rim lands where it was.
    engine::Picture source = numbered(8, 8);
    for (double degrees : {1.0, 359.0, -1.0}) {
        engine::Picture frame = video_test::filled(30, 30, ground);
        engine::blit_rotated(frame, source, 10, 10, degrees);
        for (int y = 1; y < 7; ++y)
            for (int x = 2; x < 7; ++x)
                EXPECT_EQ(frame.at(10 + x, 10 + y), source.at(x, y)) << degrees;
    }
}

TEST(FreeTurn, ClippedAtEveryEdgeAndNonFiniteAnglesDrawNothing) {
    engine::Picture source = cornered();
    for (auto [x, y] : {std::pair{-6, 3}, std::pair{3, -6}, std::pair{7, 3}, std::pair{3, 7},
                        std::pair{-20, -20}}) {
        for (double degrees : {30.0, 90.0, 200.0}) {
            engine::Picture frame = video_test::filled(12, 12, ground);
            engine::blit_rotated(frame, source, x, y, degrees);  // ASan: nothing written outside
            int count = 0;
            changed(frame, &count);
            EXPECT_LT(count, 81);
        }
    }
    for (double degrees :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        engine::Picture frame = video_test::filled(12, 12, ground);
        engine::blit_rotated(frame, source, 1, 1, degrees);
        EXPECT_EQ(frame.pixels, video_test::filled(12, 12, ground).pixels);
    }
}

TEST(DrawSpriteRotated, DrawsTheSlotIntoTheFrame) {
    test_support::TempFolder folder;
    video_test::fresh_screen(20, 20);
    test_support::write_bytes("t.png", test_support::rgb_png(3, 2, {1, 2, 3, 4, 5, 6}, false));
    testing::internal::CaptureStdout();
    engine::load_sprite("t.png", 23);
    testing::internal::GetCapturedStdout();
    engine::draw_sprite_rotated(23, 4, 5, 90);
    // 3 x 2 turned a quarter counter-clockwise: the right column becomes the top row.
    const engine::Picture& frame = engine::frame_being_drawn();
    Box b;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (frame.at(x, y) != 0xFF000000u)
                b.left = std::min(b.left, x), b.top = std::min(b.top, y);
    EXPECT_EQ(frame.at(b.left, b.top), 0xFF000003u);
    EXPECT_EQ(frame.at(b.left + 1, b.top), 0xFF000006u);
    EXPECT_EQ(frame.at(b.left, b.top + 2), 0xFF000001u);
    EXPECT_EQ(frame.at(b.left + 1, b.top + 2), 0xFF000004u);
    // An empty slot and positions beyond reach draw nothing.
    engine::Picture before = frame;
    engine::draw_sprite_rotated(24, 4, 5, 90);
    engine::draw_sprite_rotated(23, std::numeric_limits<double>::quiet_NaN(), 5, 45);
    engine::draw_sprite_rotated(23, 4, 1e300, 45);
    EXPECT_EQ(frame.pixels, before.pixels);
}

}  // namespace
