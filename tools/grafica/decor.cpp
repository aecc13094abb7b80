/*
 * Draws stone, plates, a dithered sky and large gold lettering into a Canvas the caller supplies.
 * bricks() repeats the wall tile through darker(), while the frame and the plate lay light and
 * dark edges in an order that settles who owns the corners. big_text() asks bold_ink() about each
 * grid cell, then shades, outlines and shadows the letters on canvases of its own before pasting
 * them. No state is kept between calls.
 */
#include "tools/grafica/decor.h"

#include "engine/detail/glyphs.h"
#include "tools/grafica/palette.h"
#include "tools/grafica/tiles.h"

namespace grafica {

namespace c = colour;

namespace {

// Finds `p` in the ramp and moves `shade` places along it, stopping at night: stone is at index 2,
// so shade 1 gives stone_dark, and shade 4 would reach 6 and is held at 5. `shade` must not be
// negative, since only the upper end is held.
std::uint32_t darker(std::uint32_t p, int shade) {
    // Steps down the stone ramp; anything darker than the darkest stone becomes mortar.
    static constexpr std::uint32_t ramp[] = {c::stone_high, c::stone_light, c::stone,
                                             c::stone_dark, c::mortar,      c::night};
    int i = 0;
    while (i < 5 && ramp[i] != p) ++i;
    // A colour outside the ramp, the transparent one included, comes back unchanged.
    if (ramp[i] != p) return p;
    i += shade;
    return ramp[i > 5 ? 5 : i];
}

}  // namespace

void bricks(Canvas& canvas, int x, int y, int w, int h, int shade) {
    const Canvas tile = wall_tile();
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx)
            canvas.set(x + xx, y + yy, darker(tile.at(xx % tile_size, yy % tile_size), shade));
}

void stone_frame(Canvas& canvas, int x, int y, int w, int h, int border, bool round) {
    // Nested one-pixel rings from the outside in. With border 3 they are line all round, then
    // stone_high against stone_dark, then stone_light against mortar.
    for (int i = 0; i < border; ++i) {
        const int xx = x + i, yy = y + i, ww = w - 2 * i, hh = h - 2 * i;
        const bool edge = i == 0;
        const std::uint32_t light = edge ? c::line : (i == 1 ? c::stone_high : c::stone_light);
        const std::uint32_t dark = edge ? c::line : (i == border - 1 ? c::mortar : c::stone_dark);
        canvas.hline(xx, yy, ww, light);
        canvas.vline(xx, yy, hh, light);
        canvas.hline(xx + 1, yy + hh - 1, ww - 1, dark);
        canvas.vline(xx + ww - 1, yy + 1, hh - 1, dark);
        // The dark lines start one pixel in, so these two corners still hold the light tone; plain
        // stone softens the turn from light to dark.
        if (!edge) {
            canvas.set(xx + ww - 1, yy, c::stone);
            canvas.set(xx, yy + hh - 1, c::stone);
        }
    }
    if (round) {
        canvas.set(x, y, clear);
        canvas.set(x + w - 1, y, clear);
        canvas.set(x, y + h - 1, clear);
        canvas.set(x + w - 1, y + h - 1, clear);
        canvas.set(x + 1, y + 1, c::line);
        canvas.set(x + w - 2, y + 1, c::line);
        canvas.set(x + 1, y + h - 2, c::line);
        canvas.set(x + w - 2, y + h - 2, c::line);
    }
}

void sunken_plate(Canvas& canvas, int x, int y, int w, int h, std::uint32_t face) {
    canvas.fill_rect(x, y, w, h, face);
    canvas.hline(x, y, w, c::line);
    canvas.vline(x, y, h, c::line);
    canvas.hline(x + 1, y + h - 1, w - 1, c::stone_light);
    canvas.vline(x + w - 1, y + 1, h - 1, c::stone_light);
}

void night_backdrop(Canvas& canvas, int from_y, int to_y) {
    static constexpr int bayer[4][4] = {
        {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            int level = 16;  // 16: all dusk, 0: all night
            // Testing to_y first leaves the division only rows strictly between the bounds, so its
            // divisor is positive. From 0 to 160, row 80 gets level 8, and half of each 4 x 4
            // block is dusk.
            if (y >= to_y)
                level = 0;
            else if (y > from_y)
                level = 16 - (y - from_y) * 16 / (to_y - from_y);
            canvas.set(x, y, bayer[y % 4][x % 4] < level ? c::dusk : c::night);
        }
}

bool glyph_ink(unsigned char ch, int col, int row) {
    using engine::glyphs::cell_height;
    using engine::glyphs::cell_width;
    if (col < 0 || row < 0 || col >= cell_width || row >= cell_height) return false;
    std::uint32_t cell[cell_height][cell_width];
    engine::glyphs::render_glyph(ch, cell);
    const std::uint32_t p = cell[row][col];
    // The outline is opaque too, so it has to be left out by its colour.
    return (p >> 24) != 0 && p != c::line;
}

namespace {

// Bold capitals for the name and the buttons: 8 x 9, strokes two pixels wide.
struct BoldLetter {
    char letter;
    const char* rows[9];
};
constexpr BoldLetter bold_letters[] = {
    {'T',
     {"########", "########", "...##...", "...##...", "...##...", "...##...", "...##...",
      "...##...", "...##..."}},
    {'O',
     {".######.", "########", "##....##", "##....##", "##....##", "##....##", "##....##",
      "########", ".######."}},
    {'V',
     {"##....##", "##....##", "##....##", "###..###", ".##..##.", ".######.", "..####..",
      "..####..", "...##..."}},
    {'R',
     {"#######.", "########", "##....##", "##....##", "########", "#######.", "##..###.",
      "##...###", "##....##"}},
    {'A',
     {"..####..", ".######.", "##....##", "##....##", "########", "########", "##....##",
      "##....##", "##....##"}},
    {'K',
     {"##....##", "##...###", "##..###.", "##.###..", "#####...", "#####...", "##.###..",
      "##..###.", "##...###"}},
    {'B',
     {"#######.", "########", "##....##", "##...##.", "#######.", "########", "##....##",
      "########", "#######."}},
};

}  // namespace

bool bold_ink(char letter, int col, int row) {
    if (col < 0 || row < 0 || col >= bold_width || row >= bold_height) return false;
    for (const BoldLetter& b : bold_letters)
        if (b.letter == letter) return b.rows[row][col] == '#';
    // A character without an entry has no ink, so big_text() leaves a blank as wide as a letter
    // for it.
    return false;
}

// Each letter takes eight columns and one of gap, and the gap after the last is taken off: six
// letters at scale 4 give 6 * 9 * 4 - 4 = 212. Empty text gives -scale.
int big_text_width(std::string_view text, int scale) {
    return static_cast<int>(text.size()) * (bold_width + 1) * scale - scale;
}

int big_text(Canvas& canvas, std::string_view text, int x, int y, int scale) {
    const int w = big_text_width(text, scale);
    Canvas ink(w + 8, bold_height * scale + 8);  // the letters alone, 4 pixels of room all round
    for (std::size_t i = 0; i < text.size(); ++i)
        for (int row = 0; row < bold_height; ++row)
            for (int col = 0; col < bold_width; ++col) {
                if (!bold_ink(text[i], col, row)) continue;
                const int bx = 4 + static_cast<int>(i) * (bold_width + 1) * scale + col * scale;
                const int by = 4 + row * scale;
                for (int py = 0; py < scale; ++py) {
                    // Gold darkening from the top of the letters to their foot.
                    const int depth = (row * scale + py) * 8 / (bold_height * scale);
                    // At scale 4 a letter is 36 rows tall: rows 0 to 8 come out pale, 9 to 17
                    // light, 18 to 31 plain gold and 32 to 35 dark.
                    std::uint32_t p = c::gold;
                    if (depth <= 1)
                        p = c::gold_pale;
                    else if (depth <= 3)
                        p = c::gold_light;
                    else if (depth >= 7)
                        p = c::gold_dark;
                    ink.fill_rect(bx, by + py, scale, 1, p);
                }
            }
    // The bevel: edges facing the light catch it, edges facing away fall dark.
    Canvas lit = ink;
    for (int yy = 0; yy < ink.height(); ++yy)
        for (int xx = 0; xx < ink.width(); ++xx) {
            if ((ink.at(xx, yy) >> 24) == 0) continue;
            // Only the top and bottom faces: side faces would draw a stair on every
            // diagonal stroke.
            if ((ink.at(xx, yy + 1) >> 24) == 0) lit.set(xx, yy, c::gold_deep);
            if ((ink.at(xx, yy - 1) >> 24) == 0) lit.set(xx, yy, c::shine);
        }
    // Each call adds a one-pixel ring, so two make it two pixels thick, which fits in the four
    // pixels of room.
    lit.outline(c::line);
    lit.outline(c::line);
    // The shadow: the outlined letters in the darkest tone, a few pixels down and right.
    Canvas shadow(lit.width(), lit.height());
    for (int yy = 0; yy < lit.height(); ++yy)
        for (int xx = 0; xx < lit.width(); ++xx)
            if ((lit.at(xx, yy) >> 24) != 0) shadow.set(xx, yy, c::night);
    // The shadow is pasted first so that the letters cover it. Subtracting 4 undoes the room
    // around them and puts the first letter's corner at (x, y); scale 4 shifts the shadow by 3.
    const int off = scale / 2 + 1;
    canvas.paste(shadow, x - 4 + off, y - 4 + off);
    canvas.paste(lit, x - 4, y - 4);
    return w;
}

}  // namespace grafica
