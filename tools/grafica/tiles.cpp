#include "tools/grafica/tiles.h"

#include "tools/grafica/palette.h"

namespace grafica {

namespace c = colour;

// Bricks in two courses: the upper course (rows 0..5) has its joint at column 12, the
// lower one (rows 7..11) at column 5; rows 6 and 12 are mortar. Every brick is 12 pixels
// long and a course repeats every 13 pixels, so neighbouring walls join into one wall.
// A few dents, dark where the light cannot reach and lit on their far side.
Canvas wall_tile() {
    Canvas t(tile_size, tile_size);
    t.draw_map(0, 0,
               {
                   "HHHHHHHHHHHLm",
                   "LSSSSSSSSSSDm",
                   "LSSDSSSSSSSDm",
                   "LSSSLSSSDSSDm",
                   "LSSSSSSSSLSDm",
                   "DDDDDDDDDDDDm",
                   "mmmmmmmmmmmmm",
                   "HHHHLmHHHHHHH",
                   "SSSSDmLSSSSSS",
                   "SDSSDmLSSSDSS",
                   "SSLSDmLSSSSLS",
                   "DDDDDmDDDDDDD",
                   "mmmmmmmmmmmmm",
               },
               {{'m', c::mortar},
                {'D', c::stone_dark},
                {'S', c::stone},
                {'L', c::stone_light},
                {'H', c::stone_high}});
    return t;
}

// A sunken teal socket: a bright rim and corner marks that stay in sight around a coin
// standing on it, and a target in the middle that the coin covers.
Canvas base_tile() {
    Canvas t(tile_size, tile_size, c::teal_deep);
    t.hline(0, 0, 13, c::teal_dark);
    t.vline(0, 0, 13, c::teal_dark);
    t.hline(1, 12, 12, c::teal_light);
    t.vline(12, 1, 12, c::teal_light);
    t.set(0, 12, c::teal);
    t.set(12, 0, c::teal);
    const char* corner_rows[] = {"hhh", "h..", "h.."};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            if (corner_rows[y][x] == 'h') {
                t.set(1 + x, 1 + y, c::teal_high);
                t.set(11 - x, 1 + y, c::teal_light);
                t.set(1 + x, 11 - y, c::teal_light);
                t.set(11 - x, 11 - y, c::teal);
            }
    // The target: a diamond ring, lit on its lower right like the rim, since it is sunken.
    for (int y = 0; y < tile_size; ++y)
        for (int x = 0; x < tile_size; ++x) {
            const int dx = x - 6, dy = y - 6;
            const int d = (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy);
            if (d == 3) t.set(x, y, dx + dy >= 0 ? c::teal_light : c::teal_dark);
            if (d == 0) t.set(x, y, c::teal);
        }
    return t;
}

// A gold coin 11 pixels across with a raised rim, lit from the top left.
Canvas coin_sprite() {
    Canvas t(tile_size, tile_size);
    t.draw_map(0, 0,
               {
                   ".............",
                   "....ooooo....",
                   "...oPPPLLo...",
                   "..oPWLLLLGo..",
                   ".oPLLdddLGDo.",
                   ".oPLdGGGPGDo.",
                   ".oLLdGGGPGDo.",
                   ".oLLdGGGPGDo.",
                   ".oLGLPPPGGDo.",
                   "..oGGGGGGDo..",
                   "...oDDDDDo...",
                   "....ooooo....",
                   ".............",
               },
               {{'o', c::gold_deep},
                {'D', c::gold_dark},
                {'G', c::gold},
                {'L', c::gold_light},
                {'P', c::gold_pale},
                {'W', c::shine},
                {'d', c::gold_dark}});
    return t;
}

// The little man, seen from the front: brown hair, red shirt, blue trousers.
Canvas player_sprite() {
    Canvas t(tile_size, tile_size);
    t.draw_map(0, 0,
               {
                   "....kkkkk....",
                   "...kHhhHHk...",
                   "..kHhHHHHHk..",
                   "..kHSSSSSHk..",
                   "..kSSeSeSsk..",
                   "...kSSSSsk...",
                   "..krrRRRRdk..",
                   ".kSkrRRRRkSk.",
                   ".kskrRRRdksk.",
                   "..kkbBBBnkk..",
                   "...kbBkBnk...",
                   "...kbBkBnk...",
                   "..kkkk.kkkk..",
               },
               {{'k', c::line},
                {'H', c::hair},
                {'h', c::skin_dark},
                {'S', c::skin},
                {'s', c::skin_dark},
                {'e', c::line},
                {'r', c::red_light},
                {'R', c::red},
                {'d', c::red_dark},
                {'b', c::blue_light},
                {'B', c::blue},
                {'n', c::blue_dark}});
    return t;
}

}  // namespace grafica
