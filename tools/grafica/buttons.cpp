#include "tools/grafica/buttons.h"

#include <cmath>

#include "tools/grafica/decor.h"
#include "tools/grafica/palette.h"

namespace grafica {

namespace c = colour;

namespace {

struct Tones {
    std::uint32_t dark, mid, light, high;
};

// A domed button lit from the top left, with a dark rim and a raised letter.
Canvas button(char letter, const Tones& t) {
    Canvas b(button_size, button_size);
    const double centre = (button_size - 1) / 2.0;
    const double outer = button_size / 2.0 - 0.5;
    for (int y = 0; y < button_size; ++y)
        for (int x = 0; x < button_size; ++x) {
            const double dx = x - centre, dy = y - centre;
            const double r = std::sqrt(dx * dx + dy * dy);
            if (r > outer) continue;
            // Towards the light: positive on the upper left, negative on the lower right.
            const double lit = -(dx + dy) / (outer * std::sqrt(2.0));
            std::uint32_t p;
            if (r > outer - 1.5) {
                p = c::line;
            } else if (r > outer - 5) {
                // The rim: a ring lit on the side facing the light.
                p = lit > 0.35 ? t.mid : (lit < -0.35 ? c::line : t.dark);
            } else if (r > outer - 6.5) {
                p = lit > 0 ? t.dark : t.light;  // the groove inside the rim
            } else {
                p = lit > 0.45 ? t.high : (lit > 0.05 ? t.light : (lit > -0.5 ? t.mid : t.dark));
            }
            b.set(x, y, p);
        }
    // The letter: a bold capital three times as large, pale with a dark ring and a
    // shadow cast down and right.
    const int scale = 3;
    Canvas ink(button_size, button_size);
    const int gx = (button_size - bold_width * scale) / 2;
    const int gy = (button_size - bold_height * scale) / 2;
    for (int row = 0; row < bold_height; ++row)
        for (int col = 0; col < bold_width; ++col)
            if (bold_ink(letter, col, row)) {
                const std::uint32_t p = row < 4 ? c::shine : c::gold_pale;
                ink.fill_rect(gx + col * scale, gy + row * scale, scale, scale, p);
            }
    Canvas shadow(button_size, button_size);
    for (int y = 0; y < button_size; ++y)
        for (int x = 0; x < button_size; ++x)
            if ((ink.at(x, y) >> 24) != 0) shadow.set(x, y, t.dark);
    ink.outline(c::line);
    b.paste(shadow, 2, 2);
    b.paste(ink, 0, 0);
    return b;
}

}  // namespace

Canvas b_button() {
    return button('B', {c::red_dark, c::red, c::red_light, c::red_high});
}
Canvas a_button() {
    return button('A', {c::blue_dark, c::blue, c::blue_light, c::blue_high});
}

}  // namespace grafica
