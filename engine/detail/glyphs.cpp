#include "engine/detail/glyphs.h"

#include <cstddef>
#include <string_view>

namespace engine::glyphs {

namespace {

// The glyph sheet: bands of up to 16 glyphs side by side, codes 32 to 126 in order,
// each glyph 5 columns wide (one blank column between glyphs) and 9 rows tall; '#' is
// ink. A glyph is placed one pixel in from the cell's top-left corner, so that the
// outline around it stays inside the 8 x 11 cell. Capitals and digits stand on rows
// 0 to 6, the x-height is rows 2 to 6, descenders use rows 7 and 8.
constexpr std::string_view sheet =
    // 32..47: blank ! " # $ % & ' ( ) * + , - . /
    R"(
..... ..#.. .#.#. .#.#. ..#.. ##..# .##.. ..#.. ...#. .#... ..... ..... ..... ..... ..... ....#
..... ..#.. .#.#. .#.#. .#### ##.#. #..#. ..#.. ..#.. ..#.. ..#.. ..#.. ..... ..... ..... ....#
..... ..#.. ..... ##### #.#.. ...#. #.#.. .#... .#... ...#. #.#.# ..#.. ..... ..... ..... ...#.
..... ..#.. ..... .#.#. .###. ..#.. .#... ..... .#... ...#. .###. ##### ..... ##### ..... ..#..
..... ..#.. ..... ##### ..#.# .#... #.#.# ..... .#... ...#. #.#.# ..#.. ..... ..... ..... .#...
..... ..... ..... .#.#. ####. .#.## #..#. ..... ..#.. ..#.. ..#.. ..#.. .##.. ..... .##.. #....
..... ..#.. ..... .#.#. ..#.. #..## .##.# ..... ...#. .#... ..... ..... .##.. ..... .##.. #....
..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..#.. ..... ..... .....
..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... .#... ..... ..... .....
)"
    // 48..63: 0 1 2 3 4 5 6 7 8 9 : ; < = > ?
    R"(
.###. ..#.. .###. ##### ...#. ##### ..##. ##### .###. .###. ..... ..... ...#. ..... .#... .###.
#...# .##.. #...# ...#. ..##. #.... .#... ....# #...# #...# .##.. .##.. ..#.. ..... ..#.. #...#
#..## ..#.. ....# ..#.. .#.#. ####. #.... ...#. #...# #...# .##.. .##.. .#... ##### ...#. ....#
#.#.# ..#.. ...#. ...#. #..#. ....# ####. ..#.. .###. .#### ..... ..... #.... ..... ....# ...#.
##..# ..#.. ..#.. ....# ##### ....# #...# .#... #...# ....# .##.. .##.. .#... ##### ...#. ..#..
#...# ..#.. .#... #...# ...#. #...# #...# .#... #...# ...#. .##.. .##.. ..#.. ..... ..#.. .....
.###. .###. ##### .###. ...#. .###. .###. .#... .###. .##.. ..... ..#.. ...#. ..... .#... ..#..
..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... .#... ..... ..... ..... .....
..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... .....
)"
    // 64..79: @ A B C D E F G H I J K L M N O
    R"(
.###. .###. ####. .###. ###.. ##### ##### .###. #...# .###. ..### #...# #.... #...# #...# .###.
#...# #...# #...# #...# #..#. #.... #.... #...# #...# ..#.. ...#. #..#. #.... ##.## #...# #...#
#.### #...# #...# #.... #...# #.... #.... #.... #...# ..#.. ...#. #.#.. #.... #.#.# ##..# #...#
#.#.# ##### ####. #.... #...# ####. ####. #.### ##### ..#.. ...#. ##... #.... #.#.# #.#.# #...#
#.### #...# #...# #.... #...# #.... #.... #...# #...# ..#.. ...#. #.#.. #.... #...# #..## #...#
#.... #...# #...# #...# #..#. #.... #.... #...# #...# ..#.. #..#. #..#. #.... #...# #...# #...#
.#### #...# ####. .###. ###.. ##### #.... .#### #...# .###. .##.. #...# ##### #...# #...# .###.
..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... .....
..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... .....
)"
    // 80..95: P Q R S T U V W X Y Z [ \ ] ^ _
    R"(
####. .###. ####. .#### ##### #...# #...# #...# #...# #...# ##### .###. #.... .###. ..#.. .....
#...# #...# #...# #.... ..#.. #...# #...# #...# #...# #...# ....# .#... #.... ...#. .#.#. .....
#...# #...# #...# #.... ..#.. #...# #...# #...# .#.#. .#.#. ...#. .#... .#... ...#. #...# .....
####. #...# ####. .###. ..#.. #...# #...# #.#.# ..#.. ..#.. ..#.. .#... ..#.. ...#. ..... .....
#.... #.#.# #.#.. ....# ..#.. #...# #...# #.#.# .#.#. ..#.. .#... .#... ...#. ...#. ..... .....
#.... #..#. #..#. ....# ..#.. #...# .#.#. #.#.# #...# ..#.. #.... .#... ....# ...#. ..... .....
#.... .##.# #...# ####. ..#.. .###. ..#.. .#.#. #...# ..#.. ##### .###. ....# .###. ..... .....
..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... .....
..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... #####
)"
    // 96..111: ` a b c d e f g h i j k l m n o
    R"(
.#... ..... #.... ..... ....# ..... ..##. ..... #.... ..#.. ...#. #.... .##.. ..... ..... .....
..#.. ..... #.... ..... ....# ..... .#... ..... #.... ..... ..... #.... ..#.. ..... ..... .....
..... .###. ####. .#### .#### .###. ####. .#### ####. .##.. ..##. #..#. ..#.. ##.#. ####. .###.
..... ....# #...# #.... #...# #...# .#... #...# #...# ..#.. ...#. #.#.. ..#.. #.#.# #...# #...#
..... .#### #...# #.... #...# ##### .#... #...# #...# ..#.. ...#. ##... ..#.. #.#.# #...# #...#
..... #...# #...# #.... #...# #.... .#... #...# #...# ..#.. ...#. #.#.. ..#.. #.#.# #...# #...#
..... .#### ####. .#### .#### .#### .#... .#### #...# .###. ...#. #..#. .###. #.#.# #...# .###.
..... ..... ..... ..... ..... ..... ..... ....# ..... ..... #..#. ..... ..... ..... ..... .....
..... ..... ..... ..... ..... ..... ..... .###. ..... ..... .##.. ..... ..... ..... ..... .....
)"
    // 112..126: p q r s t u v w x y z { | } ~
    R"(
..... ..... ..... ..... .#... ..... ..... ..... ..... ..... ..... ...## ..#.. ##... .....
..... ..... ..... ..... .#... ..... ..... ..... ..... ..... ..... ..#.. ..#.. ..#.. .....
####. .#### #.##. .#### ###.. #...# #...# #...# #...# #...# ##### ..#.. ..#.. ..#.. .#...
#...# #...# ##..# #.... .#... #...# #...# #...# .#.#. #...# ...#. ##... ..#.. ...## #.#.#
#...# #...# #.... .###. .#... #...# #...# #.#.# ..#.. #...# ..#.. ..#.. ..#.. ..#.. ...#.
#...# #...# #.... ....# .#..# #..## .#.#. #.#.# .#.#. #...# .#... ..#.. ..#.. ..#.. .....
####. .#### #.... ####. ..##. .##.# ..#.. .#.#. #...# .#### ##### ...## ..#.. ##... .....
#.... ....# ..... ..... ..... ..... ..... ..... ..... ....# ..... ..... ..#.. ..... .....
#.... ....# ..... ..... ..... ..... ..... ..... ..... .###. ..... ..... ..#.. ..... .....
)";

constexpr int map_width = 5;
constexpr int map_height = 9;
constexpr int first_code = 32;
constexpr int last_code = 126;
constexpr int glyph_count = last_code - first_code + 1;
constexpr int glyphs_per_band = 16;

// One bit per column (bit 0 the left), one byte per row.
struct Table {
    std::uint8_t rows[glyph_count][map_height] = {};
};

// Read at compile time: a sheet that is not laid out as above does not compile.
constexpr Table parse_sheet(std::string_view text) {
    Table table;
    int line_index = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (line.empty()) continue;
        const int band = line_index / map_height;
        const int row = line_index % map_height;
        const int first = band * glyphs_per_band;
        const int count =
            first + glyphs_per_band <= glyph_count ? glyphs_per_band : glyph_count - first;
        if (count <= 0) throw "glyph sheet: too many lines";
        if (line.size() != static_cast<std::size_t>(count * (map_width + 1) - 1))
            throw "glyph sheet: a line of the wrong length";
        for (int g = 0; g < count; ++g) {
            std::uint8_t bits = 0;
            for (int col = 0; col < map_width; ++col) {
                const char ch = line[static_cast<std::size_t>(g * (map_width + 1) + col)];
                if (ch == '#')
                    bits = static_cast<std::uint8_t>(bits | (1u << col));
                else if (ch != '.')
                    throw "glyph sheet: a cell that is neither '#' nor '.'";
            }
            if (g + 1 < count &&
                line[static_cast<std::size_t>(g * (map_width + 1) + map_width)] != ' ')
                throw "glyph sheet: glyphs not separated by a blank";
            table.rows[first + g][row] = bits;
        }
        ++line_index;
    }
    if (line_index != (glyph_count + glyphs_per_band - 1) / glyphs_per_band * map_height)
        throw "glyph sheet: wrong number of lines";
    return table;
}

constexpr Table table = parse_sheet(sheet);

// A light source from the top left: ink is bright at the top and turns warmer towards
// the baseline; the outline is one dark ring around the ink, so texts read on black, on
// the panels and over the walls alike.
constexpr std::uint32_t ink_top = 0xFFFFFFF0u;
constexpr std::uint32_t ink_middle = 0xFFFFE9A0u;
constexpr std::uint32_t ink_bottom = 0xFFF2C04Au;
constexpr std::uint32_t outline = 0xFF1C1426u;

std::uint32_t ink_colour(int map_row) {
    if (map_row <= 2) return ink_top;
    if (map_row <= 4) return ink_middle;
    return ink_bottom;
}

bool ink_at(int glyph, int col, int row) {
    if (col < 0 || col >= map_width || row < 0 || row >= map_height) return false;
    return (table.rows[glyph][row] >> col) & 1u;
}

}  // namespace

bool has_glyph(unsigned char c) {
    return c > first_code && c <= last_code;
}

void render_glyph(unsigned char c, std::uint32_t (&cell)[cell_height][cell_width]) {
    for (auto& line : cell)
        for (auto& p : line) p = 0;
    if (c < first_code || c > last_code) return;
    const int glyph = c - first_code;
    for (int y = 0; y < cell_height; ++y) {
        for (int x = 0; x < cell_width; ++x) {
            const int col = x - 1;
            const int row = y - 1;
            if (ink_at(glyph, col, row)) {
                cell[y][x] = ink_colour(row);
                continue;
            }
            bool near_ink = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    near_ink = near_ink || ink_at(glyph, col + dx, row + dy);
            if (near_ink) cell[y][x] = outline;
        }
    }
}

}  // namespace engine::glyphs
