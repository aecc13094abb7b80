// Fonts: a BMP of 16 x 16 glyph cells, the built-in font, printing with clipping,
// and fonts that cannot be loaded.
#include "engine/fonts.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/detail/glyphs.h"
#include "engine/picture.h"
#include "engine/screen.h"
#include "fixtures.h"
#include "tests/support/made_files.h"
#include "tests/support/png_files.h"
#include "tests/support/temp_folder.h"

using test_support::Bytes;

namespace {

// The colours given to the BMP carry no alpha, while frame pixels are opaque. The checks therefore
// OR a font colour with this value before comparing.
constexpr std::uint32_t black = 0xFF000000u;
constexpr std::uint32_t key = 0xFF0080u;

// A font of 3 x 4 cells: glyph c has its code in the blue of pixel (0, 0), white at
// (2, 3) and the transparent colour everywhere else.
constexpr int cw = 3, ch = 4;
// Codes up to 255 fit in the blue byte and leave red alone: 'A', code 0x41, gives 0x400041.
std::uint32_t marker(int code) {
    return 0x400000u | static_cast<std::uint32_t>(code);
}
Bytes test_font() {
    return test_support::bmp_bytes(16 * cw, 16 * ch, [](int x, int y) -> std::uint32_t {
        // Splits a sheet position into a cell, numbered row by row with 16 to a row, and a place
        // inside that cell. For (3, 16) the code is 4 * 16 + 1 = 65, with u and v both 0, so this
        // pixel is the marker of 'A'.
        int code = (y / ch) * 16 + x / cw, u = x % cw, v = y % ch;
        if (u == 0 && v == 0) return marker(code);
        if (u == 2 && v == 3) return 0xFFFFFF;
        return key;
    });
}

// The built-in glyph of `code` as drawn on black.
std::uint32_t builtin_pixel(unsigned char code, int u, int v) {
    std::uint32_t cell[engine::glyphs::cell_height][engine::glyphs::cell_width];
    engine::glyphs::render_glyph(code, cell);
    // A glyph pixel with alpha 0 leaves the black background. Any other is expected fully opaque,
    // whatever its alpha was.
    return (cell[v][u] >> 24) ? (cell[v][u] | black) : black;
}

// True when the frame holds the built-in glyph of `code` with its top-left at (x, y).
bool shows_builtin(unsigned char code, int x, int y) {
    // Background pixels are compared as well as ink, so ink left over from another glyph in the
    // same cell gives false.
    const engine::Picture& f = engine::frame_being_drawn();
    for (int v = 0; v < engine::glyphs::cell_height; ++v)
        for (int u = 0; u < engine::glyphs::cell_width; ++u)
            if (f.at(x + u, y + v) != builtin_pixel(code, u, v)) return false;
    return true;
}

class Fonts : public testing::Test {
  protected:
    // The font is only written here, not loaded. Until a test calls load, printing uses the
    // built-in font.
    void SetUp() override {
        video_test::fresh_screen(64, 16);
        test_support::write_bytes("font.bmp", test_font());
    }
    // Gives back what the load printed: nothing on success, or the message about the failure.
    std::string load(const char* name, double slot) {
        testing::internal::CaptureStdout();
        engine::load_font(name, slot);
        return testing::internal::GetCapturedStdout();
    }
    test_support::TempFolder folder_;
};

TEST_F(Fonts, PrintsEachCharacterOneCellWidthFurther) {
    EXPECT_EQ(load("font.bmp", 2), "");
    // The length is given because the text holds a zero byte, at which a plain literal would end
    // after 'A'. The 0xFF byte is negative where char is signed, and must still select glyph 255.
    engine::print_text(std::string("A\0\xFFz", 4), 10, 5);
    const engine::Picture& f = engine::frame_being_drawn();
    const int codes[] = {'A', 0, 255, 'z'};
    for (int k = 0; k < 4; ++k) {
        // The four glyphs start at columns 10, 13, 16 and 19. Column 22 would begin a fifth and is
        // checked to be black after the loop.
        int x = 10 + k * cw;
        EXPECT_EQ(f.at(x, 5), marker(codes[k]) | black) << k;
        EXPECT_EQ(f.at(x + 2, 5 + 3), 0xFFFFFFFFu) << k;
        // The transparent colour is not drawn.
        EXPECT_EQ(f.at(x + 1, 5), black) << k;
        EXPECT_EQ(f.at(x + 1, 5 + 3), black) << k;
    }
    EXPECT_EQ(f.at(10 + 4 * cw, 5), black);
}

TEST_F(Fonts, EveryByteHasItsGlyph) {
    // A frame of 768 x 4 holds all 256 glyphs in one row without clipping. It has to come before
    // the load, since the reset puts the built-in font back.
    video_test::fresh_screen(16 * 16 * cw, ch);
    load("font.bmp", 1);
    std::string all;
    for (int c = 0; c < 256; ++c) all.push_back(static_cast<char>(c));
    engine::print_text(all, 0, 0);
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(engine::frame_being_drawn().at(c * cw, 0), marker(c) | black) << c;
}

TEST_F(Fonts, ClippedAtEveryEdge) {
    load("font.bmp", 1);
    struct Case {
        double x, y;
        int visible_marker_x, visible_marker_y;  // where glyph 'B' (the second) puts its marker
    };
    // At x = -3 the 'A' is wholly outside and 'B' starts at 0; at (58, 12) 'B' fills the last
    // three columns and four rows exactly. At y = -3 only the bottom row of the glyphs shows, and
    // at y = 15 only the top row. The last case truncates to (-3, 2), where rounding down would
    // give -4.
    for (Case c : {Case{-3, 0, 0, 0}, Case{58, 12, 61, 12}, Case{0, -3, 3, -3}, Case{0, 15, 3, 15},
                   Case{-3.9, 2.9, 0, 2}}) {
        engine::clear_background_picture();  // a black frame, the font kept
        engine::print_text("AB", c.x, c.y);  // ASan: nothing outside the frame is touched
        const engine::Picture& f = engine::frame_being_drawn();
        // Skipped when the marker is above the frame, as at y = -3. The white pixel at the glyph's
        // bottom is then the one that shows.
        if (c.visible_marker_y >= 0) {
            EXPECT_EQ(f.at(c.visible_marker_x, c.visible_marker_y), marker('B') | black)
                << c.x << "," << c.y;
        }
        // Skipped when the white pixel falls below the frame: at y = 15 it would be on row 18 of a
        // frame with 16 rows.
        if (c.visible_marker_y + 3 < 16) {
            EXPECT_EQ(f.at(c.visible_marker_x + 2, c.visible_marker_y + 3), 0xFFFFFFFFu)
                << c.x << "," << c.y;
        }
    }
    engine::clear_background_picture();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 64 and 16 are the first column and row past the frame. A thousand glyphs cover only 3000
    // pixels, so a text starting at -1e12 never reaches the frame, however far it runs to the
    // right.
    for (auto [x, y] : {std::pair{nan, 0.0}, std::pair{0.0, nan}, std::pair{1e300, 0.0},
                        std::pair{-1e12, 0.0}, std::pair{64.0, 0.0}, std::pair{0.0, 16.0}})
        engine::print_text(std::string(1000, 'A'), x, y);
    for (std::uint32_t p : engine::frame_being_drawn().pixels) ASSERT_EQ(p, black);
}

TEST_F(Fonts, TheBuiltInFontIsInEverySlotAtStart) {
    // Slot 1 is current at start; every other slot holds the built-in font too.
    engine::print_text("Ag", 0, 0);
    EXPECT_TRUE(shows_builtin('A', 0, 0));
    EXPECT_TRUE(shows_builtin('g', engine::glyphs::cell_width, 0));
    // The two ends of the slot range. Each round starts from a reset, so neither depends on a font
    // chosen before.
    for (double slot : {0.0, 7.0}) {
        video_test::fresh_screen(64, 16);
        engine::select_font(slot);
        engine::print_text("#", 20, 3);
        EXPECT_TRUE(shows_builtin('#', 20, 3)) << slot;
    }
}

TEST_F(Fonts, LoadMakesTheSlotCurrentAndSelectSwitches) {
    load("font.bmp", 3);
    engine::print_text("A", 0, 0);
    EXPECT_EQ(engine::frame_being_drawn().at(0, 0), marker('A') | black);
    engine::select_font(1);
    engine::print_text("A", 20, 0);
    EXPECT_TRUE(shows_builtin('A', 20, 0));
    // Truncates to slot 3. The font loaded there has survived the switch to slot 1 and back.
    engine::select_font(3.7);
    engine::print_text("A", 40, 0);
    EXPECT_EQ(engine::frame_being_drawn().at(40, 0), marker('A') | black);
    // Slots outside the range change nothing.
    engine::select_font(8);
    engine::select_font(-1);
    load("font.bmp", 8);
    // The reset puts the built-in font back in slot 1, so the glyph found below shows that the
    // load into slot NaN changed neither that slot nor the current one.
    video_test::fresh_screen(64, 16);
    engine::select_font(1);
    engine::load_font("font.bmp", std::numeric_limits<double>::quiet_NaN());
    engine::print_text("A", 0, 0);
    EXPECT_TRUE(shows_builtin('A', 0, 0));
}

// A BMP header with its width and height replaced.
Bytes with_header_size(Bytes b, std::int32_t w, std::int32_t h) {
    // A BMP keeps its width at byte 18 and its height at byte 22, each in four bytes with the
    // lowest first: 160000, or 0x27100, is stored as 00 71 02 00. The unsigned cast gives negative
    // sizes their two's complement bytes, so -64 becomes C0 FF FF FF.
    for (int i = 0; i < 4; ++i) {
        b[18 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(w) >> (8 * i));
        b[22 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(h) >> (8 * i));
    }
    return b;
}

struct BrokenFont {
    const char* name;
    std::function<void()> make;  // writes "bad.bmp", or nothing
};

class BrokenFontTest : public Fonts, public testing::WithParamInterface<BrokenFont> {};

TEST_P(BrokenFontTest, LeavesTheBuiltInFontInTheSlot) {
    load("font.bmp", 1);  // a loaded font first: the failure must put the built-in one back
    GetParam().make();
    std::string output = load("bad.bmp", 1);
    EXPECT_NE(output.find("bad.bmp"), std::string::npos) << output;
    EXPECT_EQ(output.back(), '\n');
    engine::print_text("AB", 4, 2);
    EXPECT_TRUE(shows_builtin('A', 4, 2));
    EXPECT_TRUE(shows_builtin('B', 4 + engine::glyphs::cell_width, 2));
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenFontTest,
    testing::Values(
        BrokenFont{"missing", [] {}},
        BrokenFont{"zero_bytes", [] { test_support::write_bytes("bad.bmp", {}); }},
        BrokenFont{"truncated",
                   [] {
                       Bytes b = test_font();
                       // The header still promises 64 rows, but the file ends long before the last
                       // of them.
                       b.resize(b.size() / 2);
                       test_support::write_bytes("bad.bmp", b);
                   }},
        BrokenFont{"header_only",
                   [] {
                       Bytes b = test_font();
                       // Keeps the width and height, in bytes 18 to 25, and ends before the header
                       // does.
                       b.resize(30);
                       test_support::write_bytes("bad.bmp", b);
                   }},
        BrokenFont{"not_a_bmp",
                   [] {
                       // The size would suit a font of 3 x 4 cells, so only the format is wrong.
                       test_support::write_bytes(
                           "bad.bmp", test_support::rgb_png(
                                          48, 64, std::vector<std::uint32_t>(48 * 64), false));
                   }},
        BrokenFont{"width_not_16_cells",
                   [] {
                       // 51 does not divide by 16, while the height of 64 does.
                       test_support::write_bytes(
                           "bad.bmp",
                           test_support::bmp_bytes(17 * 3, 16 * 4, [](int, int) { return 0u; }));
                   }},
        BrokenFont{"height_not_16_cells",
                   [] {
                       test_support::write_bytes(
                           "bad.bmp",
                           test_support::bmp_bytes(16 * 3, 15, [](int, int) { return 0u; }));
                   }},
        BrokenFont{"too_small_for_cells",
                   [] {
                       // Divided by 16, a side of 8 would give cells of zero pixels.
                       test_support::write_bytes(
                           "bad.bmp", test_support::bmp_bytes(8, 8, [](int, int) { return 0u; }));
                   }},
        BrokenFont{"claims_huge",
                   [] {
                       // Both sides divide by 16, so the cell rule alone lets them through. At
                       // three bytes a pixel the picture would need 76.8 billion bytes, too many
                       // for 32-bit arithmetic and far more than the file holds.
                       test_support::write_bytes("bad.bmp",
                                                 with_header_size(test_font(), 160000, 160000));
                   }},
        BrokenFont{
            "claims_zero_width",
            [] { test_support::write_bytes("bad.bmp", with_header_size(test_font(), 0, 64)); }},
        BrokenFont{"claims_most_negative_height",
                   [] {
                       // The one 32-bit value whose negation does not fit in 32 bits, so turning a
                       // top-down height positive cannot work here.
                       test_support::write_bytes(
                           "bad.bmp", with_header_size(test_font(), 48,
                                                       std::numeric_limits<std::int32_t>::min()));
                   }},
        BrokenFont{"a_folder", [] { std::filesystem::create_directory("bad.bmp"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Fonts, TopDownBmpReadsTheSameWay) {
    // A negative height stores the rows from the top; the glyphs must come out the same.
    Bytes b = test_font();
    std::int32_t w = 16 * cw, h = 16 * ch;
    // Bytes 10 to 13 of a BMP say where its pixels start, lowest byte first.
    std::size_t offset = b[10] | (b[11] << 8) | (b[12] << 16) | (b[13] << 24);
    // BMP rows are padded to a multiple of four bytes. Here 48 * 3 = 144 is one already, so no
    // padding is added.
    std::size_t pitch = (w * 3 + 3) / 4 * 4;
    Bytes flipped = with_header_size(b, w, -h);
    // Row 0 of the new file comes from stored row 63, row 1 from 62, and so on. Reading from b and
    // writing to the copy keeps a row from being overwritten before it is used.
    for (int y = 0; y < h; ++y)
        std::copy_n(b.begin() + offset + (h - 1 - y) * pitch, pitch,
                    flipped.begin() + offset + y * pitch);
    test_support::write_bytes("down.bmp", flipped);
    load("down.bmp", 1);
    engine::print_text("Q", 0, 0);
    // The marker is at the top left of its cell and the white pixel at the bottom right, so
    // reading the rows in the wrong order would misplace both.
    EXPECT_EQ(engine::frame_being_drawn().at(0, 0), marker('Q') | black);
    EXPECT_EQ(engine::frame_being_drawn().at(2, 3), 0xFFFFFFFFu);
}

}  // namespace
