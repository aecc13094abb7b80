// The committed pictures, loaded the way the game loads them, keep the sizes and the
// transparency that the game's drawing relies on, and leave room for its texts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "art_support.h"
#include "engine/detail/glyphs.h"
#include "engine/picture.h"
#include "engine/sprites.h"
#include "tests/support/pixels.h"

namespace {

using art_test::PrintedText;
using engine::Picture;

bool opaque(std::uint32_t p) {
    return (p >> 24) != 0;
}

constexpr int scratch_slot = 200;

// The picture as load_sprite leaves it in a sprite slot: transparent pixels have alpha 0.
Picture load(const std::string& name) {
    engine::load_sprite(art_test::committed(name).string(), scratch_slot);
    const Picture* p = engine::sprite_picture(scratch_slot);
    return p ? *p : Picture{};
}

bool all_opaque(const Picture& p) {
    for (std::uint32_t px : p.pixels)
        if (!opaque(px)) return false;
    return true;
}

enum class Kind { tile, sprite, panel, background };

struct Expected {
    const char* name;
    Kind kind;
    int width, height;  // exact for tiles, panels and backgrounds; the most for sprites
};

const Expected pictures[] = {
    {"grafica/muro13.png", Kind::tile, 13, 13},
    {"grafica/soldobase3.png", Kind::tile, 13, 13},
    {"grafica/soldoe.png", Kind::sprite, 13, 13},
    {"grafica/omino13.png", Kind::sprite, 13, 13},
    // The buttons turn inside the 64 x 64 squares the title keeps free for them.
    {"grafica/tastob.png", Kind::sprite, 64, 64},
    {"grafica/tastoa.png", Kind::sprite, 64, 64},
    {"grafica/pannello.png", Kind::panel, 61, 240},
    {"grafica/titolo.png", Kind::background, 320, 240},
    {"grafica/pelmsplash.png", Kind::background, 320, 240},
};

class EveryPicture : public testing::TestWithParam<Expected> {};

}  // namespace

TEST_P(EveryPicture, HasItsSizeAndTransparencyRule) {
    const Expected& e = GetParam();
    const Picture p = load(e.name);
    ASSERT_FALSE(p.empty()) << e.name << " does not load";
    if (e.kind == Kind::sprite) {
        EXPECT_LE(p.width, e.width);
        EXPECT_LE(p.height, e.height);
        // Transparent all round the figure: every corner, and some of every edge.
        for (auto [x, y] :
             {std::pair{0, 0}, {p.width - 1, 0}, {0, p.height - 1}, {p.width - 1, p.height - 1}})
            EXPECT_FALSE(opaque(p.at(x, y))) << "corner (" << x << ", " << y << ")";
        int drawn = 0;
        for (std::uint32_t px : p.pixels) drawn += opaque(px);
        EXPECT_GT(drawn, p.width * p.height / 3) << "too little of the picture is drawn";
    } else {
        EXPECT_EQ(p.width, e.width);
        EXPECT_EQ(p.height, e.height);
        EXPECT_TRUE(all_opaque(p)) << "a transparent pixel would show what lies beneath";
    }
}

INSTANTIATE_TEST_SUITE_P(Grafica, EveryPicture, testing::ValuesIn(pictures),
                         [](const testing::TestParamInfo<Expected>& info) {
                             std::string n = info.param.name + 8;  // past "grafica/"
                             return n.substr(0, n.find('.'));
                         });

// A turning button never reaches past the circle inside its picture, so no turn
// shows more of it than the upright button, and the two never meet.
TEST(Buttons, StayInsideTheirCircleAndClearOfEachOther) {
    for (const char* name : {"grafica/tastob.png", "grafica/tastoa.png"}) {
        SCOPED_TRACE(name);
        const Picture p = load(name);
        ASSERT_FALSE(p.empty());
        const double cx = (p.width - 1) / 2.0, cy = (p.height - 1) / 2.0;
        const double radius = std::min(p.width, p.height) / 2.0;
        double farthest = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (opaque(p.at(x, y))) farthest = std::max(farthest, std::hypot(x - cx, y - cy));
        EXPECT_LE(farthest, radius);
        // B at x 87 and A at x 169: the turned discs must not overlap.
        EXPECT_LT(87 + cx + farthest, 169 + cx - farthest);
    }
}

TEST(Tiles, ABaseStandsOutFromTheBlackFloor) {
    const Picture base = load("grafica/soldobase3.png");
    ASSERT_EQ(base.width, 13);
    int bright = 0;
    for (std::uint32_t px : base.pixels) bright += test_support::luminance(px) >= 80;
    EXPECT_GE(bright, 13 * 13 / 5);
}

// A coin standing on a base must look placed: enough of the base's bright rim stays in
// sight around it.
TEST(Tiles, ACoinOnABaseLeavesTheBaseRimInSight) {
    const Picture base = load("grafica/soldobase3.png");
    const Picture coin = load("grafica/soldoe.png");
    ASSERT_EQ(base.width, 13);
    ASSERT_FALSE(coin.empty());
    int rim = 0;
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x) {
            const bool covered = x < coin.width && y < coin.height && opaque(coin.at(x, y));
            if (!covered && test_support::luminance(base.at(x, y)) >= 80) ++rim;
        }
    EXPECT_GE(rim, 24);
}

TEST(Tiles, TheLittleManLeavesTheBaseInSightAroundHim) {
    const Picture man = load("grafica/omino13.png");
    ASSERT_FALSE(man.empty());
    int clear = 0;
    for (std::uint32_t px : man.pixels) clear += !opaque(px);
    EXPECT_GE(clear, 13 * 13 / 4);
}

namespace {

// A panel and the texts the game prints on it, in screen pixels.
struct PanelTexts {
    const char* name;
    int x, y;
    std::vector<PrintedText> texts;
};

const PanelTexts panels[] = {
    {"grafica/pannello.png",
     259,
     0,
     {{261, 50, " Level "},
      {273, 66, "100"},
      {261, 86, " Steps "},
      {270, 102, "9999"},
      {261, 122, " Score "},
      {270, 138, "99999"},
      {270, 138, "-9999"}}},
    {"grafica/paninfo.png",
     40,
     26,
     {{45, 30, "        Game Controls"},
      {45, 55, "   X  :save current level"},
      {45, 70, "   Y  :load level        "},
      {45, 85, "   B  :undo last step"},
      {45, 100, "Select:repeat current level"},
      {45, 115, "Start :exit to main menu"},
      {47, 150, "      press B to play"}}},
    {"grafica/livello.png",
     40,
     50,
     {{45, 54, "      Congratulations!      "},
      {45, 65, " You passed the level n. 99"},
      {45, 85, "      Points: 999999"},
      {45, 100, "      Bonus :    999"},
      {45, 100, "    Bonus : none "},
      {45, 115, "  End Level :    100"},
      {45, 115, " End Level:    100"},
      {45, 130, "       Score: 999999"},
      {44, 165, "   Press B for next level"}}},
};

class PanelText : public testing::TestWithParam<PanelTexts> {};

}  // namespace

// Under every character the game prints on a panel, the panel is opaque and darker
// than the font's ink, so the text stands on the panel and reads.
TEST_P(PanelText, EveryCharacterStandsOnTheDarkPanel) {
    const PanelTexts& panel = GetParam();
    const Picture p = load(panel.name);
    ASSERT_FALSE(p.empty());
    EXPECT_LE(panel.x + p.width, 320);
    EXPECT_LE(panel.y + p.height, 240);
    using engine::glyphs::cell_height;
    using engine::glyphs::cell_width;
    for (const PrintedText& t : panel.texts)
        for (std::size_t i = 0; i < t.text.size(); ++i) {
            const unsigned char ch = static_cast<unsigned char>(t.text[i]);
            if (!engine::glyphs::has_glyph(ch)) continue;
            std::uint32_t cell[cell_height][cell_width];
            engine::glyphs::render_glyph(ch, cell);
            const int left = t.x + static_cast<int>(i) * cell_width - panel.x;
            const int top = t.y - panel.y;
            for (int y = 0; y < cell_height; ++y)
                for (int x = 0; x < cell_width; ++x) {
                    const int px = left + x, py = top + y;
                    ASSERT_TRUE(px >= 0 && py >= 0 && px < p.width && py < p.height)
                        << "'" << t.text << "' leaves the panel at character " << i;
                    const std::uint32_t under = p.at(px, py);
                    ASSERT_TRUE(opaque(under)) << "'" << t.text << "' character " << i;
                    if (!opaque(cell[y][x]) || test_support::luminance(cell[y][x]) < 150) continue;
                    EXPECT_LE(test_support::luminance(under),
                              test_support::luminance(cell[y][x]) - 60)
                        << "'" << t.text << "' character " << i << " at (" << px << ", " << py
                        << ") is hard to read";
                }
        }
}

INSTANTIATE_TEST_SUITE_P(Grafica, PanelText, testing::ValuesIn(panels),
                         [](const testing::TestParamInfo<PanelTexts>& info) {
                             std::string n = info.param.name + 8;
                             return n.substr(0, n.find('.'));
                         });
