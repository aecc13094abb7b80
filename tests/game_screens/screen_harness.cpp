/*
 * Draws a font whose pixels spell out each character's code, and decodes printed text from a frame
 * by the same cell layout, so tests compare strings, not pictures.
 */
#include "screen_harness.h"

#include "engine/picture.h"
#include "tests/support/made_files.h"

namespace screens_test {

void write_code_font(const std::string& name) {
    const auto colour = [](int x, int y) -> std::uint32_t {
        // Cells stand 16 to a row in code order: 'A', 65, is at row 4, column 1, and its bits
        // 01000001 light top pixels 1 and 7.
        const int code = (y / 2) * 16 + x / code_font_width;
        const int bit = 7 - x % code_font_width;
        const bool lit = y % 2 == 1 || ((code >> bit) & 1) != 0;
        return lit ? 0xFFFFFFu : 0xFF0080u;  // unlit pixels take the transparent colour
    };
    test_support::write_bytes(name, test_support::bmp_bytes(16 * code_font_width, 16 * 2, colour));
}

std::string read_code_font_text(const engine::Picture& frame, int x, int y) {
    std::string read;
    for (int left = x; left + code_font_width <= frame.width && y + 1 < frame.height;
         left += code_font_width) {
        bool marked = true;
        for (int dx = 0; dx < code_font_width; ++dx)
            if (frame.at(left + dx, y + 1) != white) marked = false;
        if (!marked) break;
        int code = 0;
        for (int dx = 0; dx < code_font_width; ++dx)
            code = code * 2 + (frame.at(left + dx, y) == white ? 1 : 0);
        read.push_back(static_cast<char>(code));
    }
    return read;
}

}  // namespace screens_test
