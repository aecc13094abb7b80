/*
 * Draws on an in-memory picture of 0xAARRGGBB pixels. Filled rectangles, maps, pasted canvases and
 * text all reach the picture through set, which drops what falls outside, so they may hang over an
 * edge. Nothing is blended: a pixel replaces the old one, and pasting and printing skip those with
 * zero alpha.
 */
#include "tools/grafica/canvas.h"

#include <vector>

#include "engine/detail/glyphs.h"

namespace grafica {

Canvas::Canvas(int width, int height, std::uint32_t fill) {
    picture_.width = width;
    picture_.height = height;
    picture_.pixels.assign(static_cast<std::size_t>(width) * height, fill);
}

void Canvas::set(int x, int y, std::uint32_t c) {
    if (inside(x, y)) picture_.pixels[static_cast<std::size_t>(y) * width() + x] = c;
}

void Canvas::fill_rect(int x, int y, int w, int h, std::uint32_t c) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) set(xx, yy, c);
}

void Canvas::bevel_rect(int x, int y, int w, int h, std::uint32_t light, std::uint32_t face,
                        std::uint32_t dark) {
    // The face goes first, since the edges are drawn over it. The dark lines start one pixel in,
    // so the top right and bottom left corners stay light and the bottom right one is dark.
    fill_rect(x, y, w, h, face);
    hline(x, y, w, light);
    vline(x, y, h, light);
    hline(x + 1, y + h - 1, w - 1, dark);
    vline(x + w - 1, y + 1, h - 1, dark);
}

void Canvas::frame_rect(int x, int y, int w, int h, std::uint32_t c) {
    hline(x, y, w, c);
    hline(x, y + h - 1, w, c);
    vline(x, y, h, c);
    vline(x + w - 1, y, h, c);
}

void Canvas::draw_map(int x, int y, std::initializer_list<std::string_view> rows,
                      std::initializer_list<std::pair<char, std::uint32_t>> key) {
    int yy = y;
    for (std::string_view row : rows) {
        // A character that is not in the key leaves its pixel as it was, so a map can have holes.
        for (std::size_t i = 0; i < row.size(); ++i)
            for (const auto& [ch, c] : key)
                if (row[i] == ch) set(x + static_cast<int>(i), yy, c);
        ++yy;
    }
}

void Canvas::paste(const Canvas& other, int x, int y) {
    paste_scaled(other, x, y, 1);
}

void Canvas::paste_scaled(const Canvas& other, int x, int y, int scale) {
    for (int sy = 0; sy < other.height(); ++sy)
        for (int sx = 0; sx < other.width(); ++sx) {
            const std::uint32_t c = other.at(sx, sy);
            // Each source pixel becomes a square: at scale 5, pixel (2, 1) fills 5 x 5 from (x +
            // 10, y + 5). Partial alpha is copied as it stands.
            if ((c >> 24) != 0) fill_rect(x + sx * scale, y + sy * scale, scale, scale, c);
        }
}

void Canvas::print(std::string_view text, int x, int y) {
    using engine::glyphs::cell_height;
    using engine::glyphs::cell_width;
    // Unsigned, so that codes above 127 do not turn negative. Every character takes one cell to
    // the right; there is no line break.
    for (unsigned char ch : text) {
        std::uint32_t cell[cell_height][cell_width];
        engine::glyphs::render_glyph(ch, cell);
        for (int gy = 0; gy < cell_height; ++gy)
            for (int gx = 0; gx < cell_width; ++gx)
                if ((cell[gy][gx] >> 24) != 0) set(x + gx, y + gy, cell[gy][gx]);
        x += cell_width;
    }
}

void Canvas::outline(std::uint32_t c) {
    // The ring is collected first and painted afterwards. Painted during the scan, its pixels
    // would count as ink for their neighbours and the outline would spread across the canvas.
    std::vector<std::pair<int, int>> ring;
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x) {
            if ((at(x, y) >> 24) != 0) continue;
            bool near = false;
            // Diagonal neighbours count too, so corners are closed. On the border this asks for
            // pixels one step outside the canvas, which `at` has to accept.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) near = near || (at(x + dx, y + dy) >> 24) != 0;
            if (near) ring.emplace_back(x, y);
        }
    for (const auto& [x, y] : ring) set(x, y, c);
}

}  // namespace grafica
