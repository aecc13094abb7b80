#include "game/controls_screen.h"

#include "engine/fonts.h"
#include "engine/input.h"
#include "engine/show_frame.h"
#include "engine/sprites.h"

namespace game {

namespace {

struct help_line {
    int x;
    int y;
    const char* words;
};

// Blanks are part of the texts: they line the columns up in the fixed-width font.
constexpr help_line help_lines[] = {
    {45, 30, "        Game Controls"},
    {45, 55, "   X  :save current level"},
    {45, 70, "   Y  :load level        "},
    {45, 85, "   B  :undo last step"},
    {45, 100, "Select:repeat current level"},
    {45, 115, "Start :exit to main menu"},
    {47, 150, "      press B to play"},
    {47, 175, "Tovrak By the Tovrak team 2007"},
    {47, 190, "  email : team@tovrak.example.org "},
};

}  // namespace

// One frame of the help panel, then a wait for B to be pressed and released with no
// further frames, so the closing B never reaches the game loop as an undo.
void show_controls_screen() {
    engine::draw_sprite(21, 40, 26);
    for (const help_line& line : help_lines) engine::print_text(line.words, line.x, line.y);
    engine::show_frame();
    while (engine::key_down(engine::key_b) != 1) {
    }
    while (engine::key_down(engine::key_b) == 1) {
    }
}

}  // namespace game
