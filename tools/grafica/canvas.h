// A picture being drawn, with the few drawing operations the game's pictures need.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "engine/picture.h"

namespace grafica {

inline constexpr std::uint32_t clear = 0;  // a transparent pixel

class Canvas {
  public:
    Canvas(int width, int height, std::uint32_t fill = clear);

    int width() const { return picture_.width; }
    int height() const { return picture_.height; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width() && y < height(); }
    std::uint32_t at(int x, int y) const { return inside(x, y) ? picture_.at(x, y) : clear; }
    void set(int x, int y, std::uint32_t c);  // outside the canvas: nothing

    void fill_rect(int x, int y, int w, int h, std::uint32_t c);
    // A raised (or, with the colours swapped, sunken) rectangle: `light` on its top and
    // left edges, `dark` on its bottom and right, `face` inside.
    void bevel_rect(int x, int y, int w, int h, std::uint32_t light, std::uint32_t face,
                    std::uint32_t dark);
    void frame_rect(int x, int y, int w, int h, std::uint32_t c);
    void hline(int x, int y, int w, std::uint32_t c) { fill_rect(x, y, w, 1, c); }
    void vline(int x, int y, int h, std::uint32_t c) { fill_rect(x, y, 1, h, c); }

    // A pixel map: one string per row, each character looked up in `key`; a character
    // not in the key (and '.') leaves the pixel as it is.
    void draw_map(int x, int y, std::initializer_list<std::string_view> rows,
                  std::initializer_list<std::pair<char, std::uint32_t>> key);

    // Copies `other` with its top-left at (x, y), leaving out its transparent pixels.
    void paste(const Canvas& other, int x, int y);
    // The same, each pixel of `other` drawn as a `scale` x `scale` block.
    void paste_scaled(const Canvas& other, int x, int y, int scale);

    // Text in the game's font, 8 pixels a character, as print_text draws it.
    void print(std::string_view text, int x, int y);

    // Gives every opaque pixel that touches a transparent one (8 neighbours) colour `c`
    // on the transparent side: a one-pixel ring around all that is drawn.
    void outline(std::uint32_t c);

    const engine::Picture& picture() const { return picture_; }

  private:
    engine::Picture picture_;
};

}  // namespace grafica
