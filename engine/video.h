// The screen: a software frame, sprite slots, fonts, the background picture and
// frame presentation with its pacing.
#pragma once

#include <cstdint>
#include <vector>

#include "values.h"

namespace engine {

struct PixelRun {
    std::int32_t begin = 0, end = 0;  // the columns begin .. end - 1 of one row
};

// Pixels are 0xAARRGGBB. In a picture, alpha 0 is a transparent pixel (pictures
// without an alpha channel get it for the colour 255, 0, 128); any other alpha
// draws opaque. Frame pixels are always opaque.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    // The runs of drawn (alpha not 0) pixels, worked out once when a picture is loaded
    // so that drawing it copies runs: row y's are runs[run_rows[y]] up to
    // runs[run_rows[y + 1]]. Empty for pictures that are drawn into, such as frames;
    // whoever changes a loaded picture's pixels works them out again.
    std::vector<PixelRun> runs;
    std::vector<std::uint32_t> run_rows;
    bool empty() const { return width == 0 || height == 0; }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

inline constexpr std::uint32_t transparent_key = 0xFFFF0080u;  // red 255, green 0, blue 128

void set_screen_size(number width, number height, number fullscreen);
void set_frame_rate_limit(number frames_per_second);
void set_allow_escape(number allow);
void set_media_packs(const text& first, const text& second);

// Loads a bitmap font into a font slot and makes it current; a font that cannot be
// loaded leaves the built-in font in the slot.
void load_font(const text& name, number slot);
void select_font(number slot);
// Loads a picture into a sprite slot; a file that cannot be found or decoded leaves
// the slot empty and prints the diagnostic lines, the last
// "LOADSPRITE: failed to open file: <name>".
void LOADSPRITE(const text& name, number slot);

void draw_sprite(number slot, number x, number y);
void draw_sprite_rotated(number slot, number x, number y, number angle);
void print_text(const text& s, number x, number y);

void set_background_picture(const text& name);
void clear_background_picture();

// Reads the buttons (the escape combination ends the program here, when allowed),
// presents the frame drawn so far, starts the next one from the background picture
// or black, then waits for the frame's deadline.
void show_frame();

// For tests and tools: the frame being drawn and the one presented last.
const Picture& frame_being_drawn();
const Picture& presented_frame();
const Picture* sprite_picture(number slot);

}  // namespace engine
