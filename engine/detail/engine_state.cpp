/*
 * Holds the engine's one state object, built on first use, and counts the picture memory it takes
 * against a fixed bound.
 */
#include "engine/detail/engine_state.h"

namespace engine {

Picture black_frame(int width, int height) {
    Picture frame;
    frame.width = width;
    frame.height = height;
    frame.pixels.assign(static_cast<std::size_t>(width) * height, 0xFF000000u);
    return frame;
}

EngineState& engine_state() {
    static EngineState state;
    return state;
}

void reset_engine_state() {
    // Assigned into the same object, so references to the state itself stay good while the
    // pictures in it are replaced.
    engine_state() = EngineState{};
}

}  // namespace engine

namespace engine::pictures {

std::size_t bytes_of(const Picture& picture) {
    return picture.pixels.size() * sizeof(std::uint32_t) + picture.runs.size() * sizeof(PixelRun) +
           picture.run_rows.size() * sizeof(std::uint32_t);
}

std::size_t room_left() {
    const EngineState& state = engine_state();
    std::size_t used = 0;
    for (const Font& font : state.fonts.slots)
        if (font.from_file) used += bytes_of(font.sheet);
    for (const Picture& picture : state.sprites) used += bytes_of(picture);
    if (state.screen.background) used += bytes_of(*state.screen.background);
    // The subtraction is unsigned: past the bound it would wrap to a huge number, so 0 is
    // returned.
    return used < max_loaded_bytes ? max_loaded_bytes - used : 0;
}

}  // namespace engine::pictures
