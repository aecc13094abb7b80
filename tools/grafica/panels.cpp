#include "tools/grafica/panels.h"

#include "tools/grafica/decor.h"
#include "tools/grafica/palette.h"
#include "tools/grafica/tiles.h"

namespace grafica {

namespace c = colour;

namespace {

// Where the game puts the panels and prints on them, in screen pixels.
constexpr int side_label_y[3] = {50, 86, 122};
constexpr int side_number_offset = 16;

constexpr int controls_x = 40, controls_y = 26;

// A strip that a line of text sits on: teal, lit along its top.
void text_strip(Canvas& p, int x, int y, int w, int h) {
    p.fill_rect(x, y, w, h, c::teal_dark);
    p.hline(x, y, w, c::teal);
    p.hline(x, y + h - 1, w, c::teal_deep);
}

// A key cap 13 pixels tall and `w` wide, with rounded ends, lit from the top left.
void key_cap(Canvas& p, int x, int y, int w, std::uint32_t face) {
    const std::uint32_t light = face == c::red ? c::red_light : c::stone_light;
    const std::uint32_t dark = face == c::red ? c::red_dark : c::stone_dark;
    const int h = 13;
    for (int yy = 0; yy < h; ++yy) {
        // Round ends: the rows near the top and bottom are shorter.
        const int inset = yy == 0 || yy == h - 1 ? 3 : (yy == 1 || yy == h - 2 ? 1 : 0);
        for (int xx = inset; xx < w - inset; ++xx) {
            std::uint32_t col = face;
            if (yy <= 1 || xx == inset) col = light;
            if (yy >= h - 2 || xx == w - inset - 1) col = dark;
            p.set(x + xx, y + yy, col);
        }
    }
}

}  // namespace

Canvas side_panel() {
    Canvas p(61, 240, c::night);
    bricks(p, 0, 0, 61, 240, 1);
    p.vline(0, 0, 240, c::line);  // the seam against the board's last pixel column
    p.vline(1, 0, 240, c::stone_light);
    p.vline(60, 0, 240, c::mortar);

    // The name, and what the game is about: a coin goes onto a base.
    sunken_plate(p, 3, 3, 55, 40, c::night);
    p.print("Tovrak", 7, 6);
    p.paste(coin_sprite(), 9, 24);
    p.print(">", 25, 25);
    p.paste(base_tile(), 37, 25);
    p.paste(coin_sprite(), 37, 25);

    for (int label_y : side_label_y) {
        const int y = label_y - 4;
        // A plate per counter: its label on a teal strip, its number in a dark well.
        p.fill_rect(2, y - 1, 57, 36, c::line);
        text_strip(p, 3, y, 55, 16);
        sunken_plate(p, 3, y + side_number_offset, 55, 18, c::night);
    }

    // At the foot, the little man beside a coin standing on its base, twice as large.
    sunken_plate(p, 3, 162, 55, 38, c::night);
    p.paste_scaled(player_sprite(), 4, 168, 2);
    Canvas placed = base_tile();
    placed.paste(coin_sprite(), 0, 0);
    p.paste_scaled(placed, 31, 168, 2);
    return p;
}

Canvas controls_panel() {
    const int w = 240, h = 144;
    Canvas p(w, h, c::night);
    stone_frame(p, 0, 0, w, h, 3, true);
    // Title strip behind "Game Controls" (printed at y 30).
    text_strip(p, 3, 3, w - 6, 16);
    p.hline(3, 19, w - 6, c::line);
    // Each button's name stands on a key cap, the way it looks on the console: round
    // for X, Y and B, long for Select and Start.
    const int line_y[] = {55, 70, 85, 100, 115};
    for (int k = 0; k < 3; ++k)
        key_cap(p, 69 - controls_x - 3, line_y[k] - controls_y - 2, 13, k == 2 ? c::red : c::stone);
    key_cap(p, 45 - controls_x - 2, line_y[3] - controls_y - 2, 50, c::stone);
    key_cap(p, 45 - controls_x - 2, line_y[4] - controls_y - 2, 44, c::stone);
    // Footer strip behind "press B to play" (printed at y 150).
    p.hline(3, 117, w - 6, c::line);
    text_strip(p, 3, 118, w - 6, 23);
    return p;
}

Canvas results_panel() {
    const int w = 240, h = 134;
    Canvas p(w, h, c::night);
    stone_frame(p, 0, 0, w, h, 3, true);
    // Header behind the two lines of congratulation (y 54 and 65 on screen).
    text_strip(p, 3, 3, w - 6, 24);
    p.hline(3, 27, w - 6, c::line);
    // The points, bonus and end-level lines (y 85 to 125) in a well, the new score
    // (y 130) under a rule.
    sunken_plate(p, 5, 31, w - 10, 72, c::night);
    p.hline(12, 77, w - 24, c::stone_dark);
    // Footer behind "Press B for next level" (y 165).
    p.hline(3, 108, w - 6, c::line);
    text_strip(p, 3, 109, w - 6, 22);
    return p;
}

}  // namespace grafica
