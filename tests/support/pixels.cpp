/*
 * Compares rendered pixels with what a test expects, alpha left out. The text check draws each
 * character again with the engine's own glyph routine and holds it against the frame, so it proves
 * the text's place, colours and background, not the shapes of the font.
 */
#include "tests/support/pixels.h"

#include "engine/detail/glyphs.h"

namespace test_support {

std::uint32_t rgb_at(const engine::Picture& frame, int x, int y) {
    return frame.at(x, y) & 0xFFFFFFu;
}

int luminance(std::uint32_t p) {
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    // The weights add up to 1000, so white gives 255 and pure green 587 * 255 / 1000 = 149.
    return (299 * r + 587 * g + 114 * b) / 1000;
}

std::string text_mismatch(const engine::Picture& frame, const std::string& s, int x, int y,
                          std::uint32_t background) {
    using engine::glyphs::cell_height;
    using engine::glyphs::cell_width;
    for (std::size_t k = 0; k < s.size(); ++k) {
        std::uint32_t cell[cell_height][cell_width];
        engine::glyphs::render_glyph(static_cast<unsigned char>(s[k]), cell);
        for (int gy = 0; gy < cell_height; ++gy) {
            for (int gx = 0; gx < cell_width; ++gx) {
                const int px = x + static_cast<int>(k) * cell_width + gx, py = y + gy;
                // Clipped text is judged by the part inside the frame.
                if (px < 0 || py < 0 || px >= frame.width || py >= frame.height) continue;
                // A glyph pixel with zero alpha is not ink, so the background must show there.
                const bool ink = (cell[gy][gx] >> 24) != 0;
                const std::uint32_t want = ink ? (cell[gy][gx] & 0xFFFFFFu) : background;
                if (rgb_at(frame, px, py) != want) {
                    return "character " + std::to_string(k) + " ('" + std::string(1, s[k]) +
                           "') differs at (" + std::to_string(px) + ", " + std::to_string(py) + ")";
                }
            }
        }
    }
    return "";
}

}  // namespace test_support
