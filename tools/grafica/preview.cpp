// preview_grafica GRAFICA_FOLDER OUTDIR: composes the game's screens from the picture
// files in GRAFICA_FOLDER the way the game draws them (same positions, same texts,
// the engine's own blitter) and writes each screen to OUTDIR as a PNG, for looking at.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/detail/blit.h"
#include "engine/detail/glyphs.h"
#include "engine/detail/png_decode.h"
#include "engine/detail/png_write.h"
#include "engine/detail/rotate.h"
#include "engine/picture.h"

namespace {

using engine::Picture;

// Set once by main() before the first load(), which prefixes it to every name.
std::string folder;

// Reads the whole file into memory and decodes it. On failure it prints a message and returns an
// empty Picture, so one bad file does not end the run; sprite() skips such a picture.
Picture load(const std::string& name) {
    std::ifstream in(folder + "/" + name, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    std::optional<Picture> p = engine::decode_png(bytes.data(), bytes.size());
    if (!p) {
        std::fprintf(stderr, "preview: cannot read %s\n", name.c_str());
        return {};
    }
    return *p;
}

// Opaque black at 320 x 240. print() has that size built into its bounds and its row stride, so it
// must be given frames made to these measures.
Picture black_frame() {
    Picture f;
    f.width = 320;
    f.height = 240;
    f.pixels.assign(320 * 240, 0xFF000000u);
    return f;
}

void sprite(Picture& frame, const Picture& p, int x, int y) {
    if (!p.empty()) engine::blit(frame, p, x, y);
}

// Draws each glyph over the frame and moves one cell to the right. Transparent glyph pixels leave
// the background showing, and the bounds are tested per pixel, so text may run off any side.
// Taking `ch` as unsigned keeps codes above 127 positive.
void print(Picture& frame, std::string_view text, int x, int y) {
    using engine::glyphs::cell_height;
    using engine::glyphs::cell_width;
    for (unsigned char ch : text) {
        std::uint32_t cell[cell_height][cell_width];
        engine::glyphs::render_glyph(ch, cell);
        for (int gy = 0; gy < cell_height; ++gy)
            for (int gx = 0; gx < cell_width; ++gx) {
                const int px = x + gx, py = y + gy;
                if ((cell[gy][gx] >> 24) != 0 && px >= 0 && py >= 0 && px < 320 && py < 240)
                    frame.pixels[static_cast<std::size_t>(py) * 320 + px] = cell[gy][gx];
            }
        x += cell_width;
    }
}

// Rounds to a whole number and pads with spaces on the left. `width` is a minimum: 750 in 6
// becomes three spaces and 750, while -12345 in 5 keeps all six characters and reaches further
// right.
std::string field(double value, int width) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%*.0f", width, value);
    return buf;
}

// A failed write is reported and the remaining screens are still made.
void save(const Picture& frame, const std::string& out, const char* name) {
    const std::string path = out + "/" + name + ".png";
    if (!engine::write_png(path, frame, false))
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
}

// A level of our own with coins on and off bases; '*' is a coin standing on a base.
std::vector<std::string> sample_level = {
    "",
    "  11111111",
    "  1      111",
    "  1 6 6    1",
    "  11 111 6 1",
    "   1 1 1   1",
    "1111 1 1 1111111",
    "1    9      77 1",
    "1 6  111  1 7* 1",
    "1111 1 1  1 ** 1",
    "   1 1 1111111111",
    "   111",
};

// A board filled to its edges, so the hint line is printed over a row of walls.
std::vector<std::string> full_level() {
    // The blank first row makes the index of a row equal to its board row y; the columns have no
    // such margin, so column x is at index x - 1.
    std::vector<std::string> rows = {""};
    for (int y = 1; y <= 18; ++y) {
        std::string row;
        for (int x = 1; x <= 20; ++x) {
            const bool edge = y == 1 || y == 18 || x == 1 || x == 20;
            // Scatters coins and bases by arithmetic, so the board is the same on every run: x 2,
            // y 10 gives 44, a multiple of 11, hence a coin; x 3, y 2 gives 13, hence a base.
            row += edge ? '1'
                        : ((x * 7 + y * 3) % 11 == 0 ? '6' : ((x + y * 5) % 13 == 0 ? '7' : ' '));
        }
        rows.push_back(row);
    }
    rows[9][10] = '9';
    rows[5][5] = '*';
    return rows;
}

// The rows of level `number` of a level file (row 0 blank, as the loader keeps it).
std::vector<std::string> level_from_file(const std::string& path, int number) {
    std::ifstream in(path);
    std::string line;
    std::vector<std::string> rows;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Only the first line that is exactly the number opens the level. After that a line of
        // digits is taken as a board row, until "~" or the end of the file.
        if (!inside && line == std::to_string(number)) {
            inside = true;
            rows.push_back("");
        } else if (inside) {
            if (line == "~") break;
            rows.push_back(line.substr(0, 20));
        }
    }
    // Empty when the number was not found.
    return rows;
}

// Paints from back to front: walls and bases, coins, the man, the panel, then the texts, which
// have to come after the panel they stand on.
void game_frame(Picture& f, const std::vector<std::string>& level, int level_no, int steps,
                int score) {
    const Picture wall = load("grafica/muro13.png"), base = load("grafica/soldobase3.png"),
                  coin = load("grafica/soldoe.png"), man = load("grafica/omino13.png"),
                  panel = load("grafica/pannello.png");
    // Without a '9' in the level these stay 0, and the man is placed at (-13, -13), outside the
    // visible frame.
    int px = 0, py = 0;
    std::vector<std::pair<int, int>> coins;
    for (int y = 0; y < static_cast<int>(level.size()); ++y)
        for (int x = 0; x < static_cast<int>(level[y].size()); ++x) {
            const char ch = level[y][x];
            // The margin and the -13 below cancel out, so the first character lands at x 0 and the
            // twentieth at 247. Row 1 lands at y 0.
            const int cx = x + 1;  // the loader keeps column 0 as a blank margin
            if (ch == '1') sprite(f, wall, 13 * cx - 13, 13 * y - 13);
            if (ch == '7' || ch == '*') sprite(f, base, 13 * cx - 13, 13 * y - 13);
            if (ch == '6' || ch == '*') coins.emplace_back(cx, y);
            if (ch == '9') px = cx, py = y;
        }
    for (auto [x, y] : coins) sprite(f, coin, 13 * x - 13, 13 * y - 13);
    sprite(f, man, 13 * px - 13, 13 * py - 13);
    // A 13-pixel tile in the twentieth column ends at x 259, the panel's first column, so the
    // panel covers that last strip of the board.
    sprite(f, panel, 259, 0);
    print(f, " Level ", 261, 50);
    print(f, field(level_no, 3), 273, 66);
    print(f, " Steps ", 261, 86);
    print(f, field(steps, 4), 270, 102);
    print(f, " Score ", 261, 122);
    print(f, field(score, 5), 270, 138);
    print(f, "Press A for Game Controls!", 32, 223);
}

}  // namespace

int main(int argc, char** argv) {
    // The level file and its number are accepted only together.
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: preview_grafica GRAFICA_FOLDER OUTDIR [LEVEL_FILE NUMBER]\n");
        return 2;
    }
    folder = argv[1];
    const std::string out = argv[2];

    Picture f = black_frame();
    engine::copy_opaque(f, load("grafica/pelmsplash.png"));
    save(f, out, "splash");

    // The two buttons turn in opposite directions by the same amount: at 46 the second one gets
    // 314.
    for (int angle : {0, 46, 90}) {
        f = black_frame();
        engine::copy_opaque(f, load("grafica/titolo.png"));
        engine::blit_rotated(f, load("grafica/tastob.png"), 87, 141, angle);
        engine::blit_rotated(f, load("grafica/tastoa.png"), 169, 141, 360 - angle);
        save(f, out, ("title_" + std::to_string(angle)).c_str());
    }

    f = black_frame();
    game_frame(f, sample_level, 7, 1234, 98765);
    save(f, out, "game");
    if (argc == 5) {
        f = black_frame();
        game_frame(f, level_from_file(argv[3], std::atoi(argv[4])), std::atoi(argv[4]), 0, 0);
        save(f, out, "game_level_file");
    }
    f = black_frame();
    // Numbers wider than their fields, to show how far they spread: the score's six characters
    // start at 270 and end just before 318, inside the 320 pixels.
    game_frame(f, full_level(), 101, 99999, -12345);
    save(f, out, "game_wide_numbers");

    f = black_frame();
    sprite(f, load("grafica/paninfo.png"), 40, 26);
    print(f, "        Game Controls", 45, 30);
    print(f, "   X  :save current level", 45, 55);
    print(f, "   Y  :load level        ", 45, 70);
    print(f, "   B  :undo last step", 45, 85);
    print(f, "Select:repeat current level", 45, 100);
    print(f, "Start :exit to main menu", 45, 115);
    print(f, "      press B to play", 47, 150);
    print(f, "Tovrak By the Tovrak team 2007", 47, 175);
    print(f, "  email : team@tovrak.example.org ", 47, 190);
    save(f, out, "controls");

    // The sums agree with the lines above them: 1200 + 750 + 100 is 2050 with the bonus, 1200 +
    // 100 is 1300 without.
    for (int bonus = 0; bonus < 2; ++bonus) {
        f = black_frame();
        sprite(f, load("grafica/livello.png"), 40, 50);
        print(f, "      Congratulations!      ", 45, 54);
        print(f, " You passed the level n. 99", 45, 65);
        print(f, "      Points: " + field(1200, 6), 45, 85);
        if (bonus) {
            print(f, "      Bonus : " + field(750, 6), 45, 100);
            print(f, "  End Level : " + field(100, 6), 45, 115);
        } else {
            print(f, "    Bonus : none ", 45, 100);
            print(f, " End Level: " + field(100, 6), 45, 115);
        }
        print(f, "       Score: " + field(bonus ? 2050 : 1300, 6), 45, 130);
        print(f, "   Press B for next level", 44, 165);
        save(f, out, bonus ? "results_bonus" : "results_no_bonus");
    }

    f = black_frame();
    const Picture coin = load("grafica/soldoe.png");
    // A fixed scatter that looks random but repeats exactly: coin 1 lands at (98, 53) and coin 4
    // at (88, 212). 97 and 301 share no factor, so no two of the 150 coins have the same x. The
    // text comes afterwards to stay on top.
    for (int k = 0; k < 150; ++k) sprite(f, coin, 1 + (k * 97) % 301, (k * 53) % 240);
    print(f, "CONGRATULATIONS !!", 90, 40);
    print(f, "YOU HAVE COMPLETED", 90, 60);
    print(f, "  ALL 100 LEVELS  ", 90, 80);
    save(f, out, "final");
    return 0;
}
