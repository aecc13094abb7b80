#include "tools/grafica/backgrounds.h"

#include <cmath>
#include <string_view>

#include "tools/grafica/buttons.h"
#include "tools/grafica/decor.h"
#include "tools/grafica/palette.h"
#include "tools/grafica/tiles.h"

namespace grafica {

namespace c = colour;

namespace {

// A piece of a level drawn with the game's own tiles: '1' wall, '7' base, '6' coin,
// '*' coin on a base, '9' the little man, anything else floor (black).
void board_scene(Canvas& canvas, int x, int y, std::initializer_list<std::string_view> rows) {
    const Canvas wall = wall_tile(), base = base_tile(), coin = coin_sprite(),
                 man = player_sprite();
    int yy = y;
    for (std::string_view row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            const int xx = x + static_cast<int>(i) * tile_size;
            canvas.fill_rect(xx, yy, tile_size, tile_size, c::black);
            switch (row[i]) {
                case '1':
                    canvas.paste(wall, xx, yy);
                    break;
                case '7':
                    canvas.paste(base, xx, yy);
                    break;
                case '6':
                    canvas.paste(coin, xx, yy);
                    break;
                case '*':
                    canvas.paste(base, xx, yy);
                    canvas.paste(coin, xx, yy);
                    break;
                case '9':
                    canvas.paste(man, xx, yy);
                    break;
                default:
                    break;
            }
        }
        yy += tile_size;
    }
}

// A round stone collar with a dark hole, for a turning button of `button_size`: the
// collar is lit on its upper left, the hole's far rim catches the light.
void socket(Canvas& canvas, int left, int top) {
    const double cx = left + (button_size - 1) / 2.0, cy = top + (button_size - 1) / 2.0;
    const double r_hole = button_size / 2.0 + 1, r_collar = r_hole + 4;
    for (int y = top - 8; y < top + button_size + 8; ++y)
        for (int x = left - 8; x < left + button_size + 8; ++x) {
            const double dx = x - cx, dy = y - cy, r = std::sqrt(dx * dx + dy * dy);
            const double lit = -(dx + dy) / (r > 0 ? r : 1);  // 1 facing the light, -1 away
            if (r <= r_hole - 1)
                canvas.set(x, y, c::night);
            else if (r <= r_hole)
                canvas.set(x, y, lit > 0.3 ? c::line : (lit < -0.3 ? c::stone_light : c::mortar));
            else if (r <= r_collar - 1)
                canvas.set(x, y,
                           lit > 0.3 ? c::stone_light : (lit < -0.3 ? c::stone_dark : c::stone));
            else if (r <= r_collar)
                canvas.set(x, y, c::line);
        }
}

// Stars in the night sky: a few bright ones with rays, more faint ones.
void stars(Canvas& canvas, int bottom) {
    static constexpr int bright[][2] = {{22, 14},   {292, 22}, {40, 74},  {276, 86},
                                        {150, 104}, {204, 6},  {96, 120}, {306, 128}};
    static constexpr int faint[][2] = {{8, 40},   {64, 8},   {118, 92}, {178, 118}, {236, 64},
                                       {260, 12}, {312, 60}, {14, 112}, {84, 60},   {226, 100},
                                       {132, 4},  {188, 88}, {58, 132}, {248, 132}, {300, 104}};
    for (const auto& s : bright) {
        if (s[1] + 2 >= bottom) continue;
        canvas.set(s[0], s[1], c::shine);
        canvas.set(s[0] - 1, s[1], c::stone_high);
        canvas.set(s[0] + 1, s[1], c::stone_high);
        canvas.set(s[0], s[1] - 1, c::stone_high);
        canvas.set(s[0], s[1] + 1, c::stone_high);
    }
    for (const auto& s : faint)
        if (s[1] < bottom) canvas.set(s[0], s[1], c::stone_light);
}

void centred_print(Canvas& canvas, std::string_view text, int centre_x, int y) {
    canvas.print(text, centre_x - static_cast<int>(text.size()) * 4, y);
}

}  // namespace

Canvas title_background() {
    Canvas t(screen_width, screen_height, c::night);
    night_backdrop(t, 0, 90);
    stars(t, 78);

    const int name_scale = 4;
    big_text(t, "TOVRAK", (screen_width - big_text_width("TOVRAK", name_scale)) / 2, 12,
             name_scale);

    // A corridor of a level: walls, the little man, coins on the way to their bases.
    board_scene(t, 17, 80,
                {
                    "1111111111111111111111",
                    "1  96  7   6 7   * * 1",
                    "1111111111111111111111",
                });

    // Stone below the corridor, with sockets for the two buttons and their meanings.
    bricks(t, 0, 125, screen_width, 115, 3);
    t.hline(0, 125, screen_width, c::line);
    const int b_left = 87, a_left = 169, buttons_top = 141;
    socket(t, b_left, buttons_top);
    socket(t, a_left, buttons_top);
    const int label_y = buttons_top + button_size + 8;
    sunken_plate(t, b_left + button_size / 2 - 22, label_y - 3, 44, 17, c::night);
    sunken_plate(t, a_left + button_size / 2 - 22, label_y - 3, 44, 17, c::night);
    centred_print(t, "PLAY", b_left + button_size / 2, label_y);
    centred_print(t, "QUIT", a_left + button_size / 2, label_y);

    // Coins stacked on bases at the sides, clear of the buttons.
    board_scene(t, 0, buttons_top, {"111111", "1 96 1", "1  1*1", "1 7  1", "111111"});
    board_scene(t, 242, buttons_top, {"111111", "1*  71", "1* 6 1", "11   1", "111111"});
    return t;
}

Canvas splash_background() {
    Canvas s(screen_width, screen_height, c::night);
    night_backdrop(s, 0, 140);
    stars(s, 168);

    const int name_scale = 5;
    big_text(s, "TOVRAK", (screen_width - big_text_width("TOVRAK", name_scale)) / 2, 16,
             name_scale);

    centred_print(s, "Push every coin onto a base", 160, 76);

    // The whole game in one picture: the little man has pushed the coin onto its base.
    bricks(s, 0, 170, screen_width, 70, 1);
    s.hline(0, 170, screen_width, c::line);
    const int scale = 5, size = tile_size * scale, floor_y = 170 - size;
    s.paste_scaled(player_sprite(), 160 - size - 8, floor_y, scale);
    Canvas placed = base_tile();
    placed.paste(coin_sprite(), 0, 0);
    s.paste_scaled(placed, 160 + 8, floor_y, scale);

    // "Press B" on a plate in the stone.
    sunken_plate(s, 160 - 44, 196, 88, 21, c::night);
    centred_print(s, "Press B", 160, 201);
    return s;
}

}  // namespace grafica
