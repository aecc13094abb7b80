/*
 * Builds pictures from given pixels or one colour, and returns the engine to its start-up state
 * before sizing the screen, so nothing from an earlier test remains.
 */
#include "fixtures.h"

#include "engine/detail/engine_state.h"
#include "engine/detail/frames.h"

namespace video_test {

engine::Picture picture(int width, int height, const std::vector<std::uint32_t>& pixels) {
    engine::Picture p;
    p.width = width;
    p.height = height;
    p.pixels = pixels;
    return p;
}

engine::Picture filled(int width, int height, std::uint32_t pixel) {
    // Widened before multiplying, so the product cannot overflow int.
    return picture(width, height,
                   std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, pixel));
}

void fresh_screen(int width, int height) {
    engine::reset_engine_state();
    engine::screen::resize(width, height);
}

}  // namespace video_test
